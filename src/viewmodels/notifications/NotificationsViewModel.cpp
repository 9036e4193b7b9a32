#include "viewmodels/notifications/NotificationsViewModel.h"

#include "platform/async/SystemTimerSource.h"
#include "platform/async/Throttler.h"
#include "services/directory/DirectoryStore.h"
#include "services/domain/CancellationRules.h"
#include "services/domain/UserFacingMessage.h"

#include <QtCore/QPointer>

#include <algorithm>

NotificationsViewModel::NotificationsViewModel(TaskPageEnvironment environment, QObject *parent)
    : QObject(parent), m_environment(std::move(environment)),
      m_rows(new NotificationListModel(m_environment.calendar, m_environment.relativeTimeFormatter(), this)),
      m_directoryThrottle(m_environment.timers
                              ? new zelvor::async::Throttler(directoryThrottle, m_environment.timers, this)
                              : new zelvor::async::Throttler(directoryThrottle, this))
{
    m_rows->setActorProvider([this](const AppNotification &notification) { return actorProfile(notification); });
    if (m_environment.directory)
        connect(m_environment.directory, &DirectoryStore::changed, m_directoryThrottle,
                &zelvor::async::Throttler::submit);
    connect(m_directoryThrottle, &zelvor::async::Throttler::fired, this, [this] {
        m_rows->actorsChanged();
        emit directoryChanged();
    });
}

NotificationsViewModel::~NotificationsViewModel() = default;

std::optional<Project> NotificationsViewModel::project(const AppNotification &notification) const
{
    if (notification.projectId)
        return m_projectsById.contains(*notification.projectId) ? std::optional(m_projectsById[*notification.projectId])
                                                                : std::nullopt;
    if (notification.taskId) {
        const auto link = m_links.projectIdByTask().constFind(*notification.taskId);
        if (link != m_links.projectIdByTask().cend() && m_projectsById.contains(*link))
            return m_projectsById[*link];
    }
    return std::nullopt;
}

std::optional<Profile> NotificationsViewModel::actorProfile(const AppNotification &notification) const
{
    if (!notification.actorId || !m_environment.directory)
        return std::nullopt;
    const QHash<QUuid, Profile> &profiles = m_environment.directory->profilesById();
    const auto found = profiles.constFind(*notification.actorId);
    return found == profiles.cend() ? std::nullopt : std::optional(*found);
}

std::optional<AppNotification> NotificationsViewModel::notificationWithId(const QUuid &id) const
{
    for (const AppNotification &notification : m_notifications) {
        if (notification.id == id)
            return notification;
    }
    return std::nullopt;
}

void NotificationsViewModel::hydrate()
{
    if (!m_source)
        return;
    const TaskStoreSnapshot snapshot = m_source->snapshot();
    if (!snapshot.isReady) {
        if (snapshot.failure)
            setLoadState(LoadState::error(*snapshot.failure));
        return;
    }
    if (!snapshot.feedsReady)
        return;
    const QSet<QUuid> relinked = m_links.follow(snapshot);
    applyLoaded(snapshot.notifications, snapshot.projects, relinked);
    setLoadState(LoadState::loaded());
    if (snapshot.failure)
        setLoadState(LoadState::error(*snapshot.failure));
}

void NotificationsViewModel::applyLoaded(QList<AppNotification> notifications, const QList<Project> &projects,
                                         const QSet<QUuid> &relinked)
{
    const bool projectsChanged = projects != m_projects;
    if (projectsChanged) {
        m_projects = projects;
        m_projectsById.clear();
        m_projectsById.reserve(projects.size());
        for (const Project &project : projects)
            m_projectsById.insert(project.id, project);
    }
    const bool rowsRelinked = !relinked.isEmpty()
        && std::any_of(m_notifications.cbegin(), m_notifications.cend(),
                       [&](const auto &n) { return !n.projectId && n.taskId && relinked.contains(*n.taskId); });
    if (!projectsChanged && !rowsRelinked) {
        if (notifications == m_notifications)
            return;
        const bool sameOrder = notifications.size() == m_notifications.size()
            && std::equal(notifications.cbegin(), notifications.cend(), m_notifications.cbegin(),
                          [](const auto &a, const auto &b) { return a.id == b.id; });
        if (sameOrder) {
            replaceChanged(std::move(notifications));
            return;
        }
    }
    m_notifications = std::move(notifications);
    const int unread = static_cast<int>(
        std::count_if(m_notifications.cbegin(), m_notifications.cend(), [](const auto &n) { return !n.read; }));
    publishRows();
    emit notificationsChanged();
    if (unread != m_unreadCount) {
        m_unreadCount = unread;
        emit unreadCountChanged();
    }
}

void NotificationsViewModel::replaceChanged(QList<AppNotification> notifications)
{
    QList<qsizetype> changed;
    int unreadChange = 0;
    for (qsizetype i = 0; i < notifications.size(); ++i) {
        const AppNotification &before = m_notifications.at(i);
        const AppNotification &after = notifications.at(i);
        if (after == before)
            continue;
        changed.append(i);
        unreadChange += (after.read ? 0 : 1) - (before.read ? 0 : 1);
    }
    m_notifications = std::move(notifications);
    for (qsizetype i : std::as_const(changed))
        publishRow(i);
    emit notificationsChanged();
    if (unreadChange != 0) {
        m_unreadCount += unreadChange;
        emit unreadCountChanged();
    }
}

QSet<QUuid> NotificationsViewModel::setRead(const QSet<QUuid> &ids, bool read)
{
    QSet<QUuid> changed;
    for (qsizetype i = 0; i < m_notifications.size(); ++i) {
        if (m_notifications.at(i).read == read || !ids.contains(m_notifications.at(i).id))
            continue;
        m_notifications[i].read = read;
        changed.insert(m_notifications.at(i).id);
        publishRow(i);
    }
    if (changed.isEmpty())
        return changed;
    m_unreadCount += read ? -static_cast<int>(changed.size()) : static_cast<int>(changed.size());
    emit notificationsChanged();
    emit unreadCountChanged();
    return changed;
}

void NotificationsViewModel::publishRows()
{
    QList<NotificationListRow> rows;
    rows.reserve(m_notifications.size());
    for (const AppNotification &notification : std::as_const(m_notifications))
        rows.append({notification, project(notification)});
    m_rows->setRows(rows);
}

void NotificationsViewModel::publishRow(qsizetype index)
{
    const AppNotification &notification = m_notifications.at(index);
    m_rows->setRow(static_cast<int>(index), {notification, project(notification)});
}

void NotificationsViewModel::pushToStore() const
{
    if (notificationStore)
        notificationStore->apply(m_notifications);
}

void NotificationsViewModel::setLoadState(LoadState state)
{
    if (m_loadState == state)
        return;
    m_loadState = std::move(state);
    emit loadStateChanged();
}

QCoro::Task<> NotificationsViewModel::load(bool force)
{
    QPointer<NotificationsViewModel> self(this);
    if (!m_source)
        co_return;
    if (m_loadState.is(LoadState::Kind::idle))
        setLoadState(LoadState::loading());
    // The store outlives the page; its refresh runs to its end even when the page goes.
    const TaskStoreSource source = *m_source;
    co_await source.refresh(force);
    if (!self)
        co_return;
    hydrate();
    if (m_loadState.is(LoadState::Kind::loading) && m_source && m_source->snapshot().feedsReady)
        setLoadState(LoadState::loaded());
}

QCoro::Task<> NotificationsViewModel::loadIfNeeded()
{
    if (m_loadState.is(LoadState::Kind::loading) || m_loadState.is(LoadState::Kind::loaded))
        co_return;
    co_await load(false);
}

QCoro::Task<> NotificationsViewModel::markRead(QUuid notificationId, bool read)
{
    const std::optional<AppNotification> listed = notificationWithId(notificationId);
    if (!listed || listed->read == read)
        co_return;
    const QSet<QUuid> changed = setRead({notificationId}, read);
    pushToStore();
    QPointer<NotificationsViewModel> self(this);
    NotificationRepository repository(*m_environment.client);
    std::exception_ptr failure;
    try {
        // Fails unless exactly this row changed, so a mark the backend did not store never shows
        // as done.
        co_await repository.setRead(notificationId, read);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure && self)
        undoRefusedMark(changed, read, failure);
}

QCoro::Task<> NotificationsViewModel::markAllRead()
{
    const std::optional<QUuid> userId = m_environment.currentUserId();
    if (!userId)
        co_return;
    QSet<QUuid> everyId;
    for (const AppNotification &notification : m_notifications)
        everyId.insert(notification.id);
    const QSet<QUuid> changed = setRead(everyId, true);
    pushToStore();
    QPointer<NotificationsViewModel> self(this);
    NotificationRepository repository(*m_environment.client);
    std::exception_ptr failure;
    try {
        co_await repository.markAllRead(*userId);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure && self)
        undoRefusedMark(changed, true, failure);
}

void NotificationsViewModel::undoRefusedMark(const QSet<QUuid> &changed, bool requested,
                                             const std::exception_ptr &failure)
{
    // Only what this mark changed goes back, on the list as it is now: notifications that
    // arrived and marks that succeeded meanwhile are not this mark's to undo.
    setRead(changed, !requested);
    pushToStore();
    if (const std::optional<QString> message = userFacingMessage(failure))
        setLoadState(LoadState::error(*message));
}

#include "moc_NotificationsViewModel.cpp"
