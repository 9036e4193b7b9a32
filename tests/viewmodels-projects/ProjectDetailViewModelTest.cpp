// The project page's model against the local backend, in a project of its own in the demo
// workspace that Maya manages and Theo belongs to: hydration from the store, realtime changes of
// another member, the hub's writes, members and the task rows.
#include "viewmodels-tasks/TaskPageSession.h"

#include "platform/foundation/UuidText.h"
#include "services/tasks/TrackerStepRepository.h"
#include "services/workspace/ProjectRepository.h"
#include "viewmodels/projects/ProjectTaskRevision.h"
#include "viewmodels/projects/ProjectViewModelFactories.h"
#include "viewmodels/tasks/MacStoreRevisionHydrator.h"

#include "support/EventLoopWait.h"
#include "support/QtTestApp.h"

#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QSignalSpy>

#include <functional>

namespace {

using zelvor::testing::DemoBackend;
using zelvor::testing::run;

// Every test gets a project of its own, inserted through the service client with Maya and Theo as
// members and named after the marker, so the activity rows and tasks it leaves can be found and
// removed by that prefix. Maya's session exists for every test; Theo's is made only when a test
// asks for it.
class ProjectPageTest : public ::testing::Test {
protected:
    // Runs once before any test of the suite, so the sessions and models built in each test find a
    // Qt application already in place.
    static void SetUpTestSuite() { ensureQtApp(); }

    // The project row is written first and Maya's workspace is loaded after it, so her session can
    // hand the new project to pages that `makePage` builds.
    void SetUp() override
    {
        auto admin = DemoBackend::service();
        // Ids go to the backend as lowercase text; the name is the marker, which the activity-log
        // cleanup in `TearDown` matches on.
        Json row{{"id", UuidText::lowerUtf8(projectId)},
                 {"name", marker.toStdString()},
                 {"organization_name", "Harborview Studio"},
                 {"member_ids",
                  Json::array({UuidText::lowerUtf8(DemoBackend::maya), UuidText::lowerUtf8(DemoBackend::theo)})},
                 {"is_personal", false},
                 {"is_archived", false}};
        run(admin->from(QStringLiteral("projects")).insert(row).execute());
        maya.loadWorkspace(true);
    }

    void TearDown() override
    {
        // The pages are dropped before the project row is deleted, and each hydrator and tester
        // goes before the page whose store or models it holds on to.
        hydrators.clear();
        testers.clear();
        pages.clear();
        auto admin = DemoBackend::service();
        // The `*` in the pattern stands for any text, so this takes every activity row whose
        // target name begins with the marker: the project itself and every task titled from it.
        run(admin->from(QStringLiteral("activity_log"))
                .remove()
                .like(QStringLiteral("target_name"), marker + u'*')
                .execute());
        // The project row goes last, after everything that refers to it has been cleared.
        run(admin->from(QStringLiteral("projects")).remove().eq(QStringLiteral("id"), projectId).execute());
    }

    // The returned reference stays valid while the test runs, because the vector holds
    // `unique_ptr`s and growing it moves only the pointers, not the pages. Each of the three list
    // models gets a tester in `Fatal` mode, so an inconsistent row signal stops the test at once.
    // The hydrator's `pageAppeared` starts the page off from the session's store.
    ProjectDetailViewModel &makePage(TaskPageSession &session)
    {
        pages.push_back(ProjectViewModelFactories::makeProjectDetailViewModel(
            *session.store, session.project(projectId), session.userId, session.environment()));
        ProjectDetailViewModel *page = pages.back().get();
        for (QAbstractItemModel *model :
             std::initializer_list<QAbstractItemModel *>{page->activeRows(), page->milestones(), page->comments()}) {
            testers.push_back(std::make_unique<QAbstractItemModelTester>(
                model, QAbstractItemModelTester::FailureReportingMode::Fatal));
        }
        hydrators.push_back(std::make_unique<MacStoreRevisionHydrator>(*session.store, *page));
        hydrators.back()->pageAppeared();
        return *page;
    }

    // The task is written through the session's own repository and then upserted into its store,
    // so a page made afterwards holds it without waiting for a realtime event. The three
    // `nullopt`s leave the remaining optional fields unset.
    TaskItem createTask(TaskPageSession &session, const QString &title, QList<QUuid> assignees = {}, int position = 0)
    {
        const TaskItem task = run(session.tasks.createTask(title, session.project(projectId), assignees, position,
                                                           std::nullopt, std::nullopt, std::nullopt));
        session.store->upsertTask(task);
        return task;
    }

    // Reduces tasks to their titles, in the same order, so lists can be compared with `EXPECT_EQ`.
    static QStringList titles(const QList<TaskItem> &tasks)
    {
        QStringList result;
        for (const TaskItem &task : tasks)
            result.append(task.title);
        return result;
    }

    // Theo's session is made on first use only. Because it lives in a `unique_ptr`, the reference
    // stays stable for pages made over it.
    TaskPageSession &theo()
    {
        if (!m_theo)
            m_theo = std::make_unique<TaskPageSession>(QStringLiteral("theo"), DemoBackend::theo);
        return *m_theo;
    }

    // `Id128` gives 32 hex digits with no braces or hyphens, and the first ten make the prefix
    // unique per test, for example "Project page 3f2a9c01bd".
    const QString marker = QStringLiteral("Project page ") + QUuid::createUuid().toString(QUuid::Id128).left(10);
    const QUuid projectId = QUuid::createUuid();
    // Built together with the fixture, before `SetUp` runs, so the workspace load in `SetUp` goes
    // through this session.
    TaskPageSession maya{QStringLiteral("maya"), DemoBackend::maya};
    // Owns every page a test makes; `makePage` hands out references into these.
    std::vector<std::unique_ptr<ProjectDetailViewModel>> pages;
    std::vector<std::unique_ptr<QAbstractItemModelTester>> testers;
    std::vector<std::unique_ptr<MacStoreRevisionHydrator>> hydrators;

private:
    std::unique_ptr<TaskPageSession> m_theo;
};

// Checks a duplication that created its copy in the page's project.
struct TaskOutcomeCheck {
    QUuid projectId;

    // Throws rather than using `ASSERT_*`, because gtest's fatal assertions can only be used in
    // functions that return void. The thrown exception still fails the test.
    TaskItem duplicated(const TaskDuplicationOutcome &outcome) const
    {
        if (!outcome.createdRow())
            throw std::runtime_error("the duplication created no row");
        const TaskItem &copy = outcome.createdRow()->task;
        EXPECT_EQ(copy.projectId, projectId);
        EXPECT_FALSE(copy.isCompleted.value_or(false));
        return copy;
    }
};

// Builds a task in memory only, with its id parsed from the given text and its completion time in
// seconds since the epoch. It is never written to the backend.
TaskItem completedAt(const QString &title, qint64 seconds, const QString &id)
{
    TaskItem task;
    task.id = QUuid::fromString(id);
    task.title = title;
    task.isCompleted = true;
    task.completedAt = Timestamp::fromSeconds(seconds);
    return task;
}

} // namespace

// Traced through `completedOrder`: "eleven" at 39600 comes first. "created" has no completion time
// and sorts by its creation time, 37000. "ten" and "tie a" share 36000, and the id ending in `a`
// is the greater text, so "ten" precedes "tie a".
TEST(ProjectDetailOrderTest, CompletedTasksListNewestCompletionFirstThenGreaterIdText)
{
    const TaskItem ten =
        completedAt(QStringLiteral("ten"), 36'000, QStringLiteral("00000000-0000-4000-8000-00000000000a"));
    const TaskItem eleven =
        completedAt(QStringLiteral("eleven"), 39'600, QStringLiteral("00000000-0000-4000-8000-00000000000b"));
    TaskItem created =
        completedAt(QStringLiteral("created"), 0, QStringLiteral("00000000-0000-4000-8000-00000000000c"));
    // Without a completion time, the 37000 creation time places this task between 39600 and 36000.
    created.completedAt.reset();
    created.createdAt = Timestamp::fromSeconds(37'000);
    const TaskItem tieLow =
        completedAt(QStringLiteral("tie a"), 36'000, QStringLiteral("00000000-0000-4000-8000-000000000001"));
    QList<TaskItem> tasks{ten, tieLow, created, eleven};
    std::stable_sort(tasks.begin(), tasks.end(), &ProjectTaskRevision::completedOrder);
    QStringList order;
    for (const TaskItem &task : tasks)
        order.append(task.title);
    EXPECT_EQ(order, (QStringList{"eleven", "created", "ten", "tie a"}));

    Project shown;
    shown.id = QUuid::createUuid();
    shown.name = QStringLiteral("Shown");
    shown.color = QStringLiteral("bg-rose-500");
    // The placeholder keeps only the id of the project it stands for. Name, members and colour are
    // replaced or cleared, as the checks below show.
    const Project placeholder = ProjectDetailViewModel::placeholderProject(shown);
    EXPECT_EQ(placeholder.id, shown.id);
    EXPECT_EQ(placeholder.name, QStringLiteral("Project unavailable"));
    EXPECT_EQ(placeholder.memberIds, QList<QUuid>{});
    EXPECT_FALSE(placeholder.color);
}

TEST_F(ProjectPageTest, HydratesFromTheStoreAndShowsAnotherMembersTaskThroughRealtime)
{
    // Made before the page, so the page has to show it straight from the store's hydration.
    const TaskItem own = createTask(maya, marker + QStringLiteral(" own"));
    ProjectDetailViewModel &page = makePage(maya);
    EXPECT_TRUE(page.loadState().is(TaskViewLoadState::Kind::loaded));
    EXPECT_EQ(titles(page.activeTasks()), QStringList{own.title});
    EXPECT_EQ(page.activeRows()->rowCount(), 1);

    maya.followRealtime();
    // Theo writes through a client of his own, so the second task can reach Maya's page only
    // through her store's realtime subscription.
    auto theoClient = DemoBackend::signedIn(QStringLiteral("theo"));
    TaskRepository theoTasks(*theoClient);
    const TaskItem theirs = run(theoTasks.createTask(marker + QStringLiteral(" theirs"), maya.project(projectId), {}, 1,
                                                     std::nullopt, std::nullopt, std::nullopt));
    EXPECT_TRUE(QTest::qWaitFor([&] { return page.activeTasks().size() == 2; }, TaskPageSession::eventTimeoutMs));

    // A forced reload keeps the task that arrived through realtime.
    run(page.load(true));
    EXPECT_TRUE(page.loadState().is(TaskViewLoadState::Kind::loaded));
    EXPECT_TRUE(titles(page.activeTasks()).contains(theirs.title));

    // The page learns of it from the store, not from a channel of its own.
    maya.store->revokeAccess(maya.userId);
    // Once access is revoked, the page shows the placeholder project, no tasks and the store's
    // access message as its error.
    EXPECT_EQ(page.project().name, QStringLiteral("Project unavailable"));
    EXPECT_TRUE(page.activeTasks().isEmpty());
    EXPECT_EQ(page.loadState(), TaskViewLoadState::error(MacDataStore::accessChangedMessage));
}

TEST_F(ProjectPageTest, CommentsAndMilestonesAreWrittenAndAFailedDeletionKeepsTheMilestone)
{
    ProjectDetailViewModel &page = makePage(maya);
    // Blank text is trimmed to nothing and writes no comment; real text below is stored trimmed.
    run(page.addComment(QStringLiteral(" \n ")));
    EXPECT_TRUE(page.projectComments().isEmpty());
    run(page.addComment(QStringLiteral("  First thoughts  ")));
    ASSERT_EQ(page.projectComments().size(), 1);
    EXPECT_EQ(page.projectComments().first().content, QStringLiteral("First thoughts"));
    // An author the directory does not know is shown with the generic name.
    EXPECT_EQ(page.commentAuthorName(QUuid::createUuid()), QStringLiteral("Member"));

    // Beta gets position 0 and Launch position 1. Launch, given a time in the third argument, is
    // counted among the completed milestones, while Beta stays up next.
    run(page.addMilestone(QStringLiteral(" Beta "), std::nullopt, std::nullopt));
    run(page.addMilestone(QStringLiteral("Launch"), std::nullopt, Timestamp::fromSeconds(1'700'000'000)));
    ASSERT_EQ(page.trackerSteps().size(), 2);
    EXPECT_EQ(page.trackerSteps()[0].position, 0);
    EXPECT_EQ(page.trackerSteps()[1].position, 1);
    EXPECT_EQ(page.upNextMilestones().size(), 1);
    EXPECT_EQ(page.completedMilestones().first().title, QStringLiteral("Launch"));

    const TrackerStep beta = page.trackerSteps()[0];
    run(page.toggleMilestone(beta));
    EXPECT_TRUE(page.trackerSteps()[0].isCompleted);
    run(page.renameMilestone(page.trackerSteps()[0], QStringLiteral("Beta done")));
    EXPECT_EQ(page.trackerSteps()[0].title, QStringLiteral("Beta done"));

    // Removed behind the page's back: the backend deletes no row, the page says so and keeps it.
    auto admin = DemoBackend::service();
    // Beta is deleted behind the page's back, so the page's delete removes no row and must report
    // an error while keeping both milestones.
    run(admin->from(QStringLiteral("tracker_steps")).remove().eq(QStringLiteral("id"), beta.id).execute());
    run(page.deleteMilestone(page.trackerSteps()[0]));
    EXPECT_TRUE(page.loadState().is(TaskViewLoadState::Kind::error));
    EXPECT_EQ(page.trackerSteps().size(), 2);

    // Launch still exists on the backend, so this delete goes through and leaves one milestone.
    run(page.deleteMilestone(page.trackerSteps()[1]));
    EXPECT_EQ(page.trackerSteps().size(), 1);
}

TEST_F(ProjectPageTest, QueuedLinkAndNoteWritesKeepEveryChange)
{
    theo().loadWorkspace();
    ProjectDetailViewModel &page = makePage(theo());
    // Two saves started before the first returns: the second is built from the first's result.
    auto first = page.addProjectLink(QStringLiteral("www.example.com/specs"), std::nullopt);
    auto second = page.addProjectLink(QStringLiteral("https://example.org"), QStringLiteral("  Docs "));
    EXPECT_TRUE(page.isMutatingLinks());
    run(std::move(first));
    run(std::move(second));
    EXPECT_FALSE(page.isMutatingLinks());
    const QList<LinkEntry> links = page.project().links.value_or(QList<LinkEntry>());
    ASSERT_EQ(links.size(), 2);
    EXPECT_EQ(links[0].url, QStringLiteral("https://www.example.com/specs"));
    EXPECT_EQ(links[0].title, QStringLiteral("example.com/specs"));
    EXPECT_EQ(links[1].title, QStringLiteral("Docs"));

    // A link removal and a notes save queued together both land: one link and one note are left.
    auto remove = page.removeProjectLink(0);
    auto notes = page.saveNotes({{QUuid::createUuid(), QStringLiteral("Members write notes")}});
    run(std::move(remove));
    run(std::move(notes));
    EXPECT_EQ(page.project().links.value_or(QList<LinkEntry>()).size(), 1);
    EXPECT_EQ(page.project().projectNotes.value_or(QList<ProjectNote>()).size(), 1);
    // Index 5 is out of range for the one remaining link; the call changes nothing and raises no
    // error.
    run(page.removeProjectLink(5));
    EXPECT_FALSE(page.loadState().is(TaskViewLoadState::Kind::error));

    // The project goes: the next write is refused and shown.
    auto admin = DemoBackend::service();
    // Once the project is deleted, the next link write is refused with an error and the page keeps
    // its earlier single link.
    run(admin->from(QStringLiteral("projects")).remove().eq(QStringLiteral("id"), projectId).execute());
    run(page.addProjectLink(QStringLiteral("example.net"), std::nullopt));
    EXPECT_TRUE(page.loadState().is(TaskViewLoadState::Kind::error));
    EXPECT_EQ(page.project().links.value_or(QList<LinkEntry>()).size(), 1);
}

TEST_F(ProjectPageTest, NoteEditsQueuedBeforeTheFirstReturnsKeepADeletedNoteDeleted)
{
    ProjectDetailViewModel &page = makePage(maya);
    const auto notes = [&] { return page.project().projectNotes.value_or(QList<ProjectNote>()); };
    page.appendNoteText(QStringLiteral("Kick-off"));
    page.appendNoteText(QStringLiteral("Budget"));
    // `appendNoteText` returns nothing to await, so the test polls until saving has stopped and
    // both notes are held.
    ASSERT_TRUE(zelvor::testing::waitUntil([&] { return !page.isSavingNotes() && notes().size() == 2; }));
    // The string entry points take ids as uppercase text.
    const QString kickOff = UuidText::upper(notes()[0].id);
    const QString budget = UuidText::upper(notes()[1].id);

    // Edited, then deleted, then edited again, all before the first write returns.
    page.replaceNoteText(kickOff, QStringLiteral("Kick-off, Monday"));
    page.removeNoteById(kickOff);
    page.replaceNoteText(kickOff, QStringLiteral("Kick-off, Tuesday"));
    page.replaceNoteText(budget, QStringLiteral("Budget agreed"));
    page.removeNoteById(QStringLiteral("not an id"));
    ASSERT_TRUE(page.isSavingNotes());
    ASSERT_TRUE(zelvor::testing::waitUntil([&] { return !page.isSavingNotes(); }));

    // Only Budget, with its last text, survives, and `stored` confirms the backend holds exactly
    // the notes the page shows.
    ASSERT_EQ(notes().size(), 1);
    EXPECT_EQ(notes()[0].content, QStringLiteral("Budget agreed"));
    auto admin = DemoBackend::service();
    ProjectRepository repository(*admin);
    const Project stored = run(repository.fetchProject(projectId));
    EXPECT_EQ(stored.projectNotes.value_or(QList<ProjectNote>()), notes()) << "the backend holds what the page shows";
    EXPECT_FALSE(page.loadState().is(TaskViewLoadState::Kind::error));
}

TEST_F(ProjectPageTest, ManagersChangeMembersAndMembersCannot)
{
    ProjectDetailViewModel &page = makePage(maya);
    // The current user has to be loaded before the page can tell that Maya manages the
    // organisation.
    run(maya.directory.loadCurrentUser(DemoBackend::maya));
    EXPECT_TRUE(run(page.addMember(DemoBackend::theo))); // already a member: nothing sent
    // Jonas is not yet a member, so this one is sent, and the project shows him once the write is
    // done.
    EXPECT_TRUE(run(page.addMember(DemoBackend::jonas)));
    EXPECT_TRUE(page.project().memberIds->contains(DemoBackend::jonas));
    EXPECT_FALSE(page.isMutatingMembers());
    run(page.removeMember(DemoBackend::jonas));
    EXPECT_FALSE(page.project().memberIds->contains(DemoBackend::jonas));
    // A manager of the organisation is never removed.
    run(page.removeMember(DemoBackend::maya));
    EXPECT_TRUE(page.project().memberIds->contains(DemoBackend::maya));

    // Theo is only a member: he is offered no candidates and his add is refused with `false`.
    theo().loadWorkspace();
    ProjectDetailViewModel &theoPage = makePage(theo());
    run(theo().directory.loadCurrentUser(DemoBackend::theo));
    EXPECT_TRUE(theoPage.memberCandidates().isEmpty());
    EXPECT_FALSE(run(theoPage.addMember(DemoBackend::jonas)));
}

TEST_F(ProjectPageTest, TaskRowsAreEditedCompletedDeletedAndBulkAssigned)
{
    const TaskItem a = createTask(maya, marker + QStringLiteral(" a"));
    const TaskItem b = createTask(maya, marker + QStringLiteral(" b"));
    ProjectDetailViewModel &page = makePage(maya);
    ASSERT_EQ(page.activeTasks().size(), 2);

    run(page.renameTask(a, marker + QStringLiteral(" renamed")));
    EXPECT_TRUE(titles(page.activeTasks()).contains(marker + QStringLiteral(" renamed")));

    // `bulkAssign` leaves select mode and both picks in place, while `completeTasks` ends select
    // mode and takes the completed tasks out of the active list.
    page.beginSelecting();
    page.togglePicked(a.id);
    page.togglePicked(b.id);
    run(page.bulkAssign(page.selectedTasks(), {DemoBackend::theo}));
    for (const TaskItem &task : page.activeTasks())
        EXPECT_TRUE(task.assigneeIds.value_or(QList<QUuid>()).contains(DemoBackend::theo)) << task.title.toStdString();
    EXPECT_TRUE(page.isSelectMode());
    EXPECT_EQ(page.selectedIds().size(), 2);

    // Both completions are then confirmed against the backend through the service client.
    run(page.completeTasks(page.selectedTasks()));
    EXPECT_FALSE(page.isSelectMode());
    EXPECT_TRUE(page.activeTasks().isEmpty());
    auto admin = DemoBackend::service();
    TaskRepository adminTasks(*admin);
    EXPECT_TRUE(run(adminTasks.fetchTaskIfExists(a.id))->isCompleted.value_or(false));
    EXPECT_TRUE(run(adminTasks.fetchTaskIfExists(b.id))->isCompleted.value_or(false));

    const TaskItem c = createTask(maya, marker + QStringLiteral(" c"));
    // `c` is only upserted into the store, and `hydrate` is called here so the page takes it from
    // the store before the deletion.
    page.hydrate();
    ASSERT_EQ(page.activeTasks().size(), 1);
    run(page.deleteTask(page.activeTasks().first()));
    EXPECT_TRUE(page.activeTasks().isEmpty());
    EXPECT_FALSE(run(adminTasks.fetchTaskIfExists(c.id)));
}

// Theo's bulk write over a task of the page and one of Maya's he may not see: the backend changes
// his own before refusing the rest, and the page's reload shows both rows as stored.
TEST_F(ProjectPageTest, ABulkWriteRefusedPartWayShowsTheRowsAsStored)
{
    // Each case names a bulk action, what Theo's own task should look like on the backend
    // afterwards, and how the page should show it once reloaded.
    struct Case {
        const char *name;
        std::function<QCoro::Task<>(ProjectDetailViewModel &, QList<TaskItem>)> act;
        std::function<bool(const std::optional<TaskItem> &stored)> ownIsStoredAsExpected;
        std::function<bool(ProjectDetailViewModel &, const QUuid &own)> ownIsShownAsStored;
    };
    // Scans the page's active tasks for the id and returns the task as listed, or `nullopt` when
    // it is not there.
    const auto listed = [](ProjectDetailViewModel &page, const QUuid &id) -> std::optional<TaskItem> {
        for (const TaskItem &task : page.activeTasks()) {
            if (task.id == id)
                return task;
        }
        return std::nullopt;
    };
    const Case cases[] = {
        {"delete",
         [](ProjectDetailViewModel &page, QList<TaskItem> tasks) { return page.deleteTasks(std::move(tasks)); },
         [](const std::optional<TaskItem> &stored) { return !stored; },
         [&](ProjectDetailViewModel &page, const QUuid &own) { return !listed(page, own); }},
        {"priority",
         [](ProjectDetailViewModel &page, QList<TaskItem> tasks) { return page.markTasksPriority(std::move(tasks)); },
         [](const std::optional<TaskItem> &stored) { return stored && stored->isPriority.value_or(false); },
         [&](ProjectDetailViewModel &page, const QUuid &own) {
             const std::optional<TaskItem> shown = listed(page, own);
             return shown && shown->isPriority.value_or(false);
         }},
    };
    TaskPageSession &member = theo();
    member.loadWorkspace(true);
    auto admin = DemoBackend::service();
    TaskRepository adminTasks(*admin);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Theo's task sits in the page's project; `hidden` is made by Maya in her personal bucket
        // and is put into no store.
        const TaskItem own = createTask(member, marker + QStringLiteral(" own"));
        const TaskItem hidden =
            run(maya.tasks.createTask(marker + QStringLiteral(" hidden"), maya.project(DemoBackend::mayaPersonalBucket),
                                      {}, 0, std::nullopt, std::nullopt, std::nullopt));
        // A fresh page is made for each case; earlier cases' pages stay in `pages` until
        // `TearDown`.
        ProjectDetailViewModel &page = makePage(member);
        ASSERT_TRUE(listed(page, own.id));

        // Acting on both tasks makes the backend change Theo's own task and refuse Maya's.
        run(c.act(page, {own, hidden}));

        // The refusal is shown with the permission message, and the page forces exactly one reload
        // so its rows match what is stored.
        EXPECT_EQ(page.loadState(),
                  TaskViewLoadState::error(QStringLiteral("You do not have permission to change this task.")));
        EXPECT_EQ(page.forcedLoadCount(), 1);
        EXPECT_TRUE(c.ownIsStoredAsExpected(run(adminTasks.fetchTaskIfExists(own.id))));
        EXPECT_TRUE(zelvor::testing::waitUntil([&] { return c.ownIsShownAsStored(page, own.id); }));
        // Maya's task still exists and is not marked as a priority, and it is removed at the end
        // of each round so the next case starts without it.
        const std::optional<TaskItem> untouched = run(adminTasks.fetchTaskIfExists(hidden.id));
        ASSERT_TRUE(untouched);
        EXPECT_FALSE(untouched->isPriority.value_or(false));
        run(admin->from(QStringLiteral("tasks")).remove().eq(QStringLiteral("id"), hidden.id).execute());
    }
}

TEST_F(ProjectPageTest, TheSelectionEntryPointsActOnListedTasksById)
{
    const TaskItem first = createTask(maya, marker + QStringLiteral(" first"));
    const TaskItem second = createTask(maya, marker + QStringLiteral(" second"));
    ProjectDetailViewModel &page = makePage(maya);
    auto admin = DemoBackend::service();
    TaskRepository adminTasks(*admin);
    const auto stored = [&](const QUuid &id) { return *run(adminTasks.fetchTaskIfExists(id)); };
    QSignalSpy picksShown(&page, &ProjectDetailViewModel::selectedIdsChanged);

    page.beginSelecting();
    // Uppercase and lowercase id text pick the same way. The unparsable id is ignored and sends no
    // change signal, so the spy counts two.
    page.togglePickedTask(UuidText::upper(first.id));
    page.togglePickedTask(UuidText::lower(second.id));
    page.togglePickedTask(QStringLiteral("not an id"));
    // The `selectedIds` property gives the picks as sorted uppercase id text.
    QStringList picked{UuidText::upper(first.id), UuidText::upper(second.id)};
    picked.sort();
    EXPECT_EQ(page.property("selectedIds").toStringList(), picked);
    EXPECT_EQ(picksShown.size(), 2);
    // Assigning and unassigning return nothing to await, so the test polls the backend rows until
    // both tasks show the change.
    page.assignPicked(UuidText::upper(DemoBackend::theo));
    ASSERT_TRUE(zelvor::testing::waitUntil([&] {
        return stored(first.id).assigneeIds.value_or(QList<QUuid>()) == QList<QUuid>{DemoBackend::theo}
        && stored(second.id).assigneeIds.value_or(QList<QUuid>()) == QList<QUuid>{DemoBackend::theo};
    }));
    page.unassignPicked(UuidText::upper(DemoBackend::theo));
    ASSERT_TRUE(
        zelvor::testing::waitUntil([&] { return stored(first.id).assigneeIds.value_or(QList<QUuid>()).isEmpty(); }));
    // Leaving select mode also clears the picks.
    page.exitSelectMode();
    EXPECT_FALSE(page.isSelectMode());
    EXPECT_TRUE(page.property("selectedIds").toStringList().isEmpty());
    EXPECT_FALSE(page.loadState().is(TaskViewLoadState::Kind::error));
}

TEST_F(ProjectPageTest, TheHubEntryPointsEditByIdAndTheListsChangeRowByRow)
{
    ProjectDetailViewModel &page = makePage(maya);
    ProjectMilestoneListModel &milestones = *page.milestones();
    const auto titleAt = [&](int row) {
        return milestones.data(milestones.index(row), ProjectMilestoneListModel::titleRole).toString();
    };

    page.addDraftedMilestone(QStringLiteral("Alpha"), std::nullopt, std::nullopt);
    ASSERT_TRUE(zelvor::testing::waitUntil([&] { return milestones.count() == 1; }));
    // The due day is a local midnight and is read back as ISO day text; Alpha, which has no due
    // date, gives an empty string.
    page.addDraftedMilestone(QStringLiteral("Beta"),
                             Timestamp::fromQDateTime(QDateTime(QDate(2027, 3, 14), QTime(0, 0))), std::nullopt);
    ASSERT_TRUE(zelvor::testing::waitUntil([&] { return milestones.count() == 2; }));
    EXPECT_EQ(milestones.data(milestones.index(1), ProjectMilestoneListModel::dueDayRole),
              QStringLiteral("2027-03-14"));
    EXPECT_EQ(milestones.data(milestones.index(0), ProjectMilestoneListModel::dueDayRole), QString());
    // The milestone id read from the model's role is what the by-id entry points below take.
    const QString alpha = milestones.data(milestones.index(0), ProjectMilestoneListModel::milestoneIdRole).toString();

    // Completing Alpha moves its row behind the open one; nothing is reset.
    QSignalSpy resets(&milestones, &QAbstractItemModel::modelReset);
    QSignalSpy moves(&milestones, &QAbstractItemModel::rowsMoved);
    // Completing Alpha moves its row behind the open Beta with one `rowsMoved` signal, not a
    // reset, and leaves one milestone up next.
    page.toggleMilestoneById(alpha);
    ASSERT_TRUE(zelvor::testing::waitUntil([&] { return milestones.upNextCount() == 1; }));
    EXPECT_EQ(titleAt(0), QStringLiteral("Beta"));
    EXPECT_EQ(titleAt(1), QStringLiteral("Alpha"));
    EXPECT_TRUE(milestones.data(milestones.index(1), ProjectMilestoneListModel::isCompletedRole).toBool());
    EXPECT_EQ(moves.size(), 1);
    page.renameMilestoneById(alpha, QStringLiteral("Alpha shipped"));
    ASSERT_TRUE(zelvor::testing::waitUntil([&] { return titleAt(1) == u"Alpha shipped"; }));
    page.deleteMilestoneById(alpha);
    ASSERT_TRUE(zelvor::testing::waitUntil([&] { return milestones.count() == 1; }));
    // An unparsable id deletes nothing, and across all these edits the milestone list is never
    // reset.
    page.deleteMilestoneById(QStringLiteral("not an id"));
    EXPECT_EQ(resets.size(), 0);

    ProjectCommentListModel &comments = *page.comments();
    // Newest comments come first, so "Second" is row 0. Its author id is uppercase text, and its
    // author name matches `commentAuthorName`.
    page.submitComment(QStringLiteral("First"));
    ASSERT_TRUE(zelvor::testing::waitUntil([&] { return comments.count() == 1; }));
    page.submitComment(QStringLiteral("Second"));
    ASSERT_TRUE(zelvor::testing::waitUntil([&] { return comments.count() == 2; }));
    EXPECT_EQ(comments.data(comments.index(0), ProjectCommentListModel::contentRole), QStringLiteral("Second"));
    EXPECT_EQ(comments.data(comments.index(0), ProjectCommentListModel::authorIdRole),
              UuidText::upper(DemoBackend::maya));
    EXPECT_EQ(comments.data(comments.index(0), ProjectCommentListModel::authorNameRole),
              page.commentAuthorName(DemoBackend::maya));
    EXPECT_EQ(resets.size(), 0);

    // The link and the note are saved concurrently; the poll waits until neither save is still
    // running.
    page.addProjectLinkUrl(QStringLiteral("example.com"), QString());
    page.appendNoteText(QStringLiteral("Kick-off notes"));
    ASSERT_TRUE(zelvor::testing::waitUntil([&] { return !page.isMutatingLinks() && !page.isSavingNotes(); }));
    EXPECT_EQ(page.project().links.value_or(QList<LinkEntry>()).size(), 1);
    ASSERT_EQ(page.project().projectNotes.value_or(QList<ProjectNote>()).size(), 1);
    // A note added as plain text is given an id of its own before it is saved.
    EXPECT_FALSE(page.project().projectNotes->first().id.isNull());
    page.removeProjectLinkAt(0);
    ASSERT_TRUE(zelvor::testing::waitUntil(
        [&] { return !page.isMutatingLinks() && page.project().links.value_or(QList<LinkEntry>()).isEmpty(); }));
    EXPECT_FALSE(page.loadState().is(TaskViewLoadState::Kind::error));
}

TEST_F(ProjectPageTest, PingsReachOtherAssigneesAndDuplicatesSitUnderTheirSource)
{
    // `shared` is assigned to Maya and Theo, and `own` only to Maya, so pinging from Maya reaches
    // Theo alone on `shared` and nobody on `own`.
    const TaskItem shared =
        createTask(maya, marker + QStringLiteral(" shared"), {DemoBackend::maya, DemoBackend::theo});
    const TaskItem own = createTask(maya, marker + QStringLiteral(" own"), {DemoBackend::maya});
    createTask(maya, marker + QStringLiteral(" last"));
    ProjectDetailViewModel &page = makePage(maya);
    run(maya.directory.loadCurrentUser(DemoBackend::maya));

    const PingOutcome pinged = run(page.pingAssignees(shared));
    EXPECT_EQ(pinged.kind, PingOutcome::Kind::sent);
    EXPECT_EQ(pinged.pinged, 1);
    EXPECT_EQ(run(page.pingAssignees(own)).kind, PingOutcome::Kind::nobodyElseAssigned);
    auto admin = DemoBackend::service();
    // The ping is recorded in the activity log under its action text with the task as target; the
    // test polls until the row appears.
    EXPECT_TRUE(zelvor::testing::waitUntil([&] {
        auto query = admin->from(QStringLiteral("activity_log"));
        query.select(QStringLiteral("id"))
            .eq(QStringLiteral("action"), QStringLiteral("pinged assignees on"))
            .eq(QStringLiteral("target_id"), shared.id);
        return run(admin->rest().execute(query)).body.size() > 0;
    }));

    // Signed out meanwhile: nobody is pinged.
    maya.signedIn.reset();
    // With no signed-in user the ping fails; the user is restored right after so the duplications
    // below run as Maya.
    EXPECT_EQ(run(page.pingAssignees(shared)).kind, PingOutcome::Kind::failed);
    maya.signedIn = DemoBackend::maya;

    ASSERT_EQ(page.activeTasks().size(), 3);
    const TaskOutcomeCheck check{projectId};
    // With the store as source, the copy is held by the store, listed among the page's rows and
    // written to the backend.
    const TaskItem copy = check.duplicated(run(page.duplicateTask(shared, marker + QStringLiteral(" copy"))));
    EXPECT_TRUE(maya.store->state().activeTasks.containsKey(copy.id));
    EXPECT_GE(page.activeRows()->rowOf(copy.id), 0);
    TaskRepository adminTasks(*admin);
    EXPECT_TRUE(run(adminTasks.fetchTaskIfExists(copy.id)));

    // Without the store the page itself decides: the copy goes right under its source.
    page.setSource(std::nullopt);
    // Once the source is cleared, the page places the copy itself, in the row directly under its
    // source.
    const TaskItem second = check.duplicated(run(page.duplicateTask(own, marker + QStringLiteral(" second copy"))));
    const qsizetype ownRow = page.activeRows()->rowOf(own.id);
    ASSERT_GE(ownRow, 0);
    EXPECT_EQ(page.activeRows()->rowOf(second.id), ownRow + 1);
}
