#pragma once

#include "ui/home/HomePageFactory.h"
#include "viewmodels/tasks/TaskPageEnvironment.h"

class MacDataStore;
class MacDayClock;

// The application's My Home, its model over the workspace store and the day clock.
class AppHomePageFactory final : public HomePageFactory {
public:
    AppHomePageFactory(MacDataStore &store, MacDayClock &dayClock, TaskPageEnvironment environment)
        : m_store(store), m_dayClock(dayClock), m_environment(std::move(environment))
    {
    }

    MacHomePage::Parts homePageParts(const QUuid &user) override;

private:
    MacDataStore &m_store;
    MacDayClock &m_dayClock;
    TaskPageEnvironment m_environment;
};
