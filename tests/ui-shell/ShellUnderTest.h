#pragma once

#include "FakeShellSession.h"
#include "FakeShellWorkspace.h"
#include "FakeSidebarProjects.h"
#include "ShellFixtures.h"

#include "platform/settings/UserDefaults.h"
#include "ui/shell/MacShellController.h"
#include "ui/shell/MacSidebarMemory.h"

#include <QtCore/QTemporaryDir>

#include <memory>

// A real shell controller over a session, a ready workspace and sidebar projects held in memory,
// with its sidebar memory in a folder of its own: what the views that take the shell bind to in
// Qt Quick tests. GUI thread.
class ShellUnderTest {
public:
    ShellUnderTest()
    {
        workspace.snapshot.isReady = true;
        controller = std::make_unique<MacShellController>(
            MacShellController::Parts{session, workspace, projects, memory, QStringLiteral("https://app.example")});
    }

    QTemporaryDir folder;
    zelvor::settings::UserDefaults defaults{folder.filePath(QStringLiteral("defaults.conf"))};
    MacSidebarMemory memory{defaults};
    FakeShellSession session;
    FakeShellWorkspace workspace{shell_fixtures::calendarAt(shell_fixtures::at("2025-03-12T09:00:00Z"))};
    FakeSidebarProjects projects;
    std::unique_ptr<MacShellController> controller;
};
