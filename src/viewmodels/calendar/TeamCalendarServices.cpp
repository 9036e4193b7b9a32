/*
 * Wires the team calendar to the process-wide singletons. The user id and the calendar are
 * lambdas, so each call reads the current sign-in and the current system calendar rather than
 * values captured here.
 */
#include "viewmodels/calendar/TeamCalendarServices.h"

#include "platform/async/SystemTimerSource.h"
#include "platform/foundation/SystemClock.h"
#include "services/directory/DirectoryStore.h"
#include "services/session/AuthService.h"
#include "services/session/SupabaseService.h"
#include "services/session/TasksRealtimeService.h"

TeamCalendarServices TeamCalendarServices::shared()
{
    TeamCalendarServices services;
    services.client = &SupabaseService::shared().client();
    services.currentUserId = [] { return AuthService::shared().currentUserId(); };
    services.directory = &DirectoryStore::shared();
    services.realtime = &TasksRealtimeService::shared();
    services.calendar = [] { return CalendarContext::system(); };
    services.clock = SystemClock::shared();
    services.timers = zelvor::async::SystemTimerSource::shared();
    return services;
}
