/*
 * Builds the composer's quick-add drafts. Each factory makes a shared model and, for the personal
 * and lane variants, fixes it first. It then wires the model to the store's task source for the
 * user and hydrates it, and last selects a requested project when the hydrated draft lists it.
 */
#include "viewmodels/quickadd/QuickAddViewModelFactory.h"

#include "store/MacDataStore.h"

namespace {

// Selects a project only if its id is among the hydrated draft's projects. A null id, or one the
// draft does not offer, leaves the selection as hydration set it.
void selectWhenOffered(QuickAddViewModel &model, const std::optional<QUuid> &projectId)
{
    if (!projectId)
        return;
    for (const Project &project : model.projects()) {
        if (project.id == *projectId) {
            model.selectProject(*projectId);
            return;
        }
    }
}

void wireAndHydrate(MacDataStore &store, QuickAddViewModel &model, const QUuid &user)
{
    // The source is set before hydrate, so hydration has the user's store source to read from.
    model.setSource(store.makeTaskStoreSource(user));
    model.hydrate();
}

} // namespace

std::shared_ptr<QuickAddViewModel> makeQuickAddViewModel(MacDataStore &store, const QUuid &user,
                                                         const std::optional<QUuid> &projectId,
                                                         QuickAddServices services)
{
    auto model = std::make_shared<QuickAddViewModel>(std::move(services));
    wireAndHydrate(store, *model, user);
    selectWhenOffered(*model, projectId);
    return model;
}

std::shared_ptr<QuickAddViewModel> makePersonalQuickAddViewModel(MacDataStore &store, const QUuid &user,
                                                                 const QUuid &personalProjectId,
                                                                 QuickAddServices services)
{
    auto model = std::make_shared<QuickAddViewModel>(std::move(services));
    // The lock comes before wiring and hydrating, because the model can be fixed only before its
    // first hydration.
    model->lockToPersonalProject(personalProjectId);
    wireAndHydrate(store, *model, user);
    selectWhenOffered(*model, personalProjectId);
    return model;
}

std::shared_ptr<QuickAddViewModel> makeLaneQuickAddViewModel(MacDataStore &store, const QUuid &user,
                                                             const QUuid &laneUserId, QuickAddServices services)
{
    auto model = std::make_shared<QuickAddViewModel>(std::move(services));
    // A lane draft is locked before hydration like the personal one, and no project selection
    // follows it.
    model->lockToPipelineLane(laneUserId);
    wireAndHydrate(store, *model, user);
    return model;
}
