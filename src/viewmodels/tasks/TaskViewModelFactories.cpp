/*
 * Builds a TasksViewModel for the filter and environment, wires it to the store for the user and
 * hydrates it before handing ownership to the caller, so the caller never sees an unwired model.
 */
#include "viewmodels/tasks/TaskViewModelFactories.h"

#include "store/MacStoreModelWiring.h"
#include "viewmodels/tasks/TasksViewModel.h"

std::unique_ptr<TasksViewModel> TaskViewModelFactories::makeTasksViewModel(MacDataStore &store,
                                                                           std::optional<SmartFilter> filter,
                                                                           const QUuid &user,
                                                                           TaskPageEnvironment environment)
{
    auto model = std::make_unique<TasksViewModel>(filter, std::move(environment));
    MacStoreModelWiring::wireAndHydrate(store, *model, user);
    return model;
}
