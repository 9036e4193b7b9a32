#pragma once

#include "models/SmartFilter.h"
#include "viewmodels/tasks/TaskPageEnvironment.h"

#include <QtCore/QUuid>

#include <memory>
#include <optional>

class MacDataStore;
class TasksViewModel;

// The store's factories for the task pages' models: each makes a fresh model for the signed-in
// user the page was built for, wires the user's source handles through MacStoreModelWiring and
// hydrates it once before handing it over. They never suspend and cannot fail: a store that
// holds no workspace for the user hands out the empty snapshot, which the model shows.
class TaskViewModelFactories {
public:
    static std::unique_ptr<TasksViewModel> makeTasksViewModel(MacDataStore &store, std::optional<SmartFilter> filter,
                                                              const QUuid &user, TaskPageEnvironment environment);
};
