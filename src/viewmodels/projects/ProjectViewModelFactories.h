#pragma once

#include "viewmodels/projects/ProjectDetailViewModel.h"
#include "viewmodels/projects/ProjectsViewModel.h"

#include <QtCore/QUuid>

#include <memory>

class MacDataStore;

// The store's wiring of the project pages' models for the signed-in user the window was built
// for. Never suspends and cannot fail.
class ProjectViewModelFactories {
public:
    // A fresh page model for the project, wired with the user's task, milestone and comment
    // sources and hydrated once from the store's current snapshot.
    static std::unique_ptr<ProjectDetailViewModel> makeProjectDetailViewModel(MacDataStore &store,
                                                                              const Project &project, const QUuid &user,
                                                                              TaskPageEnvironment environment);

    // Hands the sidebar's list the user's task source and mutation ledgers, the regroup
    // animation, and has it show empty sections; then hydrates its counts once.
    static void wireProjectsViewModel(MacDataStore &store, ProjectsViewModel &model, const QUuid &user,
                                      ProjectsViewModel::AnimationProvider animation);
};
