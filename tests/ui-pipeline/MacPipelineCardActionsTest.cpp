/*
 * Drives MacPipelineView's card context menu and the window's Task menu against the pipeline board
 * fixture and the demo backend. Each test opens the board, creates a task (its card is looked up
 * in Theo's lane), builds the page as Maya, chooses an action, and polls with qWaitFor until the
 * board, the store or the backend shows the effect. A global test environment makes the GUI
 * application first, so clipboard calls work.
 */
#include "viewmodels-pipeline/PipelineBoardFixture.h"

#include "platform/foundation/UuidText.h"
#include "support/QtTestApp.h"
#include "ui/pipeline/MacPipelineView.h"
#include "ui/shell/MacTaskCommandTarget.h"
#include "viewmodels/tasks/TaskDetailViewModel.h"

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtTest/QSignalSpy>

using zelvor::testing::DemoBackend;
using namespace Qt::StringLiterals;

namespace {

// The clipboard needs a GUI application, made before any test makes a plain one.
class GuiApplicationEnvironment : public ::testing::Environment {
public:
    // ensureQtGuiApp runs once before any test, ahead of fixtures that might create a plain
    // application.
    void SetUp() override { ensureQtGuiApp(); }
};

// Registered during static initialisation; gtest owns the environment it is given, and the
// variable exists only for this call.
[[maybe_unused]] ::testing::Environment *const guiApplication =
    ::testing::AddGlobalTestEnvironment(new GuiApplicationEnvironment);

class PipelineCardActionsTest : public PipelineBoardFixture {
protected:
    // The card's menu in Theo's lane, once the page holds the card.
    MacTaskContextMenu menuOf(MacPipelineView &view, const TaskItem &task)
    {
        // Polls until the page holds the card. On a timeout the expectation fails and an empty
        // menu is returned, so the test fails on its later checks instead of reading a missing
        // value.
        std::optional<MacTaskContextMenu> menu;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                return (menu = view.cardMenu(UuidText::upper(DemoBackend::theo), UuidText::upper(task.id))).has_value();
            },
            timeoutMs));
        return menu.value_or(MacTaskContextMenu{});
    }

    // Fetches from the backend, not from the board, so the check sees what was actually written.
    TaskItem storedTask(const QUuid &id) { return zelvor::testing::run(TaskRepository(*client).fetchTask(id)); }
};

// "Copy Task Title" from a card's menu leaves exactly the title on the clipboard and says so.
TEST_F(PipelineCardActionsTest, CopyTitlePutsTheTitleOnTheClipboard)
{
    // The clipboard calls below need the application instance to be a QGuiApplication.
    ASSERT_TRUE(qobject_cast<QGuiApplication *>(QCoreApplication::instance()));
    openBoard();
    // The title mixes a dash, curly quotes and an emoji, so the copy must keep non-ASCII text
    // intact.
    const TaskItem task = createTask(u"copied — “quoted” 🚀 title"_s);
    MacPipelineView view({DemoBackend::maya, board, store, &directory, nullptr, nullptr});
    std::optional<MacTaskContextMenu> menu;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return (menu = view.cardMenu(UuidText::upper(DemoBackend::theo), UuidText::upper(task.id))).has_value();
        },
        timeoutMs));
    // Earlier text on the clipboard proves the action replaced it and did not just find the title
    // there.
    QGuiApplication::clipboard()->setText(u"something copied before"_s);

    menu->choose(u"copyTitle"_s, view.cardMenuActions());

    EXPECT_EQ(QGuiApplication::clipboard()->text(), task.title);
    EXPECT_EQ(view.status(), u"Task title copied"_s);
    EXPECT_FALSE(view.statusIsError());
}

// An expanded card's detail panel opens from the page's board: it finds the card's task, and its
// edits reach the board, the store and the backend, so the lanes show them at once.
TEST_F(PipelineCardActionsTest, TheBoardHostsTheDetailPanelOfACard)
{
    openBoard();
    const TaskItem task = createTask(u"with a panel"_s);
    MacPipelineView view({DemoBackend::maya, board, store, &directory, nullptr, nullptr});
    // The page's tasks model is also a TaskDetailHost, reached by a cross-cast; a null result
    // means it is not one.
    auto *host = dynamic_cast<TaskDetailHost *>(view.tasksModel());
    ASSERT_TRUE(host);
    ASSERT_TRUE(QTest::qWaitFor([&] { return host->taskWithId(task.id).has_value(); }, timeoutMs));
    // A fresh random id must find nothing, so the lookup does not return an arbitrary task.
    EXPECT_FALSE(host->taskWithId(QUuid::createUuid()));
    int followed = 0;
    QObject context;
    host->followTasks(&context, [&followed] { ++followed; });

    const std::unique_ptr<TaskDetailViewModel> panel = host->makeDetailViewModel(*host->taskWithId(task.id), {});
    // A fixed UTC noon keeps the due date the same in every time zone; fromQDateTime returns an
    // optional, dereferenced here.
    const Timestamp due = *Timestamp::fromQDateTime(QDateTime(QDate(2031, 5, 6), QTime(12, 0), QTimeZone::utc()));
    zelvor::testing::run(panel->setDueDate(due, std::nullopt));

    EXPECT_EQ(board->heldTask(task.id)->dueDate, due);
    EXPECT_GE(followed, 1) << "the panel hears that the board's tasks changed";
    const QList<TaskItem> held = store->activeTasksWithId(task.id, DemoBackend::maya);
    ASSERT_EQ(held.size(), 1);
    EXPECT_EQ(held.first().dueDate, due);
    EXPECT_EQ(zelvor::testing::run(TaskRepository(*client).fetchTask(task.id)).dueDate, due);
    // The edit must not push the board into its error state.
    EXPECT_NE(board->loadState().kind, TeamPipelineViewModel::LoadState::Kind::error);
}

// "Rename Task…" opens the card with its title editor; committing ends the rename, and a new
// title, trimmed, reaches the board, the store and the backend.
TEST_F(PipelineCardActionsTest, RenameFromTheMenuRenamesTheTaskEverywhere)
{
    openBoard();
    const TaskItem task = createTask(u"to rename"_s);
    MacPipelineView view({DemoBackend::maya, board, store, &directory, nullptr, nullptr});
    // The first rename commits the unchanged title, which must still end rename mode. The second
    // rename pads the new title with spaces to check that they are trimmed.
    menuOf(view, task).choose(u"rename"_s, view.cardMenuActions());
    const MacPipelineRowKey key{DemoBackend::theo, task.id};
    EXPECT_EQ(view.renamingRow(), key);
    // A single command task shows the card was expanded by the rename.
    ASSERT_EQ(view.commandTasks().size(), 1) << "the card is open while it is renamed";
    EXPECT_EQ(view.commandTasks().first().id, task.id);

    view.commitRename(UuidText::upper(task.id), task.title);
    EXPECT_FALSE(view.renamingRow());

    menuOf(view, task).choose(u"rename"_s, view.cardMenuActions());
    // The new title keeps the fixture's marker at its start, like the titles created by
    // createTask.
    const QString renamed = marker + u" renamed — ✓"_s;
    view.commitRename(UuidText::upper(task.id), u"  "_s + renamed + u" "_s);
    EXPECT_FALSE(view.renamingRow());
    // The board updates asynchronously, so the test waits before comparing.
    ASSERT_TRUE(QTest::qWaitFor([&] { return board->heldTask(task.id)->title == renamed; }, timeoutMs));
    EXPECT_EQ(store->activeTasksWithId(task.id, DemoBackend::maya).first().title, renamed);
    EXPECT_TRUE(QTest::qWaitFor([&] { return storedTask(task.id).title == renamed; }, timeoutMs));
}

// "Ping Assignees" tells the card's other assignees and says so in the status line.
TEST_F(PipelineCardActionsTest, PingFromTheMenuNotifiesTheAssignees)
{
    openBoard();
    const TaskItem task = createTask(u"to ping"_s);
    MacPipelineView view({DemoBackend::maya, board, store, &directory, nullptr, nullptr});
    // Maya pings; Theo is the only other assignee, so the status counts one person and the backend
    // holds exactly one notification for the task and Theo.
    menuOf(view, task).choose(u"ping"_s, view.cardMenuActions());

    ASSERT_TRUE(QTest::qWaitFor([&] { return !view.status().isEmpty(); }, timeoutMs));
    EXPECT_EQ(view.status(), u"Pinged 1 person"_s);
    EXPECT_FALSE(view.statusIsError());
    auto admin = DemoBackend::service();
    auto query = admin->from(u"notifications"_s);
    query.select().eq(u"task_id"_s, task.id).eq(u"user_id"_s, DemoBackend::theo);
    // 1u matches the unsigned size of the JSON array.
    EXPECT_EQ(zelvor::testing::run(admin->rest().execute(query)).body.toJson().size(), 1u);
}

// "Mark as Completed" on a card ranked in two pipelines completes the task and says that it left
// both of them.
TEST_F(PipelineCardActionsTest, CompleteFromTheMenuSaysWhichPipelinesTheTaskLeft)
{
    openBoard();
    const TaskItem task = createTask(u"to complete"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return board->heldTask(task.id).has_value(); }, timeoutMs));
    // Ranks the task in Theo's and Maya's pipelines, and waits for both placements before building
    // the page, so the completion reports two.
    for (const QUuid &person : {DemoBackend::theo, DemoBackend::maya})
        board->addToPipeline(task.id, person);
    ASSERT_TRUE(QTest::qWaitFor([&] { return board->placements(task.id).size() == 2; }, timeoutMs));
    MacPipelineView view({DemoBackend::maya, board, store, &directory, nullptr, nullptr});

    menuOf(view, task).choose(u"toggleComplete"_s, view.cardMenuActions());

    ASSERT_TRUE(QTest::qWaitFor([&] { return !view.status().isEmpty(); }, timeoutMs));
    EXPECT_EQ(view.status(), u"Completed \u201C"_s + task.title + u"\u201D, so it left all 2 pipelines it was in."_s);
    EXPECT_FALSE(view.statusIsError());
    // A missing isCompleted counts as not completed.
    EXPECT_TRUE(QTest::qWaitFor([&] { return storedTask(task.id).isCompleted.value_or(false); }, timeoutMs));
}

// "Delete" asks first: cancelling keeps the task; confirming removes it from the board, the store
// and the backend.
TEST_F(PipelineCardActionsTest, DeleteFromTheMenuAsksThenRemovesTheTask)
{
    openBoard();
    const TaskItem task = createTask(u"to delete"_s);
    MacPipelineView view({DemoBackend::maya, board, store, &directory, nullptr, nullptr});
    menuOf(view, task).choose(u"delete"_s, view.cardMenuActions());
    // Choosing delete only presents the confirmation; nothing is removed until confirmDelete.
    ASSERT_TRUE(view.isDeleteConfirmPresented());
    EXPECT_TRUE(view.deleteTitle().contains(task.title)) << view.deleteTitle().toStdString();

    view.cancelDelete();
    EXPECT_FALSE(view.isDeleteConfirmPresented());
    EXPECT_TRUE(board->heldTask(task.id));

    menuOf(view, task).choose(u"delete"_s, view.cardMenuActions());
    ASSERT_TRUE(view.isDeleteConfirmPresented());
    view.confirmDelete();
    EXPECT_FALSE(view.isDeleteConfirmPresented());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !board->heldTask(task.id); }, timeoutMs));
    EXPECT_TRUE(store->activeTasksWithId(task.id, DemoBackend::maya).isEmpty());
    // Once the task is gone the page offers no menu for its card.
    EXPECT_FALSE(view.cardMenu(UuidText::upper(DemoBackend::theo), UuidText::upper(task.id)));
    auto admin = DemoBackend::service();
    // Polls the backend until a select by the task's id returns an empty array.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            auto again = admin->from(u"tasks"_s);
            again.select().eq(u"id"_s, task.id);
            return zelvor::testing::run(admin->rest().execute(again)).body.toJson().empty();
        },
        timeoutMs));
}

// The window's Task menu acts on the expanded card as the card's own menu would, and offers no
// select mode; with no card expanded it acts on nothing.
TEST_F(PipelineCardActionsTest, TheTaskMenuActsOnTheExpandedCard)
{
    using Command = MacTaskCommandTarget::Command;
    openBoard();
    const TaskItem task = createTask(u"from the task menu"_s);
    MacPipelineView view({DemoBackend::maya, board, store, &directory, nullptr, nullptr});
    // Called only to wait until the card is on the page.
    menuOf(view, task);
    MacTaskCommandTarget &commands = view.commands();
    // Mimics the window menu: set a pending command, let the page perform it, and require the page
    // to clear it.
    const auto perform = [&](Command command) {
        commands.setPending(command);
        view.performPendingCommand();
        EXPECT_FALSE(commands.pending()) << "the page takes the command off the menu";
    };
    EXPECT_FALSE(commands.supportsSelectMode());
    EXPECT_EQ(commands.selectionCount(), 0);
    // With no card expanded, a delete request presents nothing.
    perform(Command::requestDelete);
    EXPECT_FALSE(view.isDeleteConfirmPresented()) << "no card is expanded";

    const MacPipelineRowKey key{DemoBackend::theo, task.id};
    // Ids go in as upper-case strings, the same form menuOf uses for card lookups.
    view.toggleCardExpansion(UuidText::upper(key.personId), UuidText::upper(key.taskId));
    EXPECT_EQ(commands.selectionCount(), 1);
    EXPECT_TRUE(commands.primaryIsExpanded());
    EXPECT_FALSE(commands.primaryIsPriority());

    perform(Command::togglePriority);
    EXPECT_TRUE(QTest::qWaitFor([&] { return board->heldTask(task.id)->isPriority.value_or(false); }, timeoutMs));
    EXPECT_TRUE(QTest::qWaitFor([&] { return commands.primaryIsPriority(); }, timeoutMs));
    perform(Command::requestDelete);
    EXPECT_TRUE(view.isDeleteConfirmPresented());
    view.cancelDelete();
    // Duplicate does not act on its own; it emits duplicateRequested exactly once.
    QSignalSpy duplicates(&view, &MacPipelineView::duplicateRequested);
    perform(Command::duplicate);
    EXPECT_EQ(duplicates.size(), 1);
    perform(Command::rename);
    EXPECT_EQ(view.renamingRow(), key);

    // Collapsing the card from the menu also ends the rename and empties the selection.
    perform(Command::toggleExpanded);
    EXPECT_FALSE(view.expansion().currentKey());
    EXPECT_FALSE(view.renamingRow()) << "collapsing from the menu ends the rename";
    EXPECT_EQ(commands.selectionCount(), 0);
}

} // namespace
