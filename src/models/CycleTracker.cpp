/*
 * Converts a cycle-tracker row to and from JSON, hashes it, and makes progress copies. The due-day
 * and weekday settings and pacePerWeek are optional on both paths. assignee_ids is optional when
 * read but always written, so a row read without it is written back with an empty list. qHash
 * passes pacePerWeek through normalizedForHash, so the hash agrees with operator== on signed
 * zeros.
 */
#include "models/CycleTracker.h"

#include "platform/foundation/HashBuilder.h"
#include "platform/foundation/JsonObjectReader.h"
#include "platform/foundation/JsonObjectWriter.h"

namespace {

// Equal doubles must hash alike: negative zero as zero.
std::optional<double> normalizedForHash(std::optional<double> value)
{
    // -0.0 == 0 is true, so both zeros leave as +0.0. A pace of -0.0 and one of 0.0 compare equal
    // and now also hash alike.
    if (value && *value == 0)
        return 0.0;
    return value;
}

} // namespace

CycleTracker CycleTracker::fromJson(const JsonView &json, TimestampFormat format)
{
    const JsonObjectReader r(json, format);
    CycleTracker tracker;
    tracker.id = r.required<QUuid>("id");
    tracker.projectId = r.required<QUuid>("project_id");
    tracker.name = r.required<QString>("name");
    tracker.unitLabel = r.required<QString>("unit_label");
    tracker.target = r.required<qint64>("target");
    // The cycle is stored as text, and its cases are the ones listed in
    // RawValueTraits<CycleTracker::Cycle>.
    tracker.cycle = r.required<Cycle>("cycle");
    tracker.monthlyDueDay = r.optional<qint64>("monthly_due_day");
    tracker.monthlyCheckpointWeekday = r.optional<qint64>("monthly_checkpoint_weekday");
    tracker.weeklyDueWeekday = r.optional<qint64>("weekly_due_weekday");
    // The value is read as plain text with no date parsing, so the stored key passes through
    // unchanged.
    tracker.currentPeriodStart = r.required<QString>("current_period_start");
    tracker.currentCount = r.required<qint64>("current_count");
    // Rows written before assignees existed carry none: that means unassigned.
    tracker.assigneeIds = r.optional<QList<QUuid>>("assignee_ids").value_or(QList<QUuid>());
    tracker.paceEnabled = r.required<bool>("pace_enabled");
    tracker.pacePerWeek = r.optional<double>("pace_per_week");
    tracker.position = r.required<qint64>("position");
    tracker.createdAt = r.required<Timestamp>("created_at");
    tracker.updatedAt = r.required<Timestamp>("updated_at");
    return tracker;
}

Json CycleTracker::toJson(TimestampFormat format) const
{
    // The 17 equals the number of keys chained below, assignee_ids included, since it is always
    // written.
    JsonObjectWriter w(format, 17);
    w.required("id", id)
        .required("name", name)
        .required("target", target)
        .required("cycle", cycle)
        .required("position", position)
        .required("project_id", projectId)
        .required("unit_label", unitLabel)
        .optional("monthly_due_day", monthlyDueDay)
        .optional("monthly_checkpoint_weekday", monthlyCheckpointWeekday)
        .optional("weekly_due_weekday", weeklyDueWeekday)
        .required("current_period_start", currentPeriodStart)
        .required("current_count", currentCount)
        .required("assignee_ids", assigneeIds)
        .required("pace_enabled", paceEnabled)
        .optional("pace_per_week", pacePerWeek)
        .required("created_at", createdAt)
        .required("updated_at", updatedAt);
    return std::move(w).finish();
}

// Each argument applies only when it is present. withProgress(std::nullopt, 3) keeps the period
// and sets the count to 3, and two nullopts give an exact copy.
CycleTracker CycleTracker::withProgress(std::optional<QString> periodStart, std::optional<qint64> count) const
{
    CycleTracker copy = *this;
    // periodStart is a by-value parameter, so moving out of it touches nothing the caller holds.
    if (periodStart)
        copy.currentPeriodStart = std::move(*periodStart);
    if (count)
        copy.currentCount = *count;
    return copy;
}

size_t qHash(const CycleTracker &tracker, size_t seed)
{
    // All seventeen fields go in, in declaration order, with the pace normalised first.
    return HashBuilder(seed)
        .add(tracker.id)
        .add(tracker.projectId)
        .add(tracker.name)
        .add(tracker.unitLabel)
        .add(tracker.target)
        .add(tracker.cycle)
        .add(tracker.monthlyDueDay)
        .add(tracker.monthlyCheckpointWeekday)
        .add(tracker.weeklyDueWeekday)
        .add(tracker.currentPeriodStart)
        .add(tracker.currentCount)
        .add(tracker.assigneeIds)
        .add(tracker.paceEnabled)
        .add(normalizedForHash(tracker.pacePerWeek))
        .add(tracker.position)
        .add(tracker.createdAt)
        .add(tracker.updatedAt)
        .result();
}
