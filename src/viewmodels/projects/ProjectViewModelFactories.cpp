/*
 * Sets up project models for one user over MacDataStore. The sidebar list gets its mutation
 * source, regroup animation and empty-section setting before MacStoreModelWiring::wireAndHydrate
 * runs, so its first hydration already has them. A detail page model is built from the project and
 * environment and goes through the same wiring.
 */
#include "viewmodels/projects/ProjectViewModelFactories.h"

#include "store/MacDataStore.h"
#include "store/MacStoreModelWiring.h"

void ProjectViewModelFactories::wireProjectsViewModel(MacDataStore &store, ProjectsViewModel &model, const QUuid &user,
                                                      ProjectsViewModel::AnimationProvider animation)
{
    model.setProjectMutationSource(store.makeProjectMutationSource(user));
    model.setMutationAnimation(std::move(animation));
    model.setShowsEmptySections(true);
    MacStoreModelWiring::wireAndHydrate(store, model, user);
}

std::unique_ptr<ProjectDetailViewModel>
ProjectViewModelFactories::makeProjectDetailViewModel(MacDataStore &store, const Project &project, const QUuid &user,
                                                      TaskPageEnvironment environment)
{
    auto model = std::make_unique<ProjectDetailViewModel>(project, std::move(environment));
    MacStoreModelWiring::wireAndHydrate(store, *model, user);
    return model;
}
