/*
 * Builds a Team Calendar page for Maya over an in-memory workspace store, with a demo client
 * signed in as Maya. A manual clock and timer source are held at 08:00 UTC on the Wednesday, so
 * time moves only when a test advances them. The constructor fills the store and builds a team
 * calendar view model and a tasks view model that share the clock, timers and day clock, then
 * hands both to the page. The getters give QML tests the entry names of the overlapping meetings
 * and the due task.
 */
#include "CalendarGridFixture.h"

#include "support/DemoBackend.h"
#include "support/MacDataStoreTestPeer.h"

#include "platform/foundation/UuidText.h"
#include "store/TaskListOrder.h"
#include "viewmodels/calendar/MacCalendarModel.h"
#include "viewmodels/calendar/TeamCalendarViewModel.h"
#include "viewmodels/tasks/TaskViewModelFactories.h"
#include "viewmodels/tasks/TasksViewModel.h"

using zelvor::testing::DemoBackend;
using namespace Qt::StringLiterals;

namespace {

CalendarItem calendarEvent(const QString &title, const QString &start, std::optional<QString> end, bool allDay = false)
{
    CalendarItem item;
    item.id = QUuid::createUuid();
    item.title = title;
    item.startDate = start;
    item.endDate = std::move(end);
    item.allDay = allDay;
    item.eventTimezone = u"UTC"_s;
    item.organizationName = u"Harborview Studio"_s;
    return item;
}

} // namespace

// Members initialise in declaration order: the zone comes before the clock that reads it, and the
// clock before the timers and the day clock. m_page is declared last, so it is destroyed first,
// before the store and clocks it uses.
CalendarGridFixture::CalendarGridFixture()
    : m_client(DemoBackend::signedIn(u"maya"_s)), m_directory(*m_client),
      m_notifications(*m_client, [] { return std::optional(DemoBackend::maya); }), m_zone(QTimeZone::utc()),
      m_clock(
          std::make_shared<ManualClock>(*Timestamp::fromQDateTime(QDateTime(QDate(2026, 3, 11), QTime(8, 0), m_zone)))),
      m_timers(std::make_shared<zelvor::async::ManualTimerSource>(m_clock.get())),
      m_dayClock(CalendarContext(m_zone, QLocale(QLocale::English), Qt::Monday, m_clock), m_timers,
                 [this] { return m_zone; })
{
    MacDataStoreTestPeer::makeReady(m_store, DemoBackend::maya);
    MacWorkspaceState &state = MacDataStoreTestPeer::state(m_store);
    state.feedsReady = true;
    // 09:00–10:30 and 09:30–10:00 on Monday the 9th overlap; their ids are kept for overlapFirst()
    // and overlapSecond().
    const CalendarItem first =
        calendarEvent(u"Design critique"_s, u"2026-03-09T09:00:00Z"_s, u"2026-03-09T10:30:00Z"_s);
    const CalendarItem second = calendarEvent(u"Client call"_s, u"2026-03-09T09:30:00Z"_s, u"2026-03-09T10:00:00Z"_s);
    m_first = first.id;
    m_second = second.id;
    state.calendarItems = {first, second,
                           calendarEvent(u"Copy review"_s, u"2026-03-10T14:00:00Z"_s, u"2026-03-10T15:00:00Z"_s)};
    // Four all-day events, Offsite 1 to 4, each start and end on Wednesday the 11th.
    for (int n = 1; n <= 4; ++n)
        state.calendarItems.append(calendarEvent(u"Offsite %1"_s.arg(n), u"2026-03-11"_s, u"2026-03-11"_s, true));
    Project team;
    team.id = DemoBackend::websiteRelaunch;
    team.name = u"Website Relaunch"_s;
    team.organizationName = u"Harborview Studio"_s;
    team.isPersonal = false;
    team.memberIds = QList<QUuid>{DemoBackend::maya};
    state.projects = {team};
    state.classifyProject(team, DemoBackend::maya);
    TaskItem task;
    task.id = QUuid::createUuid();
    task.title = u"Send the launch checklist"_s;
    task.projectId = team.id;
    task.isCompleted = false;
    task.dueDate = Timestamp::fromQDateTime(QDateTime(QDate(2026, 3, 12), QTime(12, 0), m_zone));
    m_task = task.id;
    state.activeTasks = StoreList<TaskItem>::fromList({task}, &TaskListOrder::openTask);

    TeamCalendarServices services;
    services.client = m_client.get();
    services.currentUserId = [] { return std::optional(DemoBackend::maya); };
    services.directory = &m_directory;
    // The calendar is read from the day clock on every call rather than copied once.
    services.calendar = [this] { return m_dayClock.calendar(); };
    services.clock = m_clock;
    services.timers = m_timers;
    auto viewModel = std::make_unique<TeamCalendarViewModel>(services);
    // The store source is set before hydrate(), so hydration reads the rows put in the state
    // above.
    viewModel->setSource(m_store.makeTaskStoreSource(DemoBackend::maya));
    viewModel->hydrate();
    MacCalendarView::Parts parts;
    parts.userId = DemoBackend::maya;
    parts.viewModel = std::move(viewModel);
    TaskPageEnvironment environment;
    environment.client = m_client.get();
    environment.directory = &m_directory;
    environment.notifications = &m_notifications;
    environment.currentUserId = [] { return std::optional(DemoBackend::maya); };
    environment.calendar = m_dayClock.calendar();
    environment.timers = m_timers;
    parts.tasks =
        TaskViewModelFactories::makeTasksViewModel(m_store, std::nullopt, DemoBackend::maya, std::move(environment));
    parts.dayClock = &m_dayClock;
    parts.timers = m_timers;
    m_page = std::make_unique<MacCalendarView>(std::move(parts));
    // The grid's model receives the view model's entries once, here.
    m_page->calendarModel().replaceEntries(m_page->viewModel().entries());
    // The sidebar files the project under a section of the viewer's organisation.
    SidebarSection launches;
    launches.id = u"launches"_s;
    launches.organizationName = u"Harborview Studio"_s;
    launches.label = u"Launches"_s;
    launches.projectIds = {team.id.toString(QUuid::WithoutBraces)};
    m_page->setSidebarSections(QList<SidebarSection>{launches});
}

CalendarGridFixture::~CalendarGridFixture() = default;

QString CalendarGridFixture::overlapFirst() const
{
    // Entry names are ci- or task- plus the upper-case id without braces, while dueTaskId() keeps
    // Qt's lower-case form.
    return u"ci-"_s + m_first.toString(QUuid::WithoutBraces).toUpper();
}

QString CalendarGridFixture::overlapSecond() const
{
    return u"ci-"_s + m_second.toString(QUuid::WithoutBraces).toUpper();
}

QString CalendarGridFixture::dueTask() const
{
    return u"task-"_s + UuidText::upper(m_task);
}

QString CalendarGridFixture::dueTaskId() const
{
    return m_task.toString(QUuid::WithoutBraces);
}
