#pragma once

#include "viewmodels/calendar/TeamCalendarServices.h"
#include "viewmodels/calendar/TeamCalendarViewModel.h"

#include <QtCore/QUuid>

#include <memory>

class MacDataStore;

// The team calendar page's view model: wired to the store's task and calendar sources for
// `user` and hydrated once, before the page sees it.
std::unique_ptr<TeamCalendarViewModel> makeTeamCalendarViewModel(MacDataStore &store, const QUuid &user,
                                                                 TeamCalendarServices services);
