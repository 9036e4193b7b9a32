/*
 * Presents the feed's timeline items as rows of a keyed list. setItems hands the whole list to the
 * keyed base and emits countChanged only when replaceRows reports true. data computes every role
 * on demand from the item, the actor and project lookups, and the calendar, so nothing derived is
 * stored per row. Because that text depends on the lookups, the model can redraw rows without
 * replacing them. It does this either for every row or only for the rows about given tasks.
 */
#include "viewmodels/activity/ActivityTimelineListModel.h"

#include "services/domain/ActivityActionIcon.h"
#include "services/domain/RelativeTimeFormatter.h"
#include "viewmodels/activity/ActivityRowPresentation.h"
#include "viewmodels/notifications/NotificationRowPresentation.h"

ActivityTimelineListModel::ActivityTimelineListModel(CalendarContext calendar,
                                                     std::shared_ptr<const RelativeTimeFormatter> relativeTime,
                                                     QObject *parent)
    : KeyedListModel(parent), m_calendar(std::move(calendar)), m_relativeTime(std::move(relativeTime))
{
}

void ActivityTimelineListModel::setItems(const QList<ActivityTimelineItem> &items)
{
    if (replaceRows(items))
        emit countChanged();
}

void ActivityTimelineListModel::lookupsChanged()
{
    announceAllChanged();
}

void ActivityTimelineListModel::lookupsChangedFor(const QSet<QUuid> &taskIds)
{
    // Scans every row. Each match gets its own one-row dataChanged with no role list, so all of
    // its roles are read again.
    for (int row = 0; row < rowCount(); ++row) {
        const ActivityEvent *event = rows()[row].event();
        // Only task events name a project through task links; project events, user events and
        // check-ins are left alone.
        if (event && event->targetType == ActivityEvent::TargetType::task && taskIds.contains(event->targetId))
            emit dataChanged(index(row), index(row));
    }
}

QVariant ActivityTimelineListModel::data(const QModelIndex &index, int role) const
{
    // When rowAt gives no item, every role reads as an invalid QVariant.
    const ActivityTimelineItem *item = rowAt(index);
    if (!item)
        return {};
    // Wrapping each lookup in a lambda means a role calls only the lookup it needs. An unset
    // lookup reads as none.
    const auto actor = [&] { return m_lookups.actor ? m_lookups.actor(item->userId()) : std::optional<Profile>(); };
    const auto project = [&] {
        // Check-ins never reach the project lookup and always read as having no project.
        return item->event() && m_lookups.project ? m_lookups.project(*item->event()) : std::optional<Project>();
    };
    switch (role) {
    case itemIdRole:
        return item->id();
    case sentenceRole:
        return ActivityRowPresentation::sentence(*item, actor());
    case isCheckInRole:
        return item->checkIn() != nullptr;
    case checkInMessageRole:
        return item->checkIn() ? item->checkIn()->message : QString();
    case hasActorRole:
        return actor().has_value();
    case actorNameRole: {
        // The actor roles give an empty string both for a missing actor and for a profile that
        // lacks the field.
        const std::optional<Profile> person = actor();
        return person ? person->name.value_or(QString()) : QString();
    }
    case actorEmailRole: {
        const std::optional<Profile> person = actor();
        return person ? person->email.value_or(QString()) : QString();
    }
    case actorAvatarRole: {
        const std::optional<Profile> person = actor();
        return person ? person->avatar.value_or(QString()) : QString();
    }
    case metaLabelRole:
        return ActivityRowPresentation::metaLabel(*item, project());
    case hasProjectRole:
        return project().has_value();
    case projectIconRole: {
        const std::optional<Project> owner = project();
        return owner ? owner->icon.value_or(QString()) : QString();
    }
    case hasTimeRole:
        return item->hasTime();
    case relativeTimeRole:
        // Uses calendar.now() at the moment of the read, so the text changes only when the row is
        // read again. The formatter is dereferenced unchecked, so the model must be built with
        // one.
        return item->hasTime()
            ? NotificationRowPresentation::relativeTime(item->date(), m_calendar.now(), *m_relativeTime)
            : QString();
    case timeTooltipRole:
        return item->hasTime() ? NotificationRowPresentation::timeTooltip(item->date(), m_calendar) : QString();
    case iconSymbolRole:
        // The symbol and the tint come from the same icon lookup, keyed by "check-in" or by the
        // event's stored action.
        return activityActionIcon(ActivityRowPresentation::iconKey(*item)).symbol;
    case iconTintRole:
        return activityActionIcon(ActivityRowPresentation::iconKey(*item)).tint;
    case iconKeyRole:
        return ActivityRowPresentation::iconKey(*item);
    default:
        return {};
    }
}

QHash<int, QByteArray> ActivityTimelineListModel::roleNames() const
{
    return {
        {itemIdRole, "itemId"},
        {sentenceRole, "sentence"},
        {isCheckInRole, "isCheckIn"},
        {checkInMessageRole, "checkInMessage"},
        {hasActorRole, "hasActor"},
        {actorNameRole, "actorName"},
        {actorEmailRole, "actorEmail"},
        {actorAvatarRole, "actorAvatar"},
        {metaLabelRole, "metaLabel"},
        {hasProjectRole, "hasProject"},
        {projectIconRole, "projectIcon"},
        {hasTimeRole, "hasTime"},
        {relativeTimeRole, "relativeTime"},
        {timeTooltipRole, "timeTooltip"},
        {iconSymbolRole, "iconSymbol"},
        {iconTintRole, "iconTint"},
        {iconKeyRole, "iconKey"},
    };
}

#include "moc_ActivityTimelineListModel.cpp"
