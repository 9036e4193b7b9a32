#include "viewmodels-pipeline/PipelineBoardFixture.h"

#include "platform/foundation/UuidText.h"
#include "ui/pipeline/MacPipelineView.h"
#include "viewmodels/tasks/TaskDetailViewModel.h"

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>

using zelvor::testing::DemoBackend;
using namespace Qt::StringLiterals;

namespace {

// The clipboard needs a GUI application, made before any test makes a plain one.
class GuiApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "ui_pipeline_backend_tests";
        static char *argv[] = {name, nullptr};
        if (!QCoreApplication::instance())
            new QGuiApplication(argc, argv);
    }
};

[[maybe_unused]] ::testing::Environment *const guiApplication =
    ::testing::AddGlobalTestEnvironment(new GuiApplicationEnvironment);

class PipelineCardActionsTest : public PipelineBoardFixture { };

// "Copy Task Title" from a card's menu leaves exactly the title on the clipboard and says so.
TEST_F(PipelineCardActionsTest, CopyTitlePutsTheTitleOnTheClipboard)
{
    ASSERT_TRUE(qobject_cast<QGuiApplication *>(QCoreApplication::instance()));
    openBoard();
    const TaskItem task = createTask(u"copied — “quoted” 🚀 title"_s);
    MacPipelineView view({DemoBackend::maya, board, store.get(), &directory, nullptr, nullptr});
    std::optional<MacTaskContextMenu> menu;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return (menu = view.cardMenu(UuidText::upper(DemoBackend::theo), UuidText::upper(task.id))).has_value();
        },
        timeoutMs));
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
    MacPipelineView view({DemoBackend::maya, board, store.get(), &directory, nullptr, nullptr});
    auto *host = dynamic_cast<TaskDetailHost *>(view.tasksModel());
    ASSERT_TRUE(host);
    ASSERT_TRUE(QTest::qWaitFor([&] { return host->taskWithId(task.id).has_value(); }, timeoutMs));
    EXPECT_FALSE(host->taskWithId(QUuid::createUuid()));
    int followed = 0;
    QObject context;
    host->followTasks(&context, [&followed] { ++followed; });

    const std::unique_ptr<TaskDetailViewModel> panel = host->makeDetailViewModel(*host->taskWithId(task.id), {});
    const Timestamp due = *Timestamp::fromQDateTime(QDateTime(QDate(2031, 5, 6), QTime(12, 0), QTimeZone::utc()));
    zelvor::testing::run(panel->setDueDate(due, std::nullopt));

    EXPECT_EQ(board->heldTask(task.id)->dueDate, due);
    EXPECT_GE(followed, 1) << "the panel hears that the board's tasks changed";
    const QList<TaskItem> held = store->activeTasksWithId(task.id, DemoBackend::maya);
    ASSERT_EQ(held.size(), 1);
    EXPECT_EQ(held.first().dueDate, due);
    EXPECT_EQ(zelvor::testing::run(TaskRepository(*client).fetchTask(task.id)).dueDate, due);
    EXPECT_NE(board->loadState().kind, TeamPipelineViewModel::LoadState::Kind::error);
}

} // namespace
