/*
 * Drives MacShellController through its fake session, workspace and sidebar projects, plus a real
 * sidebar memory kept in a temporary folder. SetUp builds the controller with two sections, Design
 * holding Road Map and Ops holding none, and a ready snapshot of Road Map and Brand. Tests then
 * sign in, act by calling controller methods or emitting the fakes' signals, and read back
 * selection, sheets and journals. drainEvents gives queued signal deliveries and coroutine
 * continuations a chance to run before each check.
 */
#include "FakeShellSession.h"
#include "FakeShellWorkspace.h"
#include "FakeSidebarProjects.h"
#include "ShellFixtures.h"

#include "platform/foundation/UuidText.h"
#include "platform/settings/UserDefaults.h"
#include "support/QtTestApp.h"
#include "ui/shell/MacAccountHeader.h"
#include "ui/shell/MacNameSheetState.h"
#include "ui/shell/MacServiceQuickAddPresenter.h"
#include "ui/shell/MacShellController.h"
#include "ui/shell/MacSidebarCounts.h"
#include "ui/shell/MacSidebarListModel.h"
#include "ui/shell/MacSidebarMemory.h"
#include "ui/shell/MacSidebarMenuItem.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTemporaryDir>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QSignalSpy>
#include <gtest/gtest.h>

using namespace shell_fixtures;

namespace {

// Three passes let events posted during one pass run in the next, so chained follow-ups finish
// before assertions.
void drainEvents()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

struct ShellFixture : ::testing::Test {
    QTemporaryDir folder;
    // The defaults live in a fresh temporary folder, so each test starts with no remembered
    // collapsed sections and leaves none behind.
    zelvor::settings::UserDefaults defaults{folder.filePath(QStringLiteral("defaults.conf"))};
    MacSidebarMemory memory{defaults};
    FakeShellSession session;
    // The calendar is fixed at one moment so that day-dependent results repeat.
    FakeShellWorkspace workspace{calendarAt(at("2025-03-12T09:00:00Z"))};
    FakeSidebarProjects projects;
    QUuid me = QUuid::createUuid();
    Project roadMap = project("Road Map");
    Project brand = project("Brand");
    std::unique_ptr<MacShellController> shell;

    void SetUp() override
    {
        ensureQtGuiApp();
        // Section and group ids match, so editableSection finds a section for each group. Only
        // s1's projectIds lists Road Map.
        projects.fakeSections = {SidebarSection{"s1", "Acme", "Design", {roadMap.id.toString()}, 0},
                                 SidebarSection{"s2", "Acme", "Ops", {}, 1}};
        projects.fakeGroups = {{QStringLiteral("s1"), QStringLiteral("Design"), {roadMap, brand}, false},
                               {QStringLiteral("s2"), QStringLiteral("Ops"), {}, false}};
        workspace.snapshot.isReady = true;
        workspace.snapshot.projects = {roadMap, brand};
        // The last part is the web-app base that copied project links are built from.
        shell = std::make_unique<MacShellController>(
            MacShellController::Parts{session, workspace, projects, memory, QStringLiteral("https://app.example")});
    }
    void signIn()
    {
        shell->setUserId(me);
        // The drain lets the loads and refreshes that signing in starts reach the journals before
        // the test checks them.
        drainEvents();
    }
    MacNotificationActivation activation(std::function<void(MacNotificationActivation &)> shape)
    {
        // The activation is addressed to me, with every target left empty for shape to fill in.
        MacNotificationActivation a{QUuid::createUuid(), me, {}, {}, {}, {}};
        shape(a);
        return a;
    }
};

TEST_F(ShellFixture, SigningInAndOutStartsAndClearsTheUsersWork)
{
    QAbstractItemModelTester tester(&shell->sidebar(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    // The collapsed set is stored for me before sign-in and must come back once signed in.
    memory.setCollapsedSections({QStringLiteral("s2")}, me);
    EXPECT_EQ(shell->detailKind(), QStringLiteral("signedOut"));
    signIn();
    EXPECT_EQ(shell->collapsedSections(), QSet<QString>({"s2"}));
    EXPECT_TRUE(projects.journal.contains(QStringLiteral("loadIfNeeded")));
    EXPECT_TRUE(workspace.journal.contains(QStringLiteral("refresh")));
    EXPECT_EQ(shell->detailKind(), QStringLiteral("page"));
    EXPECT_EQ(shell->detailTitle(), QStringLiteral("Personal Tasks"));
    EXPECT_TRUE(shell->detailIdentity().endsWith(QStringLiteral("#medium")));
    EXPECT_EQ(shell->counts().count(QStringLiteral("tasks")), 0);

    // No drain follows, so clearing on sign-out must happen synchronously.
    shell->setUserId(std::nullopt);
    EXPECT_TRUE(shell->collapsedSections().isEmpty());
    EXPECT_TRUE(shell->counts().counts().isEmpty());
    EXPECT_EQ(projects.journal.last(), QStringLiteral("reset"));
    EXPECT_EQ(shell->detailKind(), QStringLiteral("signedOut"));
}

TEST_F(ShellFixture, StoreRevisionsMoveAVanishedProjectToMyHomeAndCopyTheFlags)
{
    signIn();
    shell->select(MacSurface::project(roadMap.id).id());
    EXPECT_EQ(shell->detailTitle(), QStringLiteral("Road Map"));

    TaskStoreSnapshot next = workspace.snapshot;
    // Dropping Road Map from the snapshot moves the selection to myHome. The check-ins flag is
    // passed on to the session, and hiding "activity" hides the header's activity item while the
    // bell stays.
    next.projects = {brand};
    next.checkInsEnabled = false;
    next.smartFilterVisibility = QMap<QString, bool>{{"activity", false}};
    workspace.publish(next);
    EXPECT_EQ(shell->selectionId(), QStringLiteral("myHome"));
    EXPECT_EQ(session.checkIns, false);
    EXPECT_FALSE(shell->accountHeader().showsActivity());
    EXPECT_TRUE(shell->accountHeader().showsNotificationsBell());

    // A project the snapshot holds but no sidebar group lists: unavailable, selection kept.
    Project hidden = project("Hidden");
    // Hidden is in the snapshot's projects but in no sidebar group.
    next.projects.append(hidden);
    workspace.publish(next);
    shell->select(MacSurface::project(hidden.id).id());
    EXPECT_EQ(shell->detailKind(), QStringLiteral("projectUnavailable"));
    shell->refreshProjects();
    // refreshProjects forces a project load.
    EXPECT_EQ(projects.journal.last(), QStringLiteral("load force"));
}

TEST_F(ShellFixture, RequestedSurfacesAreTakenOverAndCleared)
{
    signIn();
    // The setter emits, and the controller selects the surface and clears the request by writing
    // nullopt back.
    session.setRequestedSurface(MacSurface(MacSurface::Kind::activity));
    EXPECT_EQ(shell->selectionId(), QStringLiteral("activity"));
    EXPECT_EQ(session.requested, std::nullopt);
    EXPECT_TRUE(shell->accountHeader().isActivityHighlighted());
    // Requesting the selected surface again still clears the request.
    shell->requestActivity();
    EXPECT_EQ(session.requested, std::nullopt);
}

TEST_F(ShellFixture, TheDayBoundaryAndRefreshRequestsForceRefreshes)
{
    // Before sign-in the day boundary starts nothing.
    shell->handleDayBoundary();
    EXPECT_TRUE(workspace.journal.isEmpty());
    signIn();
    workspace.journal.clear();
    emit workspace.startOfTodayChanged();
    drainEvents();
    EXPECT_EQ(workspace.journal, QStringList({"refresh force"}));
    // The refresh token forces both a workspace refresh and a project load.
    emit session.refreshTokenChanged();
    drainEvents();
    EXPECT_EQ(workspace.journal.last(), QStringLiteral("refresh force"));
    EXPECT_EQ(projects.journal.last(), QStringLiteral("load force"));
}

TEST_F(ShellFixture, CollapsingIsRememberedPerUser)
{
    signIn();
    shell->toggleSection(QStringLiteral("s1"));
    EXPECT_EQ(memory.collapsedSections(me), QSet<QString>({"s1"}));
    // Collapsing s1 removes two rows, matching the two projects its group lists; expanding it
    // brings them back.
    EXPECT_EQ(shell->sidebar().count(), 15 + 2);
    EXPECT_TRUE(memory.collapsedSections(QUuid::createUuid()).isEmpty());
    shell->toggleSection(QStringLiteral("s1"));
    EXPECT_TRUE(memory.collapsedSections(me).isEmpty());
    EXPECT_EQ(shell->sidebar().count(), 15 + 4);
}

TEST_F(ShellFixture, MenuRequestsCountDownAndNeverReplaceAnOpenSheet)
{
    signIn();
    shell->sheetRequests().requestQuickAdd(roadMap.id);
    ASSERT_TRUE(shell->quickAddRequest());
    // Menu-made requests take negative ids counting down from -1. A request made while a composer
    // is open is ignored, so the project stays Road Map.
    EXPECT_EQ(shell->quickAddRequest()->id, -1);
    EXPECT_EQ(shell->quickAddRequest()->projectId, roadMap.id);
    shell->sheetRequests().requestQuickAdd(brand.id);
    EXPECT_EQ(shell->quickAddRequest()->projectId, roadMap.id);
    shell->closeQuickAdd();
    shell->sheetRequests().requestQuickAdd(brand.id);
    EXPECT_EQ(shell->quickAddRequest()->id, -2);
    EXPECT_FALSE(shell->quickAddRequest()->lockedPersonalProjectLabel);
    shell->closeQuickAdd();

    // A page's personal composer is fixed to its project under the page's label.
    shell->requestPersonalTaskQuickAdd(UuidText::upper(roadMap.id), QStringLiteral("Personal Tasks"));
    EXPECT_EQ(shell->quickAddRequest()->id, -3);
    EXPECT_EQ(shell->quickAddRequest()->projectId, roadMap.id);
    EXPECT_EQ(shell->quickAddRequest()->lockedPersonalProjectLabel, QStringLiteral("Personal Tasks"));
    shell->closeQuickAdd();

    // The quick-add command takes the session's project, else the selected one.
    shell->select(MacSurface::project(brand.id).id());
    // The session's token becomes the request id. With no session project set, the selected
    // project, Brand, is used.
    session.quickAdd = 4;
    emit session.quickAddTokenChanged();
    EXPECT_EQ(shell->quickAddRequest()->id, 4);
    EXPECT_EQ(shell->quickAddRequest()->projectId, brand.id);
    shell->closeQuickAdd();

    shell->sheetRequests().requestNewProject(QStringLiteral("s2"));
    EXPECT_EQ(shell->newProjectRequest()->id, -1);
    EXPECT_EQ(shell->newProjectRequest()->sectionId, QStringLiteral("s2"));
    // Losing the right to manage projects closes the sheet.
    projects.canManage = false;
    emit projects.canManageLocalProjectsChanged();
    EXPECT_FALSE(shell->newProjectRequest());
    session.newProject = 1;
    emit session.newProjectTokenChanged();
    EXPECT_FALSE(shell->newProjectRequest());
}

TEST_F(ShellFixture, ServicesTextsWaitForAFreeWindowAndTakeIdsFromTheTop)
{
    // Two prefills are queued before sign-in; only the first is taken once signed in.
    session.serviceQueue = {{QStringLiteral("One"), std::nullopt}, {QStringLiteral("Two"), QStringLiteral("notes")}};
    emit session.serviceQuickAddRevisionChanged();
    EXPECT_FALSE(shell->quickAddRequest()); // signed out: stays queued
    signIn();
    ASSERT_TRUE(shell->quickAddRequest());
    // Service requests count down from the presenter's first id, one per request.
    EXPECT_EQ(shell->quickAddRequest()->id, MacServiceQuickAddPresenter::firstId);
    EXPECT_EQ(shell->quickAddRequest()->prefill->title, QStringLiteral("One"));
    EXPECT_EQ(session.serviceQueue.size(), 1);

    // The next one waits for the composer and for the sidebar's alert.
    projects.failWith(QStringLiteral("Couldn't move the section."));
    shell->closeQuickAdd();
    drainEvents();
    EXPECT_FALSE(shell->quickAddRequest());
    shell->dismissSidebarError();
    drainEvents();
    ASSERT_TRUE(shell->quickAddRequest());
    EXPECT_EQ(shell->quickAddRequest()->id, MacServiceQuickAddPresenter::firstId - 1);
    // The second prefill carries notes but no project.
    EXPECT_EQ(shell->quickAddRequest()->projectId, std::nullopt);

    // An empty queue changes nothing.
    shell->closeQuickAdd();
    drainEvents();
    // The revision signal with an empty queue opens no composer.
    emit session.serviceQuickAddRevisionChanged();
    EXPECT_FALSE(shell->quickAddRequest());
}

TEST_F(ShellFixture, NamingSheetsCloseBeforeTheirWritesStart)
{
    signIn();
    shell->dialogs().beginAddSection();
    EXPECT_TRUE(shell->sectionSheet().isPresented());
    EXPECT_EQ(shell->sectionSheet().name(), QString());
    shell->sectionSheet().setName(QStringLiteral(" Launch "));
    // Confirming closes the sheet at once, and the write runs only after the drain. The name is
    // passed as typed, spaces included.
    shell->sectionSheet().confirm();
    EXPECT_FALSE(shell->sectionSheet().isPresented());
    EXPECT_FALSE(shell->dialogs().sectionNaming());
    drainEvents();
    EXPECT_EQ(projects.journal.last(), QStringLiteral("addSection  Launch "));

    shell->dialogs().beginRenameSection(projects.fakeSections[1]);
    EXPECT_EQ(shell->sectionSheet().title(), QStringLiteral("Rename section"));
    EXPECT_EQ(shell->sectionSheet().name(), QStringLiteral("Ops"));
    shell->sectionSheet().cancel();
    EXPECT_FALSE(shell->sectionSheet().isPresented());

    // The action travels as an int with an empty extra argument; renaming opens the sheet on the
    // project's current name.
    shell->triggerProjectMenuItem(MacSurface::project(roadMap.id).id(), QStringLiteral("s1"),
                                  int(MacSidebarMenuItem::Action::renameProject), QString());
    EXPECT_EQ(shell->projectRenameSheet().name(), QStringLiteral("Road Map"));
    shell->projectRenameSheet().setName(QStringLiteral("Roadmap"));
    shell->projectRenameSheet().confirm();
    drainEvents();
    EXPECT_EQ(projects.journal.last(), QStringLiteral("renameProject Road Map Roadmap"));
}

TEST_F(ShellFixture, DeletionsConfirmFirstAndForgetADeletedSection)
{
    signIn();
    // s1 is collapsed first so the test can see a deleted section dropped from the remembered set.
    shell->toggleSection(QStringLiteral("s1"));
    shell->triggerSectionMenuItem(QStringLiteral("s1"), int(MacSidebarMenuItem::Action::deleteSection));
    ASSERT_TRUE(shell->isSectionDeletionPresented());
    EXPECT_EQ(shell->sectionDeletionMessage(),
              QStringLiteral("This will delete the \"Design\" section for everyone in your organization. 1 project "
                             "will move to \"Ops\"."));
    shell->confirmSectionDeletion();
    EXPECT_FALSE(shell->isSectionDeletionPresented());
    drainEvents();
    EXPECT_TRUE(memory.collapsedSections(me).isEmpty());

    // With one section left there is nothing to confirm.
    shell->dialogs().confirmDeleteSection(QStringLiteral("s2"));
    EXPECT_FALSE(shell->isSectionDeletionPresented());

    shell->dialogs().confirmDeleteProject(brand);
    EXPECT_EQ(shell->projectDeletionTitle(), QStringLiteral("Delete \u201CBrand\u201D?"));
    // Dismissing the confirmation must not delete; only confirming does.
    shell->dismissProjectDeletion();
    drainEvents();
    EXPECT_FALSE(projects.journal.contains(QStringLiteral("deleteProject Brand")));
    shell->dialogs().confirmDeleteProject(brand);
    shell->confirmProjectDeletion();
    drainEvents();
    EXPECT_EQ(projects.journal.last(), QStringLiteral("deleteProject Brand"));
}

TEST_F(ShellFixture, AFailedSectionDeletionKeepsTheCollapsedSet)
{
    signIn();
    // The fake keeps s1 on failure, so the collapsed set must keep it too.
    projects.deletionSucceeds = false;
    shell->toggleSection(QStringLiteral("s1"));
    shell->dialogs().confirmDeleteSection(QStringLiteral("s1"));
    shell->confirmSectionDeletion();
    drainEvents();
    EXPECT_EQ(memory.collapsedSections(me), QSet<QString>({"s1"}));
}

TEST_F(ShellFixture, CopyLinkPutsTheProjectsAddressOnTheClipboard)
{
    signIn();
    shell->contextMenus().copyProjectLink(roadMap);
    // The link is the web-app base plus /project/ plus a slug of the name, with "Road Map" giving
    // road-map. For the second project the clipboard still holds the first link, so nothing was
    // copied.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("https://app.example/project/road-map"));
    shell->contextMenus().copyProjectLink(project("Проект"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("https://app.example/project/road-map"));
}

// --- Notification reveals ---

TEST_F(ShellFixture, ATaskActivationWaitsForTheWorkspaceThenReveals)
{
    signIn();
    const TaskItem item = task(roadMap, at("2025-03-01T10:00:00Z"));
    TaskStoreSnapshot loading;
    // An empty, not-ready snapshot makes the activation wait without a reveal.
    workspace.publish(loading);
    session.activate(activation([&](auto &a) { a.taskId = item.id; }));
    EXPECT_FALSE(session.taskReveal);

    TaskStoreSnapshot ready = workspace.snapshot;
    ready.isReady = true;
    ready.projects = {roadMap, brand};
    ready.activeTasks = StoreList<TaskItem>::fromList({item});
    // Once the task appears in a ready snapshot, it is revealed in its project and the window is
    // raised exactly once, with no acknowledge or release before it.
    workspace.publish(ready);
    ASSERT_TRUE(session.taskReveal);
    EXPECT_EQ(session.taskReveal->taskId, item.id);
    EXPECT_FALSE(session.taskReveal->isCompleted);
    EXPECT_EQ(shell->selectionId(), MacSurface::project(roadMap.id).id());
    EXPECT_EQ(session.journal, QStringList({"forward"}));

    // Leaving the surface releases it.
    shell->select(QStringLiteral("tasks"));
    EXPECT_FALSE(session.taskReveal);
    EXPECT_EQ(session.journal.last(), QStringLiteral("release"));
}

TEST_F(ShellFixture, ActivationsResolveByTheirTarget)
{
    signIn();
    // Calendar first, and only once calendar items are ready.
    CalendarItem item;
    item.id = QUuid::createUuid();
    // With both a calendar item and a task set, the calendar wins, but only once
    // calendarItemsReady is true.
    session.activate(activation([&](auto &a) {
        a.calendarItemId = item.id;
        a.taskId = QUuid::createUuid();
    }));
    EXPECT_FALSE(session.calendarReveal);
    TaskStoreSnapshot ready = workspace.snapshot;
    ready.calendarItemsReady = true;
    ready.calendarItems = {item};
    workspace.publish(ready);
    ASSERT_TRUE(session.calendarReveal);
    EXPECT_EQ(shell->selectionId(), QStringLiteral("teamCalendar"));

    // A task the snapshot lacks in a known project is looked for among the completed ones.
    const QUuid missingTask = QUuid::createUuid();
    // The task is missing from activeTasks but its project is known, so it is revealed as
    // completed without a lookup.
    session.activate(activation([&](auto &a) {
        a.taskId = missingTask;
        a.projectId = brand.id;
    }));
    ASSERT_TRUE(session.taskReveal);
    EXPECT_TRUE(session.taskReveal->isCompleted);

    // A project the workspace does not hold is acknowledged.
    session.activate(activation([&](auto &a) { a.projectId = QUuid::createUuid(); }));
    EXPECT_EQ(session.journal.last(), QStringLiteral("acknowledge"));
    EXPECT_FALSE(session.activation);

    // Another account's activation stays pending.
    MacNotificationActivation foreign = activation([&](auto &a) { a.projectId = brand.id; });
    // A different recipient makes the fake's claim fail, so nothing is claimed and the activation
    // stays queued.
    foreign.recipientUserId = QUuid::createUuid();
    session.activate(foreign);
    EXPECT_EQ(session.activation, foreign);
    EXPECT_FALSE(session.claimed);
}

TEST_F(ShellFixture, AnUnknownTaskIsFetchedOnceAndReleasedWhenTheFetchFails)
{
    signIn();
    // An unknown task with no project starts a lookup. Later publishes while that lookup waits do
    // not start another.
    session.activate(activation([&](auto &a) { a.taskId = QUuid::createUuid(); }));
    EXPECT_EQ(workspace.lookups, 1);
    workspace.publish(workspace.snapshot);
    workspace.publish(workspace.snapshot);
    EXPECT_EQ(workspace.lookups, 1);
    // A retry answer releases the activation.
    emit workspace.lookupAnswered(MacNotificationTaskResolution{MacNotificationTaskResolution::retry, {}});
    drainEvents();
    EXPECT_EQ(session.journal.last(), QStringLiteral("release"));

    // Found later: revealed in its project.
    const TaskItem item = task(roadMap, at("2025-03-01T10:00:00Z"));
    // The next publish after the release starts a second lookup.
    workspace.publish(workspace.snapshot);
    EXPECT_EQ(workspace.lookups, 2);
    // A found task is revealed in the project it names.
    emit workspace.lookupAnswered(MacNotificationTaskResolution::makeFound(item));
    drainEvents();
    ASSERT_TRUE(session.taskReveal);
    EXPECT_EQ(session.taskReveal->projectId, roadMap.id);
}

} // namespace

TEST_F(ShellFixture, PagesHearOfRenamedAndRegroupedSidebarSections)
{
    // Without signing in, one content change emits one picker-sections change carrying the new
    // label and project ids.
    QSignalSpy changes(shell.get(), &MacShellController::projectPickerSectionsChanged);
    projects.fakeSections[0].label = QStringLiteral("Product");
    projects.fakeSections[1].projectIds = {brand.id.toString()};
    emit projects.contentChanged();
    EXPECT_EQ(changes.count(), 1);
    const auto sections = shell->projectPickerSections();
    ASSERT_TRUE(sections.has_value());
    EXPECT_EQ(sections->at(0).label, QStringLiteral("Product"));
    EXPECT_EQ(sections->at(1).projectIds, QList<QString>{brand.id.toString()});
}
