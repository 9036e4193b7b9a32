#pragma once

#include "ui/projectsheets/MacPersonalProjectCreator.h"

#include <QtCore/QUuid>

#include <functional>
#include <optional>

class MacDataStore;
namespace zelvor::backend {
class BackendClient;
}

// The personal project sheet's creator: writes the signed-in member's personal project and puts
// it into the workspace store before returning, one creation at a time.
class MacPersonalProjectsBridge final : public MacPersonalProjectCreator {
public:
    MacPersonalProjectsBridge(zelvor::backend::BackendClient &client, MacDataStore &store,
                              std::function<std::optional<QUuid>()> currentUserId);

    QCoro::Task<Project> createPersonalProject(QString name, QString icon, QString color) override;

private:
    zelvor::backend::BackendClient &m_client;
    MacDataStore &m_store;
    std::function<std::optional<QUuid>()> m_currentUserId;
    bool m_isCreating = false;
};
