#pragma once

#include "ui/search/SearchPanelFactory.h"
#include "viewmodels/tasks/TaskPageEnvironment.h"

class MacDataStore;

// The application's search panels: each a fresh search model over the workspace store.
class AppSearchPanelFactory final : public SearchPanelFactory {
public:
    AppSearchPanelFactory(MacDataStore &store, TaskPageEnvironment environment)
        : m_store(store), m_environment(std::move(environment))
    {
    }

    MacSearchPanel::Parts searchPanelParts(const QUuid &user) override;

private:
    MacDataStore &m_store;
    TaskPageEnvironment m_environment;
};
