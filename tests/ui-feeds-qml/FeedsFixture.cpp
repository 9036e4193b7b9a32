/*
 * Builds the feeds QML tests' workspace: a store made ready for one fixed viewer, then filled by
 * hand through the test peer with one project and four open tasks, plus the shell and the window
 * session that the tests drive. The three factory methods give each engine a notifications page, a
 * bell and a search panel, with models over that store. All of them share one manual timer source
 * through environment(). fillNotifications lays out each test's notifications, reset clears the
 * last reveal, and revealedTaskTitle turns the shell session's reveal back into a task title.
 */
#include "FeedsFixture.h"

#include "support/MacDataStoreTestPeer.h"

#include "platform/foundation/UuidText.h"
#include "store/TaskListOrder.h"
#include "viewmodels/notifications/NotificationsViewModelFactory.h"
#include "viewmodels/search/MacSearchModel.h"

namespace {

// This one id serves as the store's current user, the shell's user, the models' current user and
// the owner of every notification.
const QUuid viewer{QStringLiteral("10000000-0000-4000-8000-000000000001")};

} // namespace

FeedsFixture::FeedsFixture() : m_timers(std::make_shared<zelvor::async::ManualTimerSource>())
{
    MacDataStoreServices services;
    services.currentUserId = [] { return std::optional<QUuid>(viewer); };
    m_store = std::make_unique<MacDataStore>(std::move(services));
    // The store is made ready for the viewer before its state is written below.
    MacDataStoreTestPeer::makeReady(*m_store, viewer);

    Project website;
    website.id = QUuid::createUuid();
    website.name = QStringLiteral("Website");
    website.memberIds = QList<QUuid>{viewer};
    // Two titles spell "Cafe" with and without the accent.
    const QStringList titles = {QStringLiteral("Café menu"), QStringLiteral("Cafe signage"),
                                QStringLiteral("Budget review"), QStringLiteral("Launch plan")};
    for (qsizetype i = 0; i < titles.size(); ++i) {
        TaskItem task;
        task.id = QUuid::createUuid();
        task.title = titles[i];
        task.projectId = website.id;
        // The newest first in the search results: the order the titles are listed in.
        task.createdAt = Timestamp::fromSeconds(1'700'000'000 - i * 60);
        task.isCompleted = false;
        m_tasks.append(task);
    }
    MacWorkspaceState &state = MacDataStoreTestPeer::state(*m_store);
    state.projects = {website};
    // The active tasks are kept in the order TaskListOrder::openTask gives.
    state.activeTasks = StoreList<TaskItem>::fromList(m_tasks, &TaskListOrder::openTask);
    state.feedsReady = true;
    // Forwards the session's pendingRevealChanged signal as revealChanged, which is the NOTIFY
    // signal of revealedTaskTitle.
    connect(&m_shell.session, &MacShellSession::pendingRevealChanged, this, &FeedsFixture::revealChanged);
    m_shell.controller->setUserId(viewer);
    // The application session is built last, over the fake auth and activation routing, and is
    // told about the fixture's main window.
    m_appSession = std::make_unique<MacSession>(m_auth, m_activations);
    m_appSession->registerMainWindow(&m_window);
}

FeedsFixture::~FeedsFixture() = default;

QString FeedsFixture::userId() const
{
    return UuidText::upper(viewer);
}

QString FeedsFixture::revealedTaskTitle() const
{
    // Returns empty when nothing is revealed, or when the revealed id matches none of the
    // fixture's tasks.
    if (!m_shell.session.taskReveal)
        return {};
    for (const TaskItem &task : m_tasks) {
        if (task.id == m_shell.session.taskReveal->taskId)
            return task.title;
    }
    return {};
}

void FeedsFixture::fillNotifications(int unread, int read)
{
    QList<AppNotification> notifications;
    const int total = unread + read;
    // Notification i is about task i modulo the four tasks, and is 600 s older than notification
    // i-1. The first `unread` entries are unread and the rest are read. For example, (2, 1) gives
    // two unread notifications followed by one read one, which is the oldest.
    for (int i = 0; i < total; ++i) {
        AppNotification notification;
        notification.id = QUuid::createUuid();
        notification.userId = viewer;
        const TaskItem &task = m_tasks[i % m_tasks.size()];
        notification.message = QStringLiteral("Update %1 on %2").arg(i + 1).arg(task.title);
        notification.taskId = task.id;
        notification.projectId = task.projectId;
        notification.read = i >= unread;
        notification.createdAt = Timestamp::fromSeconds(1'700'000'000 - i * 600);
        notifications.append(notification);
    }
    MacDataStoreTestPeer::state(*m_store).notifications = notifications;
    // The list is written straight into the state, so the store's revision is bumped afterwards.
    MacDataStoreTestPeer::bumpRevision(*m_store);
}

void FeedsFixture::reset()
{
    // Clears both the reveal and the pending request, then emits so that revealedTaskTitle is read
    // again.
    m_shell.session.taskReveal.reset();
    m_shell.session.requested.reset();
    emit revealChanged();
}

void FeedsFixture::presentSearch()
{
    // Toggles only when search is not already presented, so repeated calls leave it open.
    if (!m_appSession->isSearchPresented())
        m_appSession->toggleSearch();
}

TaskPageEnvironment FeedsFixture::environment() const
{
    TaskPageEnvironment environment;
    environment.timers = m_timers;
    // Each model gets the shared manual timers and a current user that is always the viewer.
    environment.currentUserId = [] { return std::optional<QUuid>(viewer); };
    return environment;
}

MacNotificationsPage::Parts FeedsFixture::notificationsPageParts(const QUuid &user)
{
    MacNotificationsPage::Parts parts;
    parts.userId = user;
    // Each call builds a new model for the given user over the same store and session.
    parts.model = NotificationsViewModelFactory::make(*m_store, user, environment());
    parts.store = m_store.get();
    parts.session = &m_shell.session;
    return parts;
}

MacNotificationsBell::Parts FeedsFixture::notificationsBellParts(const QUuid &user)
{
    MacNotificationsBell::Parts parts;
    parts.model = NotificationsViewModelFactory::make(*m_store, user, environment());
    parts.store = m_store.get();
    parts.session = &m_shell.session;
    return parts;
}

MacSearchPanel::Parts FeedsFixture::searchPanelParts(const QUuid &user)
{
    MacSearchPanel::Parts parts;
    parts.model = std::make_unique<MacSearchModel>(user, m_store->makeTaskStoreSource(user), environment());
    parts.store = m_store.get();
    parts.session = &m_shell.session;
    return parts;
}
