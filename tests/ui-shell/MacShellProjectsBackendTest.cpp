#include "FakeShellSession.h"
#include "FakeShellWorkspace.h"
#include "ShellFixtures.h"
#include "viewmodels-projects/ProjectsListFixture.h"

#include "app/MacProjectsSidebarBridge.h"
#include "platform/async/WorkHold.h"
#include "platform/foundation/UuidText.h"
#include "platform/settings/UserDefaults.h"
#include "ui/shell/MacNameSheetState.h"
#include "ui/shell/MacShellController.h"
#include "ui/shell/MacSidebarMemory.h"
#include "ui/shell/MacSidebarMenuItem.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>

// The shell over the sidebar's real project list in an organisation of its own: a rename chosen
// from a project's context menu and confirmed in the name sheet reaches the backend for a
// manager and is refused for a member.
namespace {

using zelvor::testing::run;

class ShellProjectsTest : public ProjectsListTest {
protected:
    void TearDown() override
    {
        sql(QStringLiteral("delete from public.projects where organization_name = '%1' and name like 'Shell %%'")
                .arg(organization().organization));
    }

    static QString storedName(const QUuid &id)
    {
        return sql(QStringLiteral("select name from public.projects where id = '%1'").arg(UuidText::lower(id)));
    }

    // Renames through the project's menu and the sheet, then waits for the write to settle.
    static void renameFromTheSidebar(MacShellController &shell, const QUuid &projectId, const QString &name)
    {
        const QString surfaceId = MacSurface::project(projectId).id();
        shell.triggerProjectMenuItem(surfaceId, QStringLiteral("local-flat"),
                                     int(MacSidebarMenuItem::Action::renameProject), QString());
        ASSERT_TRUE(shell.projectRenameSheet().isPresented());
        shell.projectRenameSheet().setName(name);
        shell.projectRenameSheet().confirm();
        EXPECT_FALSE(shell.projectRenameSheet().isPresented());
    }

    struct Shell {
        Shell(ProjectsListPerson &person)
            : list(person.makeList()), projects(*list, *person.store, networkHold),
              shell(MacShellController::Parts{session, workspace, projects, memory, QStringLiteral("https://app.test")})
        {
            shell.setUserId(person.id);
        }

        QTemporaryDir folder;
        zelvor::settings::UserDefaults defaults{folder.filePath(QStringLiteral("defaults.conf"))};
        MacSidebarMemory memory{defaults};
        FakeShellSession session;
        FakeShellWorkspace workspace{shell_fixtures::calendarAt(shell_fixtures::at("2025-03-12T09:00:00Z"))};
        std::unique_ptr<ProjectsViewModel> list;
        zelvor::async::WorkHold networkHold;
        MacProjectsSidebarBridge projects;
        MacShellController shell;
    };
};

TEST_F(ShellProjectsTest, AManagerRenamesAProjectFromItsMenuAndAMemberCannot)
{
    const QUuid renamed = insertProject(QStringLiteral("Shell Rename"));
    Shell managerShell(manager());
    renameFromTheSidebar(managerShell.shell, renamed, QStringLiteral("Shell Renamed"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return storedName(renamed) == QStringLiteral("Shell Renamed"); }, 20000));

    sql(QStringLiteral("update public.projects set member_ids = array['%1', '%2']::uuid[] where id = '%3'")
            .arg(organization().manager.id, organization().ana.id, UuidText::lower(renamed)));
    Shell memberShell(member());
    renameFromTheSidebar(memberShell.shell, renamed, QStringLiteral("Shell Taken"));
    QTest::qWait(500);
    EXPECT_EQ(storedName(renamed), QStringLiteral("Shell Renamed"));
}

// While the launch holds network work back for its first frame, the sidebar's list sends nothing
// (a load marks the list loading before its first request); the release lets it load, and a
// sign-out meanwhile leaves it unloaded.
TEST_F(ShellProjectsTest, TheSidebarListLoadsOnlyOnceNetworkWorkIsReleased)
{
    const QUuid listed = insertProject(QStringLiteral("Shell Held"));
    ProjectsListPerson &person = manager();
    for (const bool signsOut : {false, true}) {
        SCOPED_TRACE(signsOut ? "signed out meanwhile" : "released");
        ProjectsViewModel list(person.environment());
        zelvor::async::WorkHold networkHold;
        networkHold.hold();
        MacProjectsSidebarBridge projects(list, *person.store, networkHold);
        projects.attach(person.id);
        QCoro::Task<> load = projects.loadIfNeeded();
        EXPECT_TRUE(list.loadState().is(TaskViewLoadState::Kind::idle));
        if (signsOut)
            projects.reset();
        networkHold.release();
        run(std::move(load));
        if (signsOut) {
            EXPECT_TRUE(list.loadState().is(TaskViewLoadState::Kind::idle));
            EXPECT_TRUE(list.groups().isEmpty());
        } else {
            EXPECT_TRUE(list.loadState().is(TaskViewLoadState::Kind::loaded)) << list.loadState().message.toStdString();
            EXPECT_TRUE(list.projectWithId(listed).has_value());
        }
    }
}

} // namespace
