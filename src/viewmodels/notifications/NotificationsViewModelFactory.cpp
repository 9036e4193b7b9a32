#include "viewmodels/notifications/NotificationsViewModelFactory.h"

#include "store/MacStoreModelWiring.h"
#include "viewmodels/notifications/NotificationsViewModel.h"

std::unique_ptr<NotificationsViewModel> NotificationsViewModelFactory::make(MacDataStore &store, const QUuid &user,
                                                                            TaskPageEnvironment environment)
{
    auto model = std::make_unique<NotificationsViewModel>(std::move(environment));
    MacStoreModelWiring::wireAndHydrate(store, *model, user);
    return model;
}
