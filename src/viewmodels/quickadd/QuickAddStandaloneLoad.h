#pragma once

#include "models/Profile.h"
#include "models/Project.h"
#include "models/SidebarSection.h"

#include <QtCore/QList>
#include <QtCore/QUuid>

#include <QCoro/QCoroTask>

#include <optional>

namespace zelvor::backend {
class BackendClient;
}

// What a quick-add draft opened without a workspace store reads from the backend: the signed-in
// user's profile, the active projects and the sidebar sections.
struct QuickAddStandaloneLoad {
    Profile profile;
    QList<Project> projects;
    // None when they could not be read: they only group the picker, so their failure is logged
    // and not the load's.
    std::optional<QList<SidebarSection>> sections;

    // The three fetched side by side and all awaited; the first of the profile and the projects
    // to fail cancels the others and is thrown. `client` outlives the fetch.
    static QCoro::Task<QuickAddStandaloneLoad> fetch(zelvor::backend::BackendClient &client, QUuid user);
};
