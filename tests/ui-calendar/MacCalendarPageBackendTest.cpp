/*
 * Drives a full calendar page against the local demo backend. The fixture builds a signed-in
 * session and a store set up directly through the test peer. A manual clock is fixed at 08:00
 * Berlin time, with manual timers and a day clock on top of it. The view model is hydrated from
 * the store, and the page is built from it. Tests act through the page's composer, item panel,
 * entry menu, deletion dialog and toolbar, then wait for the write queue to go idle before reading
 * rows back. The destructor deletes every row whose title starts with the fixture's random marker.
 */
#include "ui/calendar/MacCalendarView.h"

#include "support/DemoBackend.h"
#include "support/EventLoopWait.h"
#include "support/MacDataStoreTestPeer.h"
#include "support/QtTestApp.h"
#include "support/SignedInPageFixture.h"

#include "platform/async/ManualTimerSource.h"
#include "platform/foundation/ManualClock.h"
#include "store/MacDayClock.h"
#include "ui/calendar/MacCalendarComposerState.h"
#include "ui/calendar/MacCalendarEntryMenu.h"
#include "ui/calendar/MacCalendarItemPanelPresenter.h"
#include "viewmodels/calendar/MacCalendarModel.h"
#include "viewmodels/calendar/TeamCalendarViewModel.h"
#include "viewmodels/calendar/TeamCalendarWriteQueue.h"
#include "viewmodels/tasks/TasksViewModel.h"

#include <QtCore/QTimeZone>
#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

using zelvor::testing::DemoBackend;
using zelvor::testing::run;
using zelvor::testing::waitUntil;
using namespace Qt::StringLiterals;

namespace {

// Maya's Team Calendar page on February 2, 2026 in Berlin, over a workspace store whose rows the
// test sets; the page's event writes go to the local backend. Events it creates carry `marker`
// in their title and are removed afterwards.
class CalendarPageTest : public ::testing::Test {
protected:
    // The Qt application exists once for the suite, before any fixture creates Qt objects.
    static void SetUpTestSuite() { ensureQtApp(); }

    // Members are initialised in declaration order: zone, then clock, which needs zone, then
    // timers, which need the clock, then dayClock, which calls calendar() and reads both.
    // Reordering the member declarations would break this chain.
    CalendarPageTest()
        : zone("Europe/Berlin"), clock(std::make_shared<ManualClock>(
                                     *Timestamp::fromQDateTime(QDateTime(QDate(2026, 2, 2), QTime(8, 0), zone)))),
          timers(std::make_shared<zelvor::async::ManualTimerSource>(clock.get())),
          dayClock(calendar(), timers, [this] { return zone; })
    {
        // Marks the store ready for the demo viewer and sets its feeds and project list directly,
        // so the team project is the only one.
        MacDataStoreTestPeer::makeReady(store, DemoBackend::maya);
        MacDataStoreTestPeer::state(store).feedsReady = true;
        team.id = DemoBackend::websiteRelaunch;
        team.name = u"Website Relaunch"_s;
        team.organizationName = u"Harborview Studio"_s;
        MacDataStoreTestPeer::state(store).projects = {team};

        // The task source and calendar store have to be in place before hydrate(), which reads
        // them.
        auto viewModel = std::make_unique<TeamCalendarViewModel>(services());
        viewModel->setSource(store.makeTaskStoreSource(DemoBackend::maya));
        viewModel->calendarStore = store.makeCalendarStoreSource(DemoBackend::maya);
        viewModel->hydrate();
        // The page takes ownership of the view model but only borrows the day clock. dayClock is
        // declared before page, so it is destroyed after page.
        MacCalendarView::Parts parts;
        parts.userId = DemoBackend::maya;
        parts.viewModel = std::move(viewModel);
        parts.dayClock = &dayClock;
        parts.timers = timers;
        page = std::make_unique<MacCalendarView>(std::move(parts));
    }

    // Removes, through the admin service, every calendar row whose title starts with this
    // fixture's marker, including rows left behind by a failed test.
    ~CalendarPageTest() override
    {
        auto admin = DemoBackend::service();
        run(admin->from(u"calendar_items"_s).remove().like(u"title"_s, marker + u'*').execute());
    }

    // calendar is passed as a lambda, so each call builds a context from the fixture's current
    // zone and clock.
    TeamCalendarServices services()
    {
        TeamCalendarServices s;
        s.client = &session.client();
        s.currentUserId = session.currentUserId();
        s.directory = &directory;
        s.calendar = [this] { return calendar(); };
        s.clock = clock;
        s.timers = timers;
        return s;
    }
    // Uses an English locale with weeks starting on Monday, which the expected English texts and
    // the Monday-based week layout rely on.
    CalendarContext calendar() const { return CalendarContext(zone, QLocale(QLocale::English), Qt::Monday, clock); }
    TeamCalendarViewModel &vm() const { return page->viewModel(); }
    // Local midnight of day d of the fixture's month in Berlin.
    QDateTime day(int d) const { return QDateTime(QDate(2026, 2, d), QTime(0, 0), zone); }

    // An event of the team project, created through the view model.
    CalendarItem created(std::optional<QUuid> project = DemoBackend::websiteRelaunch, QList<QUuid> assignees = {})
    {
        // The marker plus a running count makes each title unique, so the lookup below finds the
        // row and the destructor removes it.
        const QString title = marker + u" "_s + QString::number(++made);
        // The times are given in UTC, and the final false marks the event as timed.
        EXPECT_TRUE(run(vm().createItem(title, u"2026-02-03T09:00:00Z"_s, u"2026-02-03T10:00:00Z"_s, false,
                                        std::nullopt, project, assignees)));
        // The created item is found by its title. If it is missing, the test fails and a default
        // item is returned.
        for (const CalendarItem &item : vm().itemsById()) {
            if (item.title == title)
                return item;
        }
        ADD_FAILURE() << "not created";
        return {};
    }
    // The directory knows Maya's profile, so events without a project go to her organisation.
    void knowViewer()
    {
        // Loading the viewer's profile and the organisation's members gives the view model an
        // organisation. The ASSERT only ends this helper, not the calling test.
        run(directory.loadCurrentUser(DemoBackend::maya));
        run(directory.loadOrganizationMembers(u"Harborview Studio"_s, true));
        ASSERT_EQ(vm().viewerOrganizationName(), u"Harborview Studio"_s);
    }
    // An unknown id gives a default-constructed item.
    CalendarItem stored(const QUuid &id) const { return vm().itemsById().value(id); }
    // True when the page's write queue has nothing pending for this id.
    bool idle(const QUuid &id) const { return page->writes().isIdle(id); }

    SignedInPageFixture session;
    DirectoryStore &directory = session.directory();
    MacDataStore &store = session.store();
    QTimeZone zone;
    std::shared_ptr<ManualClock> clock;
    std::shared_ptr<zelvor::async::ManualTimerSource> timers;
    MacDayClock dayClock;
    Project team;
    std::unique_ptr<MacCalendarView> page;
    // A random ten-character part keeps one run's rows apart from another's.
    const QString marker = u"Calendar page "_s + QUuid::createUuid().toString(QUuid::Id128).left(10);
    int made = 0;
};

TEST_F(CalendarPageTest, ComposerOpensOnTheRequestedHourAndKeepsEndAfterStart)
{
    // day(2) at hour 14 opens a composer whose id ends in the hour and whose end defaults to two
    // hours later, 16:00.
    page->addAt(day(2), 14);
    MacCalendarComposerState *composer = page->composer();
    ASSERT_NE(composer, nullptr);
    EXPECT_TRUE(page->composeId().endsWith(u"-14"_s));
    EXPECT_EQ(composer->startMinutes(), 14 * 60);
    EXPECT_EQ(composer->endMinutes(), 16 * 60);
    EXPECT_FALSE(composer->hasUnsavedChanges());

    // A new start moves the end to an hour after it; an end at or before the start is ignored.
    composer->chooseStartMinutes(10 * 60 + 30);
    // Choosing a new start moves the end to one hour after it: 10:30 gives 11:30.
    EXPECT_EQ(composer->endMinutes(), 11 * 60 + 30);
    composer->chooseEndMinutes(10 * 60);
    EXPECT_EQ(composer->endMinutes(), 11 * 60 + 30);
    // The end slot equal to the start is disabled, and the first slot after it is enabled.
    EXPECT_FALSE(composer->isEndSlotEnabled(10 * 60 + 30));
    EXPECT_TRUE(composer->isEndSlotEnabled(11 * 60));
    // The end's date picker takes no day before the start; a later end day enables every slot.
    composer->setEndDay(QDate(2026, 2, 1));
    // An end day earlier than the start day is raised to the start day.
    EXPECT_EQ(composer->endDay(), QDate(2026, 2, 2));
    composer->setEndDay(QDate(2026, 2, 3));
    // Once the end falls on a later day, even the midnight slot is allowed.
    EXPECT_TRUE(composer->isEndSlotEnabled(0));
    EXPECT_TRUE(composer->hasUnsavedChanges());

    // Toggling "All day" on and off again is no change; a title of spaces is none either.
    page->addAt(day(5), 23);
    composer = page->composer();
    // Starting at 23:00 puts the default end two hours later, at 01:00 of the next day.
    EXPECT_EQ(composer->endDay(), QDate(2026, 2, 6));
    EXPECT_EQ(composer->endMinutes(), 60);
    composer->setAllDay(true);
    // Turning "All day" on counts as a change. Turning it back off restores the original state, so
    // together with a blank title there is nothing unsaved.
    EXPECT_TRUE(composer->hasUnsavedChanges());
    composer->setAllDay(false);
    composer->setTitle(u"   "_s);
    EXPECT_FALSE(composer->hasUnsavedChanges());
    // A title of only spaces does not allow creating.
    EXPECT_FALSE(composer->canCreate());

    page->newEvent();
    // newEvent opens a request with no hour, so its id ends in "default" and it starts at 9:00.
    EXPECT_TRUE(page->composeId().endsWith(u"-default"_s));
    EXPECT_EQ(page->composer()->startMinutes(), 9 * 60);
}

// The sheet's project picker lists the projects by name in the pickers' groups, another
// organisation's under its own heading marked "EXT"; a search narrows the rows one by one and a
// choice marks its row, and the list is never reset.
TEST_F(CalendarPageTest, ComposerProjectPickerGroupsByNameAndNarrowsRowByRow)
{
    // The viewer's organisation must be known before the picker can split its own projects from
    // another organisation's.
    knowViewer();
    Project brand = team;
    brand.id = QUuid::createUuid();
    brand.name = u"brand refresh"_s;
    Project orbit = team;
    orbit.id = QUuid::createUuid();
    orbit.name = u"Orbit launch"_s;
    orbit.organizationName = u"Orbit"_s;
    MacDataStoreTestPeer::state(store).projects = {team, orbit, brand};
    vm().hydrate();
    page->addOn(day(2));
    MacCalendarComposerState *composer = page->composer();
    MacProjectPickerModel *rows = composer->projectRows();
    // Fatal mode stops the test at the first signal that does not match a change in the rows.
    QAbstractItemModelTester tester(rows, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy resets(rows, &QAbstractItemModel::modelReset);
    // Each row as "name", with "[heading badge] " before the first of its group and "*" when chosen.
    const auto shown = [rows] {
        QStringList lines;
        for (int row = 0; row < rows->rowCount(); ++row) {
            const QModelIndex index = rows->index(row);
            QString line = index.data(MacProjectPickerModel::LabelRole).toString();
            if (index.data(MacProjectPickerModel::IsFirstInSectionRole).toBool())
                line = (u"["_s + index.data(MacProjectPickerModel::SectionRole).toString() + u" "_s
                        + index.data(MacProjectPickerModel::BadgeRole).toString())
                           .trimmed()
                    + u"] "_s + line;
            if (index.data(MacProjectPickerModel::IsSelectedRole).toBool())
                line += u"*"_s;
            lines << line;
        }
        return lines;
    };

    // Sorting ignores case, so the lowercase name comes first. The other organisation gets its own
    // heading with the "EXT" badge.
    EXPECT_EQ(shown(),
              (QStringList{u"[Projects] brand refresh"_s, u"Website Relaunch"_s, u"[Orbit EXT] Orbit launch"_s}));
    EXPECT_EQ(composer->projectEmptyText(), QString());
    // The expected height is built from 28-point rows, 24-point headings and 16 points of padding.
    EXPECT_DOUBLE_EQ(composer->projectListHeight(), 28.0 * 4 + 24.0 * 2 + 16);

    // The query matches "Relaunch" even though it is in capitals, so matching ignores case and
    // also finds text inside a word.
    composer->setProjectQuery(u"LAUNCH"_s);
    EXPECT_EQ(shown(), (QStringList{u"[Projects] Website Relaunch"_s, u"[Orbit EXT] Orbit launch"_s}));
    composer->setProjectQuery(u"nothing like it"_s);
    EXPECT_EQ(rows->rowCount(), 0);
    EXPECT_EQ(composer->projectEmptyText(), u"No project matches that."_s);
    // With nothing matched, the empty text appears, and the height allows for a single 28-point
    // row.
    EXPECT_DOUBLE_EQ(composer->projectListHeight(), 28.0 + 16);

    // The id is passed in upper case without braces and still matches. Choosing a project also
    // clears the query, which brings back the full list.
    composer->chooseProject(orbit.id.toString(QUuid::WithoutBraces).toUpper());
    EXPECT_EQ(composer->projectQuery(), QString());
    EXPECT_EQ(shown(),
              (QStringList{u"[Projects] brand refresh"_s, u"Website Relaunch"_s, u"[Orbit EXT] Orbit launch*"_s}));
    EXPECT_EQ(composer->projectChipLabel(), u"Orbit launch"_s);
    EXPECT_EQ(composer->projectChipBadge(), u"Orbit"_s);
    // An empty id clears the choice and removes the mark from the row.
    composer->chooseProject(QString());
    EXPECT_FALSE(composer->isProjectSet());
    EXPECT_EQ(shown()[2], u"[Orbit EXT] Orbit launch"_s);
    // Zero resets shows that every narrowing and widening was done with row changes.
    EXPECT_EQ(resets.size(), 0);
}

TEST_F(CalendarPageTest, ComposerWithInputAsksBeforeDiscarding)
{
    page->addOn(day(2));
    MacCalendarComposerState *composer = page->composer();
    QSignalSpy closes(composer, &MacCalendarComposerState::closeRequested);
    // Adding an assignee counts as input, so cancelling asks for confirmation instead of closing.
    composer->toggleAssignee(DemoBackend::theo);
    EXPECT_EQ(composer->assigneeChipLabel(), u"1 assigned"_s);
    composer->cancel();
    EXPECT_TRUE(composer->isDiscardConfirmPresented());
    composer->keepEditing();
    // Toggling the same person off leaves no input, so the next cancel closes at once.
    composer->toggleAssignee(DemoBackend::theo);
    EXPECT_EQ(composer->assigneeChipLabel(), u"Assign"_s);
    composer->cancel();
    EXPECT_EQ(closes.size(), 1);
    // The page drops its composer later, not inside cancel(), so the test waits for it.
    ASSERT_TRUE(waitUntil([&] { return page->composer() == nullptr; }));
}

// While the event is being written the sheet cannot be cancelled or discarded: doing so would
// close it and still leave the event behind.
TEST_F(CalendarPageTest, CreateWritesOnceAndCannotBeDismissedWhileSaving)
{
    knowViewer();
    page->addAt(day(3), 14);
    MacCalendarComposerState *composer = page->composer();
    QSignalSpy closes(composer, &MacCalendarComposerState::closeRequested);
    composer->setTitle(u"  "_s + marker + u" review  "_s);
    // The second create() while the first is saving must not start a second write. The count at
    // the end checks this.
    composer->create();
    composer->create();
    ASSERT_TRUE(composer->isSaving());
    EXPECT_FALSE(composer->canDismiss());
    // cancel and discard are both ignored while saving: no confirmation and no close.
    composer->cancel();
    composer->discard();
    EXPECT_FALSE(composer->isDiscardConfirmPresented());
    EXPECT_EQ(closes.size(), 0);

    // After the write completes the page closes the sheet itself. The last error text explains a
    // timeout.
    ASSERT_TRUE(waitUntil([&] { return page->composer() == nullptr; })) << vm().lastMutationErrorText().toStdString();
    int written = 0;
    for (const CalendarItem &item : vm().itemsById()) {
        if (item.title == marker + u" review"_s) {
            ++written;
            // 14:00 Berlin in winter is 13:00Z, and the default two-hour end is 15:00Z. Only the
            // first 19 characters are compared, which leaves out any fraction or offset text.
            EXPECT_EQ(item.startDate.left(19), u"2026-02-03T13:00:00"_s);
            EXPECT_EQ(item.endDate.value_or(QString()).left(19), u"2026-02-03T15:00:00"_s);
            EXPECT_EQ(item.eventTimezone, u"Europe/Berlin"_s);
        }
    }
    EXPECT_EQ(written, 1);
}

// An all-day event whose start was moved past its end is stored without an end, so it shows on
// the day it starts instead of on no day at all.
TEST_F(CalendarPageTest, AllDayEventWithEndBeforeStartShowsOnItsStartDay)
{
    knowViewer();
    page->addOn(day(2));
    MacCalendarComposerState *composer = page->composer();
    composer->setTitle(marker + u" offsite"_s);
    composer->setAllDay(true);
    // The end day stays where the sheet opened, so it ends up before the new start day.
    composer->setStartDay(QDate(2026, 2, 4));
    ASSERT_LT(composer->endDay(), composer->startDay());
    composer->create();
    ASSERT_TRUE(waitUntil([&] { return page->composer() == nullptr; }));

    std::optional<CalendarItem> offsite;
    for (const CalendarItem &item : vm().itemsById()) {
        if (item.title == marker + u" offsite"_s)
            offsite = item;
    }
    ASSERT_TRUE(offsite);
    EXPECT_TRUE(offsite->allDay);
    EXPECT_EQ(offsite->endDate, std::nullopt);
    // Week scope fills allDayByDay, keyed by each day's local start, which is read below.
    page->chooseScope(u"week"_s);
    const MacCalendarLayout &layout = page->calendarModel().layout();
    const Timestamp feb4 = calendar().startOfDay(QDate(2026, 2, 4));
    bool shown = false;
    // The stored event must be found under its start day among the all-day occurrences.
    for (const MacCalendarOccurrence &occurrence : layout.allDayByDay.value(feb4))
        shown = shown || (occurrence.entry.isItem() && occurrence.entry.item().id == offsite->id);
    EXPECT_TRUE(shown);
}

// Each toggle is applied to the event as stored when its turn comes, so two quick toggles keep
// both people, and toggling one person twice takes them off again.
TEST_F(CalendarPageTest, QuickAssigneeTogglesAreAppliedInTurn)
{
    const CalendarItem item = created();
    page->openOccurrence(MacCalendarOccurrence{CalendarEntry::forItem(item, team), {}, {}, {}, {}});
    ASSERT_EQ(page->panel(), u"event"_s);
    MacCalendarItemPanelPresenter *panel = page->itemPanel();
    // Both toggles are issued before either write finishes. Each is applied to the stored event
    // when its turn comes, so the second does not overwrite the first.
    panel->toggleAssignee(DemoBackend::theo.toString());
    panel->toggleAssignee(DemoBackend::priya.toString());
    ASSERT_TRUE(waitUntil([&] { return idle(item.id); }));
    EXPECT_EQ(stored(item.id).assigneeIds, (QList<QUuid>{DemoBackend::theo, DemoBackend::priya}));
    EXPECT_EQ(panel->assigneeCount(), 2);

    panel->toggleAssignee(DemoBackend::jonas.toString());
    // Two toggles of the same person cancel out, and removing another leaves one assignee.
    panel->toggleAssignee(DemoBackend::jonas.toString());
    panel->removeAssignee(DemoBackend::theo.toString());
    ASSERT_TRUE(waitUntil([&] { return idle(item.id); }));
    EXPECT_EQ(stored(item.id).assigneeIds, QList<QUuid>{DemoBackend::priya});

    // Title and notes: trimmed, and nothing written when unchanged.
    panel->commitTitle(u"  "_s + marker + u" renamed "_s);
    panel->beginNotesEdit();
    panel->setNotesDraft(u"  Bring slides  "_s);
    panel->saveNotes();
    ASSERT_TRUE(waitUntil([&] { return idle(item.id); }));
    EXPECT_EQ(stored(item.id).title, marker + u" renamed"_s);
    EXPECT_EQ(stored(item.id).description, u"Bring slides"_s);
    EXPECT_EQ(panel->titleText(), marker + u" renamed"_s);
    // Notes that are only spaces are stored as no description at all.
    panel->setNotesDraft(u"   "_s);
    panel->saveNotes();
    ASSERT_TRUE(waitUntil([&] { return idle(item.id); }));
    EXPECT_EQ(stored(item.id).description, std::nullopt);
}

TEST_F(CalendarPageTest, ProjectChoicesMoveTheEventAndRefusalsAreTold)
{
    const CalendarItem item = created();
    MacCalendarEntryMenu *menu = page->entryMenu();
    // The menu is prepared for an event that has a project, so it offers to change the project.
    menu->prepare(MacCalendarOccurrence{CalendarEntry::forItem(item, team), {}, {}, {}, {}}, std::nullopt);
    EXPECT_EQ(menu->submenuTitle(), u"Change Project"_s);
    const QVariantList rows = menu->projectItems();
    ASSERT_GE(rows.size(), 4);
    EXPECT_EQ(rows[0].toMap().value(u"text"_s), u"No project"_s);
    EXPECT_TRUE(rows[0].toMap().value(u"enabled"_s).toBool());
    EXPECT_EQ(rows[2].toMap().value(u"kind"_s), u"heading"_s);
    // The first row removes the project, the third is a section heading, and the fourth, the
    // current project, is disabled.
    EXPECT_FALSE(rows[3].toMap().value(u"enabled"_s).toBool()); // the current project

    // Without the user's organisation the event cannot leave its project, and the page says so.
    menu->chooseNoProject();
    EXPECT_EQ(page->toastMessage(), u"Your profile has no organization, so this event cannot leave its project."_s);

    knowViewer();
    menu->chooseNoProject();
    ASSERT_TRUE(waitUntil([&] { return idle(item.id); }));
    EXPECT_EQ(stored(item.id).projectId, std::nullopt);
    // Leaving the project moves the event to the viewer's organisation.
    EXPECT_EQ(stored(item.id).organizationName, u"Harborview Studio"_s);

    menu->prepare(MacCalendarOccurrence{CalendarEntry::forItem(stored(item.id), std::nullopt), {}, {}, {}, {}},
                  std::nullopt);
    // For an event with no project, the submenu title changes, and choosing the team project puts
    // it back.
    EXPECT_EQ(menu->submenuTitle(), u"Add to Project"_s);
    menu->chooseProject(team.id.toString());
    ASSERT_TRUE(waitUntil([&] { return idle(item.id); }));
    EXPECT_EQ(stored(item.id).projectId, team.id);

    // Somebody outside the organisation on the event keeps it in its project.
    const CalendarItem shared = created(team.id, {QUuid::createUuid()});
    menu->prepare(MacCalendarOccurrence{CalendarEntry::forItem(shared, team), {}, {}, {}, {}}, std::nullopt);
    menu->chooseNoProject();
    EXPECT_EQ(page->toastMessage(), u"Remove the 1 people outside your organization first."_s);
    // The refusal queues no write, so the event is idle at once and keeps its project.
    EXPECT_TRUE(idle(shared.id));
    EXPECT_EQ(stored(shared.id).projectId, team.id);
}

TEST_F(CalendarPageTest, DeletionAsksFirstAndClosesThePanel)
{
    const CalendarItem item = created();
    page->openOccurrence(MacCalendarOccurrence{CalendarEntry::forItem(item, team), {}, {}, {}, {}});
    page->requestFocusedDeletion();
    EXPECT_TRUE(page->isDeleteConfirmPresented());
    EXPECT_EQ(page->deleteMessage(), u"Permanently delete \""_s + item.title + u"\"? This cannot be undone."_s);
    page->cancelDeletion();
    EXPECT_FALSE(page->isDeleteConfirmPresented());
    // Cancelling cleared the deletion target, so this confirm has nothing to delete.
    page->confirmDeletion(); // the target was cleared: nothing happens
    EXPECT_TRUE(vm().itemsById().contains(item.id));

    page->requestFocusedDeletion();
    page->confirmDeletion();
    // Deleting the event in the open panel also closes the panel.
    ASSERT_TRUE(waitUntil([&] { return !vm().itemsById().contains(item.id); }));
    EXPECT_EQ(page->panel(), u"none"_s);
}

TEST_F(CalendarPageTest, ToolbarFollowsScopeAndToday)
{
    // The clock's day lies in the shown month, so no Today button is needed.
    EXPECT_EQ(page->scope(), u"month"_s);
    EXPECT_FALSE(page->showsTodayButton());
    EXPECT_EQ(page->subtitle(), u"February 2026"_s);
    // Stepping back one month leaves today, so the button appears and the help names the month
    // step.
    page->step(-1);
    EXPECT_TRUE(page->showsTodayButton());
    EXPECT_EQ(page->previousHelp(), u"Previous month"_s);
    page->showToday();
    EXPECT_FALSE(page->showsTodayButton());
    page->chooseScope(u"week"_s);
    EXPECT_EQ(page->previousHelp(), u"Previous week"_s);
    EXPECT_EQ(page->nextHelp(), u"Next week"_s);
    // Day scope shows the full date of today in the subtitle.
    page->chooseScope(u"day"_s);
    EXPECT_EQ(page->nextHelp(), u"Next day"_s);
    EXPECT_EQ(page->subtitle(), u"Monday, February 2, 2026"_s);
}

// A message stays its full time; an older timer never clears a newer message.
TEST_F(CalendarPageTest, TaskErrorToastsClearAfterTheirOwnTime)
{
    // The first message is shown at t=0 and the second at t=1.
    page->showTaskMutationError(u"First"_s);
    timers->advance(std::chrono::seconds(1));
    page->showTaskMutationError(u"Second"_s);
    // At t=3 the first message's timer may have fired, but the second message must still be shown.
    // This only holds if a message lasts more than two seconds.
    timers->advance(std::chrono::seconds(2));
    // Processes queued events so any timer callback that is due runs before the check.
    QCoreApplication::processEvents();
    EXPECT_EQ(page->toastMessage(), u"Second"_s);
    timers->advance(std::chrono::seconds(1));
    // At t=4 the second message's own timer clears it, so a message lasts at most three seconds.
    ASSERT_TRUE(waitUntil([&] { return page->toastMessage().isEmpty(); }));
}

} // namespace
