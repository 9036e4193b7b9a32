#include "viewmodels-pipeline/PipelineBoardFixture.h"

#include "platform/foundation/UuidText.h"
#include "ui/pipeline/MacPipelineView.h"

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

} // namespace
