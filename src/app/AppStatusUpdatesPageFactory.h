#pragma once

#include "ui/statusupdates/StatusUpdatesPageFactory.h"
#include "viewmodels/tasks/TaskPageEnvironment.h"

class MacDataStore;

// The application's Status Updates page, its model over the workspace store.
class AppStatusUpdatesPageFactory final : public StatusUpdatesPageFactory {
public:
    AppStatusUpdatesPageFactory(MacDataStore &store, TaskPageEnvironment environment)
        : m_store(store), m_environment(std::move(environment))
    {
    }

    MacStatusUpdatesPage::Parts statusUpdatesPageParts(const QUuid &user) override;

private:
    MacDataStore &m_store;
    TaskPageEnvironment m_environment;
};
