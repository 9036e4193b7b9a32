#pragma once

#include "app/FakeSessionPlatform.h"
#include "app/MacCommands.h"
#include "app/MacSession.h"
#include "app/MacTaskCommandItems.h"
#include "app/QuickMainWindow.h"
#include "ui/shell/MacTaskCommandTarget.h"

#include <QtCore/QObject>
#include <QtQuick/QQuickWindow>

#include <memory>

// The application's menu bar as its tests drive it: the real commands and Task menu over a
// session whose sign-in the test sets, a task page's target that records the commands it gets,
// and the main window over the test's own window. GUI thread.
class MenuBarFixture : public QObject {
    Q_OBJECT
    Q_PROPERTY(MacCommands *commands READ commands CONSTANT)
    Q_PROPERTY(MacTaskCommandItems *taskItems READ taskItems CONSTANT)
    Q_PROPERTY(MacSession *session READ session CONSTANT)

public:
    MenuBarFixture();

    MacCommands *commands() { return &m_commands; }
    MacTaskCommandItems *taskItems() { return &m_taskItems; }
    MacSession *session() { return &m_session; }

    // Signed in or out, with a page that has one selected task holding the Task menu, and no
    // command handed to it yet.
    Q_INVOKABLE void reset(bool signedIn);
    // The command the page was last handed ("toggleComplete"), empty when none.
    Q_INVOKABLE QString pendingCommand() const;
    // The main window over the test's window, as the window host makes it.
    Q_INVOKABLE QObject *mainWindowFor(QQuickWindow *window);

private:
    FakeSessionAuth m_auth;
    FakeActivationRouting m_activations;
    MacSession m_session{m_auth, m_activations};
    MacCommands m_commands{m_session, nullptr, QUrl(QStringLiteral("https://app.example.com")), [](const QUrl &) {}};
    MacTaskCommandItems m_taskItems{m_session};
    MacTaskCommandTarget m_page;
    std::unique_ptr<QuickMainWindow> m_mainWindow;
};
