/*
 * Builds the team calendar view model from the given services, then hands it to the store's wiring
 * helper for `user` before returning it.
 */
#include "viewmodels/calendar/TeamCalendarViewModelFactory.h"

#include "store/MacStoreModelWiring.h"

std::unique_ptr<TeamCalendarViewModel> makeTeamCalendarViewModel(MacDataStore &store, const QUuid &user,
                                                                 TeamCalendarServices services)
{
    auto model = std::make_unique<TeamCalendarViewModel>(std::move(services));
    MacStoreModelWiring::wireAndHydrate(store, *model, user);
    return model;
}
