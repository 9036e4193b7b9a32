#include "viewmodels/notifications/NotificationListModel.h"

#include "services/domain/RelativeTimeFormatter.h"
#include "viewmodels/notifications/NotificationRowPresentation.h"

NotificationListModel::NotificationListModel(CalendarContext calendar,
                                             std::shared_ptr<const RelativeTimeFormatter> relativeTime, QObject *parent)
    : DividedListModel(parent), m_calendar(std::move(calendar)), m_relativeTime(std::move(relativeTime))
{
}

void NotificationListModel::setActorProvider(std::function<std::optional<Profile>(const AppNotification &)> provider)
{
    m_actor = std::move(provider);
}

void NotificationListModel::setRows(const QList<NotificationListRow> &rows)
{
    if (replaceRowsMarkingLast(rows, isLastRole))
        emit countChanged();
}

void NotificationListModel::setRow(int index, const NotificationListRow &row)
{
    placeRow(index, row);
}

void NotificationListModel::actorsChanged()
{
    announceAllChanged({hasActorRole, actorNameRole, actorEmailRole, actorAvatarRole});
}

QVariant NotificationListModel::data(const QModelIndex &index, int role) const
{
    const NotificationListRow *row = rowAt(index);
    if (!row)
        return {};
    const AppNotification &notification = row->notification;
    const auto actor = [&] { return m_actor ? m_actor(notification) : std::optional<Profile>(); };
    switch (role) {
    case notificationIdRole:
        return notification.id.toString(QUuid::WithoutBraces).toUpper();
    case messageRole:
        return notification.message;
    case isUnreadRole:
        return !notification.read;
    case hasTaskRole:
        return notification.taskId.has_value();
    case canOpenRole:
        return row->project.has_value();
    case openTooltipRole:
        return NotificationRowPresentation::openTooltip(row->project.has_value(), notification.taskId.has_value());
    case hasProjectRole:
        return row->project.has_value();
    case projectNameRole:
        return row->project ? row->project->name : QString();
    case projectIconRole:
        return row->project ? row->project->icon.value_or(QString()) : QString();
    case relativeTimeRole:
        return NotificationRowPresentation::relativeTime(notification.createdAt, m_calendar.now(), *m_relativeTime);
    case timeTooltipRole:
        return NotificationRowPresentation::timeTooltip(notification.createdAt, m_calendar);
    case hasActorRole:
        return actor().has_value();
    case actorNameRole: {
        const std::optional<Profile> sender = actor();
        return sender ? sender->name.value_or(QString()) : QString();
    }
    case actorEmailRole: {
        const std::optional<Profile> sender = actor();
        return sender ? sender->email.value_or(QString()) : QString();
    }
    case actorAvatarRole: {
        const std::optional<Profile> sender = actor();
        return sender ? sender->avatar.value_or(QString()) : QString();
    }
    case isLastRole:
        return index.row() == rowCount() - 1;
    default:
        return {};
    }
}

QHash<int, QByteArray> NotificationListModel::roleNames() const
{
    return {
        {notificationIdRole, "notificationId"},
        {messageRole, "message"},
        {isUnreadRole, "isUnread"},
        {hasTaskRole, "hasTask"},
        {canOpenRole, "canOpen"},
        {openTooltipRole, "openTooltip"},
        {hasProjectRole, "hasProject"},
        {projectNameRole, "projectName"},
        {projectIconRole, "projectIcon"},
        {relativeTimeRole, "relativeTime"},
        {timeTooltipRole, "timeTooltip"},
        {hasActorRole, "hasActor"},
        {actorNameRole, "actorName"},
        {actorEmailRole, "actorEmail"},
        {actorAvatarRole, "actorAvatar"},
        {isLastRole, "isLast"},
    };
}

#include "moc_NotificationListModel.cpp"
