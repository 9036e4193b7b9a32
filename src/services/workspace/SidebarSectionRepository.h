#pragma once

#include "models/SidebarSection.h"
#include "platform/async/CancellationToken.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <QCoro/QCoroTask>

namespace zelvor::backend {
class BackendClient;
}

// Reads the sidebar sections the user may see and writes "sidebar_sections". Section ids are
// text. The writes of one section throw WorkspaceWriteError unless exactly that section changed,
// so a section that is gone or that the user may not arrange is never reported as saved.
// GUI thread; no state beyond the shared client.
class SidebarSectionRepository {
public:
    explicit SidebarSectionRepository(zelvor::backend::BackendClient &client);

    // In the order "get_accessible_sidebar_sections" returns them.
    QCoro::Task<QList<SidebarSection>> fetchSections(zelvor::async::CancellationToken token = {});
    // A new section starts with no projects; the stored row carries its new id.
    QCoro::Task<SidebarSection> createSection(QString organizationName, QString label, qint64 position);
    // The list replaces the stored one whole, in the given order.
    QCoro::Task<void> updateProjectIds(QString id, QList<QString> projectIds);
    QCoro::Task<void> updateLabel(QString id, QString label);
    QCoro::Task<void> updatePosition(QString id, qint64 position);
    QCoro::Task<void> deleteSection(QString id);

private:
    QCoro::Task<void> updateSection(QString id, Json patch);

    zelvor::backend::BackendClient &m_client;
};
