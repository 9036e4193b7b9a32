#pragma once

#include "ui/activity/ActivityPageFactory.h"
#include "viewmodels/tasks/TaskPageEnvironment.h"

class MacDataStore;

// The application's Activity page, its timeline model over the workspace store.
class AppActivityPageFactory final : public ActivityPageFactory {
public:
    AppActivityPageFactory(MacDataStore &store, TaskPageEnvironment environment)
        : m_store(store), m_environment(std::move(environment))
    {
    }

    MacActivityPage::Parts activityPageParts(const QUuid &user) override;

private:
    MacDataStore &m_store;
    TaskPageEnvironment m_environment;
};
