/*
 * Tests MacCommands over a MacSession with fake auth and activation routing. Commands that need a
 * signed-in user do nothing until auth says someone is signed in, and the surface command model
 * gives its rows shortcuts by position. A QAbstractItemModelTester watches the model throughout
 * and fails the test on any inconsistent change.
 */
#include "FakeSessionPlatform.h"

#include "app/MacCommands.h"
#include "app/MacSession.h"

#include <QtTest/QAbstractItemModelTester>

#include <gtest/gtest.h>

namespace {

class MacCommandsTest : public ::testing::Test {
protected:
    // Reads each row's surface id and shortcut text, in row order.
    QList<std::pair<QString, QString>> rows()
    {
        QList<std::pair<QString, QString>> shown;
        MacSurfaceCommandModel *model = commands.surfaceCommands();
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex index = model->index(row);
            shown.append({model->data(index, MacSurfaceCommandModel::SurfaceIdRole).toString(),
                          model->data(index, MacSurfaceCommandModel::ShortcutRole).toString()});
        }
        return shown;
    }

    FakeSessionAuth auth;
    FakeActivationRouting activations;
    MacSession session{auth, activations};
    QList<QUrl> opened;
    MacCommands commands{session, nullptr, QUrl(QStringLiteral("https://app.zelvor.example")),
                         [this](const QUrl &url) { opened.append(url); }};
    QAbstractItemModelTester tester{commands.surfaceCommands(), QAbstractItemModelTester::FailureReportingMode::Fatal};
};

TEST_F(MacCommandsTest, WorkspaceCommandsDoNothingWhileSignedOut)
{
    EXPECT_FALSE(commands.signedInCommandsEnabled());
    commands.newTask();
    commands.newProject();
    commands.refresh();
    commands.showSurface(QStringLiteral("overdue"));
    // All three tokens still at zero shows none of the commands reached the session.
    EXPECT_EQ(session.quickAddToken() + session.newProjectToken() + session.refreshToken(), 0);
    EXPECT_FALSE(session.requestedSurface());
    commands.openWebApplication();
    EXPECT_EQ(opened.size(), 1) << "the web link needs nobody signed in";

    auth.setState(AuthState::signedIn(QUuid::createUuid(), std::nullopt));
    EXPECT_TRUE(commands.signedInCommandsEnabled());
    // Presetting a project raises the quick-add token to 1; New Task then raises it to 2 and
    // clears the project.
    session.requestQuickAddInProject(QUuid::createUuid());
    commands.newTask();
    EXPECT_EQ(session.quickAddToken(), 2);
    EXPECT_FALSE(session.quickAddProjectId()) << "New Task has no preset project";
    commands.newProject();
    EXPECT_EQ(session.newProjectToken(), 1);
    commands.showSurface(QStringLiteral("overdue"));
    EXPECT_EQ(session.requestedSurface(), MacSurface(MacSurface::Kind::overdue));
}

TEST_F(MacCommandsTest, SurfaceShortcutsFollowPositions)
{
    QList<std::pair<QString, QString>> shown = rows();
    ASSERT_EQ(shown.size(), 15);
    // Shortcuts go Ctrl+1 to Ctrl+9 by row, so the second row is Ctrl+2 and the ninth Ctrl+9.
    EXPECT_EQ(shown.at(1), std::make_pair(QStringLiteral("checkIns"), QStringLiteral("Ctrl+2")));
    EXPECT_EQ(shown.at(8), std::make_pair(QStringLiteral("overdue"), QStringLiteral("Ctrl+9")));
    EXPECT_EQ(shown.at(9).second, QString()) << "only nine shortcuts";

    // Hiding check-ins removes their row, so every later surface moves up one place and takes the
    // next shortcut down.
    session.setCheckInsEnabled(false);
    shown = rows();
    EXPECT_EQ(shown.at(1), std::make_pair(QStringLiteral("tasks"), QStringLiteral("Ctrl+2")));
    EXPECT_EQ(shown.at(8), std::make_pair(QStringLiteral("teamCalendar"), QStringLiteral("Ctrl+9")));

    // With the "all" smart filter hidden and check-ins back, the list is one shorter at 14 rows,
    // and assigned sits third with Ctrl+3.
    session.setSmartFilterVisibility(QMap<QString, bool>{{QStringLiteral("all"), false}});
    session.setCheckInsEnabled(true);
    shown = rows();
    EXPECT_EQ(shown.size(), 14);
    EXPECT_EQ(shown.at(2), std::make_pair(QStringLiteral("assigned"), QStringLiteral("Ctrl+3")));
}

} // namespace
