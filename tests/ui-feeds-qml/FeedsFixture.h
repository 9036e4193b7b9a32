#pragma once

#include "app/FakeSessionPlatform.h"
#include "ui-shell/ShellUnderTest.h"

#include "app/MacSession.h"
#include "platform/async/ManualTimerSource.h"
#include "store/MacDataStore.h"
#include "ui/notifications/NotificationPageFactory.h"
#include "ui/search/SearchPanelFactory.h"

#include <QtCore/QObject>
#include <QtCore/QString>

#include <memory>

// The workspace the bell and the search panel are opened on in these tests: a ready store laid
// out by hand with projects, tasks and notifications, and the window's shell over a session that
// records what they ask the window to reveal. The search model's timers move only when a test
// moves them, so the server leg never runs. Hands both pages' parts to each engine as the
// application does. GUI thread.
class FeedsFixture : public QObject, public NotificationPageFactory, public SearchPanelFactory {
    Q_OBJECT
    Q_PROPERTY(QString userId READ userId CONSTANT)
    // The window's shell, signed in as the viewer: the bell and the search panel follow its user.
    Q_PROPERTY(MacShellController *shell READ shell CONSTANT)
    // The window's session, which presents and dismisses search.
    Q_PROPERTY(MacSession *session READ session CONSTANT)
    Q_PROPERTY(QString revealedTaskTitle READ revealedTaskTitle NOTIFY revealChanged)

public:
    FeedsFixture();
    ~FeedsFixture() override;

    QString userId() const;
    MacShellController *shell() const { return m_shell.controller.get(); }
    MacSession *session() const { return m_appSession.get(); }
    QString revealedTaskTitle() const;
    // Lays out `unread` unread and `read` read notifications about the workspace's tasks, the
    // newest first and the read ones oldest.
    Q_INVOKABLE void fillNotifications(int unread, int read);
    // Forgets what the last test revealed.
    Q_INVOKABLE void reset();
    // Presents search, as Ctrl+K does in the window.
    Q_INVOKABLE void presentSearch();

    MacNotificationsPage::Parts notificationsPageParts(const QUuid &user) override;
    MacNotificationsBell::Parts notificationsBellParts(const QUuid &user) override;
    MacSearchPanel::Parts searchPanelParts(const QUuid &user) override;

signals:
    void revealChanged();

private:
    TaskPageEnvironment environment() const;

    std::shared_ptr<zelvor::async::ManualTimerSource> m_timers;
    std::unique_ptr<MacDataStore> m_store;
    QList<TaskItem> m_tasks;
    ShellUnderTest m_shell;
    FakeSessionAuth m_auth;
    FakeActivationRouting m_activations;
    FakeMainWindow m_window;
    std::unique_ptr<MacSession> m_appSession;
};
