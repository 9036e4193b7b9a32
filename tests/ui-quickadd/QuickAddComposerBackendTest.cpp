#include "QuickAddComposerFixture.h"

#include "platform/foundation/Json.h"
#include "platform/foundation/UuidText.h"
#include "services/domain/MembershipRules.h"
#include "services/tasks/TaskRepository.h"

#include <algorithm>

namespace {

using zelvor::testing::DemoBackend;

TEST_F(QuickAddComposerFixture, TokensFillTheDraftAndTheTaskLandsInItsProjectAndLane)
{
    loadWorkspace();
    openComposer();
    const QString title = marker + QStringLiteral(" hero copy");
    type(title + QStringLiteral(" web"));
    apply(idOf("project-", DemoBackend::websiteRelaunch));
    EXPECT_EQ(composer->projectLabel(), QStringLiteral("Website Relaunch"));
    type(QStringLiteral("@the"));
    apply(idOf("person-", DemoBackend::theo));
    type(QStringLiteral("@pri"));
    apply(idOf("person-", DemoBackend::priya));
    type(QStringLiteral("tom"));
    apply(QStringLiteral("shortcut-tomorrow"));
    type(QStringLiteral("pip"));
    EXPECT_EQ(composer->suggestions().size(), 2); // one lane per assignee
    apply(idOf("pipeline-", DemoBackend::theo));
    EXPECT_FALSE(composer->isShowingSuggestions());
    EXPECT_EQ(composer->model().assigneeIds(), (QList<QUuid>{DemoBackend::theo, DemoBackend::priya}));
    EXPECT_EQ(composer->model().pipelineUserIds(), QList<QUuid>{DemoBackend::theo});
    EXPECT_EQ(composer->laneChips()->count(), 1);
    EXPECT_EQ(composer->title().trimmed(), title);

    QSignalSpy dismissed(composer.get(), &MacQuickAddView::dismissRequested);
    composer->submitRequest();
    // While the task is written the sheet cannot go, whatever the user presses.
    EXPECT_FALSE(composer->canCancel());
    composer->cancelRequest();
    composer->discard();
    EXPECT_TRUE(dismissed.isEmpty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dismissed.isEmpty(); }, timeoutMs));
    EXPECT_EQ(dismissed.first().first().toString(), QString());

    const std::optional<TaskItem> stored = storedTask(title);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->assigneeIds, (QList<QUuid>{DemoBackend::theo, DemoBackend::priya}));
    const CalendarContext calendar = services().calendar();
    ASSERT_TRUE(stored->dueDate);
    // "Tomorrow" is the user's tomorrow: Berlin's day, not the machine's.
    EXPECT_EQ(calendar.day(*stored->dueDate), calendar.day(calendar.now()).addDays(1));
    EXPECT_EQ(calendar.localDateTime(*stored->dueDate).time(), QTime(12, 0));
    EXPECT_TRUE(store->makeTaskStoreSource(DemoBackend::maya).activeTasksWithId(stored->id).size() == 1);
    bool placed = false;
    for (const TaskPipelineRank &rank : zelvor::testing::run(TaskPipelineRankRepository(*client).fetchRanks()))
        placed = placed || (rank.taskId == stored->id && rank.userId == DemoBackend::theo);
    EXPECT_TRUE(placed);
    // The new task sits above every other task the store knew in its project.
    EXPECT_LE(stored->position.value_or(1), 0);
}

TEST_F(QuickAddComposerFixture, ReturnAppliesAShowingSuggestionAndSubmitsOnlyWithoutOne)
{
    loadWorkspace();
    openComposer();
    type(marker + QStringLiteral(" web"));
    ASSERT_TRUE(composer->isShowingSuggestions());
    EXPECT_TRUE(composer->moveHighlight(1));
    EXPECT_TRUE(composer->moveHighlight(-1));
    composer->submitRequest(); // applies the project, starts nothing
    EXPECT_EQ(composer->model().projectId(), DemoBackend::websiteRelaunch);
    EXPECT_FALSE(composer->model().isSubmitting());
    EXPECT_FALSE(composer->moveHighlight(1)); // the arrow goes back to the field

    // Escape closes showing suggestions first, then asks before dropping typed text.
    type(QStringLiteral("@"));
    ASSERT_TRUE(composer->isShowingSuggestions());
    composer->cancelRequest();
    EXPECT_FALSE(composer->isShowingSuggestions());
    QSignalSpy dismissed(composer.get(), &MacQuickAddView::dismissRequested);
    composer->cancelRequest();
    EXPECT_TRUE(composer->isDiscardConfirmPresented());
    EXPECT_TRUE(dismissed.isEmpty());
    composer->discard();
    EXPECT_EQ(dismissed.size(), 1);
}

TEST_F(QuickAddComposerFixture, ALaneComposerCreatesTheTaskInItsLaneInOneStep)
{
    loadWorkspace();
    openComposer(DemoBackend::theo);
    composer->model().selectProject(DemoBackend::websiteRelaunch);
    EXPECT_EQ(composer->model().assigneeIds(), QList<QUuid>{DemoBackend::theo});
    type(QStringLiteral("@th"));
    EXPECT_FALSE(composer->isShowingSuggestions()); // a locked composer offers no people
    composer->editTitle(QString(), 0);
    type(marker + QStringLiteral(" lane task"));
    QSignalSpy dismissed(composer.get(), &MacQuickAddView::dismissRequested);
    composer->submitRequest();
    EXPECT_FALSE(composer->canCancel());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dismissed.isEmpty(); }, timeoutMs));
    const std::optional<TaskItem> stored = storedTask(marker + QStringLiteral(" lane task"));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->assigneeIds, QList<QUuid>{DemoBackend::theo});
    EXPECT_EQ(store->makeTaskStoreSource(DemoBackend::maya).activeTasksWithId(stored->id).size(), 1);
    bool ranked = false;
    for (const TaskPipelineRank &rank : store->makeTaskStoreSource(DemoBackend::maya).snapshot().pipelineRanks)
        ranked = ranked || (rank.taskId == stored->id && rank.userId == DemoBackend::theo);
    EXPECT_TRUE(ranked);
}

TEST_F(QuickAddComposerFixture, ARefusedLaneCreationKeepsItsErrorAndRefreshesTheStore)
{
    loadWorkspace();
    // Nobody of the organisation has this lane: the procedure refuses the task.
    openComposer(QUuid::createUuid());
    composer->model().selectProject(DemoBackend::websiteRelaunch);
    type(marker + QStringLiteral(" refused"));
    QSignalSpy revisions(store, &MacDataStore::revisionChanged);
    QSignalSpy dismissed(composer.get(), &MacQuickAddView::dismissRequested);
    composer->submitRequest();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !composer->isBusy(); }, timeoutMs));
    EXPECT_FALSE(revisions.isEmpty()); // the store was asked again
    EXPECT_FALSE(composer->status().isEmpty());
    EXPECT_TRUE(composer->canCancel());
    EXPECT_TRUE(dismissed.isEmpty());
    EXPECT_FALSE(storedTask(marker + QStringLiteral(" refused")));
}

// Colleagues change the team's projects while the user types: only the user's own choice of
// another project closes the suggestions the title offers, not even for a moment.
TEST_F(QuickAddComposerFixture, OnlyAnotherProjectOfTheDraftClosesTheSuggestions)
{
    loadWorkspace();
    openComposer();
    type(marker + QStringLiteral(" tom"));
    ASSERT_TRUE(composer->isShowingSuggestions());
    bool closed = false;
    const QMetaObject::Connection watching = QObject::connect(
        composer.get(), &MacQuickAddView::changed, [&] { closed = closed || !composer->isShowingSuggestions(); });

    const QUuid added = QUuid::createUuid();
    const Json row{{"id", UuidText::lowerUtf8(added)},
                   {"name", (marker + QStringLiteral(" side project")).toStdString()},
                   {"organization_name", "Harborview Studio"},
                   {"member_ids", Json::array({UuidText::lowerUtf8(DemoBackend::maya)})},
                   {"is_personal", false},
                   {"is_archived", false}};
    zelvor::testing::run(DemoBackend::service()->from(QStringLiteral("projects")).insert(row).execute());
    ASSERT_TRUE(session.loadWorkspace(true));
    const QList<Project> &offered = composer->model().projects();
    ASSERT_TRUE(std::any_of(offered.cbegin(), offered.cend(), [&](const Project &p) { return p.id == added; }));
    QObject::disconnect(watching);
    EXPECT_FALSE(closed);
    apply(QStringLiteral("shortcut-tomorrow"));
    EXPECT_TRUE(composer->model().dueDate().has_value());

    type(QStringLiteral("web"));
    ASSERT_TRUE(composer->isShowingSuggestions());
    composer->pickProject(UuidText::upper(DemoBackend::websiteRelaunch));
    EXPECT_FALSE(composer->isShowingSuggestions());
}

} // namespace

// A draft without the workspace store loads on its own: the viewer's organisation, the team
// projects and the sidebar sections from the backend; nobody signed in is an error.
TEST_F(QuickAddComposerFixture, ADraftWithoutTheStoreLoadsItsProjectsItself)
{
    QuickAddViewModel draft(services());
    zelvor::testing::run(draft.loadIfNeeded());
    ASSERT_TRUE(draft.loadState().is(TaskViewLoadState::Kind::loaded)) << draft.loadState().message.toStdString();
    EXPECT_EQ(draft.userOrgName(), QStringLiteral("Harborview Studio"));
    EXPECT_TRUE(draft.sidebarSections().has_value());
    const QList<Project> &projects = draft.projects();
    EXPECT_TRUE(std::any_of(projects.cbegin(), projects.cend(),
                            [](const Project &p) { return p.id == zelvor::testing::DemoBackend::websiteRelaunch; }));
    EXPECT_TRUE(std::none_of(projects.cbegin(), projects.cend(), [](const Project &p) { return !isTeamProject(p); }));

    QuickAddServices nobody = services();
    nobody.currentUserId = [] { return std::optional<QUuid>(); };
    QuickAddViewModel signedOut(std::move(nobody));
    zelvor::testing::run(signedOut.load());
    EXPECT_EQ(signedOut.loadState(), TaskViewLoadState::error(QStringLiteral("Not signed in.")));
}

// The people and lanes on offer can arrive after the token was typed: the token under the caret is
// offered them then, without another keystroke.
TEST_F(QuickAddComposerFixture, LanesArrivingAfterTheTokenAreOfferedForIt)
{
    loadWorkspace();
    openComposer();
    type(marker + QStringLiteral(" web"));
    apply(idOf("project-", DemoBackend::websiteRelaunch));
    type(QStringLiteral("@the"));
    apply(idOf("person-", DemoBackend::theo));

    // The viewer's own profile is not known yet, so no lane may be offered.
    QSignalSpy peopleChanged(&composer->model(), &QuickAddViewModel::directoryChanged);
    directory.reset();
    // Its changes come through the throttle: the first at once, the rest at the interval's end.
    ASSERT_TRUE(QTest::qWaitFor([&] { return peopleChanged.count() >= 2; }, timeoutMs));
    type(QStringLiteral("pip"));
    EXPECT_FALSE(composer->isShowingSuggestions());

    zelvor::testing::run(directory.loadCurrentUser(DemoBackend::maya));
    zelvor::testing::run(directory.loadOrganizationMembers(*directory.currentUserProfile()->organizationName, true));
    const QString lane = idOf("pipeline-", DemoBackend::theo);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            const QList<MacQuickAddSuggestion> offered = composer->suggestions();
            return std::any_of(offered.cbegin(), offered.cend(),
                               [&](const MacQuickAddSuggestion &s) { return s.id() == lane; });
        },
        timeoutMs));
}
