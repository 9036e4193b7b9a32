#include "store/MacStoreLocalWrites.h"

#include "store/MacDataStore.h"

#include <QtCore/QCollator>
#include <QtCore/QDateTime>

#include <limits>

namespace {

bool isReadyOwner(const MacDataStore &store, const QUuid &user)
{
    return store.phase().is(MacDataStore::Phase::ready) && !store.authorizationInvalidated && store.ownerId == user;
}

void noteChange(MacDataStore &store)
{
    store.bumpRevision();
    if (store.hooks().scheduleCacheSave)
        store.hooks().scheduleCacheSave(store);
}

} // namespace

void MacStoreLocalWrites::installInto(MacDataStoreSyncHooks &hooks)
{
    hooks.applyCalendarItem = [](MacDataStore &store, const CalendarItem &item, QUuid user) {
        applyCalendarItem(store, item, user);
    };
    hooks.applyComment = [](MacDataStore &store, const Comment &comment, QUuid user) { applyComment(store, comment, user); };
    hooks.applyTrackerStep = [](MacDataStore &store, const TrackerStep &step, QUuid user) { applyTrackerStep(store, step, user); };
    hooks.removeTrackerStep = [](MacDataStore &store, QUuid stepId, QUuid user) { removeTrackerStep(store, stepId, user); };
    hooks.applyCycleTracker = [](MacDataStore &store, const CycleTracker &tracker, QUuid user) {
        applyCycleTracker(store, tracker, user);
    };
    hooks.removeCycleTracker = [](MacDataStore &store, QUuid trackerId, QUuid user) {
        removeCycleTracker(store, trackerId, user);
    };
}

qint64 MacStoreLocalWrites::startOrderKey(const QString &wireDate, const QTimeZone &zone)
{
    if (wireDate.contains(QLatin1Char('T'))) {
        QDateTime parsed = QDateTime::fromString(wireDate, Qt::ISODateWithMs);
        if (!parsed.isValid())
            parsed = QDateTime::fromString(wireDate, Qt::ISODate);
        if (parsed.isValid())
            return parsed.toMSecsSinceEpoch();
    } else {
        const QDate day = QDate::fromString(wireDate.left(10), QStringLiteral("yyyy-MM-dd"));
        if (day.isValid())
            return QDateTime(day, QTime(12, 0), zone).toMSecsSinceEpoch();
    }
    // Unreadable: treated as now, as the calendar reads it.
    return QDateTime::currentMSecsSinceEpoch();
}

void MacStoreLocalWrites::applyCalendarItem(MacDataStore &store, const CalendarItem &item, const QUuid &user)
{
    if (!isReadyOwner(store, user))
        return;
    const QTimeZone zone = store.services().calendar.timeZone();
    QList<CalendarItem> items = store.calendarItems;
    items.removeIf([&](const CalendarItem &held) { return held.id == item.id; });
    const qint64 start = startOrderKey(item.startDate, zone);
    qsizetype position = items.size();
    for (qsizetype index = 0; index < items.size(); ++index) {
        if (startOrderKey(items.at(index).startDate, zone) > start) {
            position = index;
            break;
        }
    }
    items.insert(position, item);
    store.calendarItems = items;
    noteChange(store);
}

void MacStoreLocalWrites::applyComment(MacDataStore &store, const Comment &comment, const QUuid &user)
{
    if (!isReadyOwner(store, user) || !comment.projectId)
        return;
    const auto held = store.commentsByProject.find(*comment.projectId);
    if (held == store.commentsByProject.end())
        return; // not loaded yet: the comment comes with the project's next fetch
    for (const Comment &existing : *held) {
        if (existing.id == comment.id)
            return;
    }
    held->prepend(comment);
    noteChange(store);
}

void MacStoreLocalWrites::applyTrackerStep(MacDataStore &store, const TrackerStep &step, const QUuid &user)
{
    if (!isReadyOwner(store, user) || !store.visibleProjectIds.contains(step.projectId))
        return;
    QList<TrackerStep> steps = store.trackerStepsByProject.value(step.projectId);
    steps.removeIf([&](const TrackerStep &held) { return held.id == step.id; });
    qsizetype position = steps.size();
    for (qsizetype index = 0; index < steps.size(); ++index) {
        if (steps.at(index).position > step.position) {
            position = index;
            break;
        }
    }
    steps.insert(position, step);
    store.trackerStepsByProject.insert(step.projectId, steps);
    noteChange(store);
}

void MacStoreLocalWrites::removeTrackerStep(MacDataStore &store, const QUuid &stepId, const QUuid &user)
{
    if (!isReadyOwner(store, user))
        return;
    for (auto it = store.trackerStepsByProject.begin(); it != store.trackerStepsByProject.end(); ++it) {
        if (it->removeIf([&](const TrackerStep &held) { return held.id == stepId; }) > 0) {
            noteChange(store);
            return;
        }
    }
}

void MacStoreLocalWrites::applyCycleTracker(MacDataStore &store, const CycleTracker &tracker, const QUuid &user)
{
    if (!isReadyOwner(store, user) || !store.knownProjectIds.contains(tracker.projectId))
        return;
    QCollator collator(store.services().calendar.locale());
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    QList<CycleTracker> trackers = store.cycleTrackers;
    trackers.removeIf([&](const CycleTracker &held) { return held.id == tracker.id; });
    qsizetype position = trackers.size();
    for (qsizetype index = 0; index < trackers.size(); ++index) {
        const CycleTracker &held = trackers.at(index);
        if (held.position > tracker.position
            || (held.position == tracker.position && collator.compare(held.name, tracker.name) > 0)) {
            position = index;
            break;
        }
    }
    trackers.insert(position, tracker);
    store.cycleTrackers = trackers;
    noteChange(store);
}

void MacStoreLocalWrites::removeCycleTracker(MacDataStore &store, const QUuid &trackerId, const QUuid &user)
{
    if (!isReadyOwner(store, user))
        return;
    if (store.cycleTrackers.removeIf([&](const CycleTracker &held) { return held.id == trackerId; }) > 0)
        noteChange(store);
}
