/*
 * The model is wired and hydrated before it is returned, so callers never get it without a source.
 * It has no QObject parent; the unique_ptr alone owns it.
 */
#include "viewmodels/activity/ActivityFeedViewModelFactory.h"

#include "store/MacStoreModelWiring.h"
#include "viewmodels/activity/ActivityFeedViewModel.h"

std::unique_ptr<ActivityFeedViewModel> ActivityFeedViewModelFactory::make(MacDataStore &store, const QUuid &user,
                                                                          TaskPageEnvironment environment)
{
    auto model = std::make_unique<ActivityFeedViewModel>(std::move(environment));
    MacStoreModelWiring::wireAndHydrate(store, *model, user);
    return model;
}
