/*
 * Gives each smart filter its id text, display title and symbol names, and decides which tasks a
 * task-list filter shows. Ids come from the header's RawValueTraits table, which fromId and id
 * search by pair. Titles and symbols come from a private table indexed by the enum value. matches
 * dispatches on the case, and the filters that are pages rather than task lists match no task.
 */
#include "models/SmartFilter.h"

#include "models/TaskItem.h"
#include "models/ThisWeekTaskBucket.h"

#include <QtCore/QHashFunctions>

namespace {

// Display strings for one filter; each points to a static literal.
struct Presentation {
    const char *title;
    const char *symbol;
    const char *emptyStateSymbol;
};

const Presentation &presentationOf(SmartFilter filter)
{
    // Indexed by the Case value, so rows must stay in enum declaration order: row 0 is
    // statusUpdates and row 11 is pipeline. A new case needs a row at its matching place.
    static constexpr Presentation table[] = {
        {"Status Updates", "waveform.path.ecg", "tray"},
        {"Important", "star.fill", "star"},
        {"Assigned to Me", "person.crop.circle.badge.checkmark", "person.crop.circle"},
        {"Unassigned", "person.crop.circle.badge.minus", "person.crop.circle.badge.checkmark"},
        {"Overdue", "exclamationmark.circle.fill", "checkmark.seal"},
        {"This Week", "calendar.badge.clock", "calendar"},
        {"Stale Tasks", "hourglass", "sparkles"},
        {"Team Calendar", "calendar", "calendar"},
        {"Trackers", "chart.bar.fill", "chart.bar"},
        {"Activity", "bolt.horizontal.fill", "bolt.horizontal"},
        {"Notifications", "bell.fill", "bell"},
        {"Team Pipeline", "list.number", "list.number"},
    };
    return table[static_cast<SmartFilter::Case>(filter)];
}

// How many days back from now a task's creation must lie for the task to count as stale.
constexpr int staleAfterDays = 7;

} // namespace

// Linear scan of the twelve raw pairs; the comparison is exact and case-sensitive, so "Important"
// yields nullopt.
std::optional<SmartFilter> SmartFilter::fromId(QStringView id)
{
    for (const auto &[filter, raw] : RawValueTraits<SmartFilter>::cases) {
        if (id == QLatin1StringView(raw.data(), static_cast<qsizetype>(raw.size())))
            return filter;
    }
    return std::nullopt;
}

std::array<SmartFilter, 12> SmartFilter::all()
{
    return allCases<SmartFilter>();
}

QString SmartFilter::id() const
{
    // Raw values are Latin-1 text, so fromLatin1 converts them without loss.
    const std::string_view raw = rawValue(*this);
    return QString::fromLatin1(raw.data(), static_cast<qsizetype>(raw.size()));
}

QString SmartFilter::title() const
{
    return QString::fromUtf8(presentationOf(*this).title);
}

QString SmartFilter::symbolName() const
{
    return QString::fromLatin1(presentationOf(*this).symbol);
}

QString SmartFilter::emptyStateSymbolName() const
{
    return QString::fromLatin1(presentationOf(*this).emptyStateSymbol);
}

bool SmartFilter::matches(const TaskItem &task, const QUuid &userId, Timestamp now,
                          const CalendarContext &calendarContext) const
{
    // Each task-list case reads only the task fields named in its branch.
    switch (value_) {
    case important:
        return task.isPriority.value_or(false);
    case assigned:
        // An absent list and a list without the user both give false.
        return task.assigneeIds && task.assigneeIds->contains(userId);
    case unassigned:
        // Absent and empty assignee lists both count as unassigned.
        return !task.assigneeIds || task.assigneeIds->isEmpty();
    case overdue:
        // Whole days only: a task due earlier today is not overdue yet.
        return task.dueDate && calendarContext.day(*task.dueDate) < calendarContext.day(now);
    // Delegates to the week bucketing; a task counts as this week when it falls into any bucket at
    // all.
    case thisWeek:
        return ThisWeekTaskBucket::bucket(task.dueDate, task.isCompleted, task.completedAt, now, calendarContext)
            .has_value();
    case stale: {
        // The cutoff is seven calendar days before now, so now on a Friday at 10:00 gives the
        // previous Friday at 10:00. If addDays yields nothing, now itself becomes the cutoff.
        const Timestamp cutoff = calendarContext.addDays(now, -staleAfterDays).value_or(now);
        // Strictly earlier, so a task created exactly at the cutoff is not stale.
        return task.createdAt < cutoff;
    }
    case pipeline:
        // A task is in the pipeline exactly when it has a pipeline position, whatever that value
        // is.
        return task.pipelinePosition.has_value();
    case statusUpdates:
    case calendar:
    case trackers:
    case activity:
    case notifications:
        // These filters show pages, not task lists, so no task belongs to them.
        return false;
    }
    // Reached only for a value outside the enum.
    return false;
}

size_t qHash(SmartFilter filter, size_t seed)
{
    // Hashes the id text rather than the enum number, so reordering the enum leaves the hashes
    // unchanged.
    const std::string_view raw = rawValue(filter);
    return qHash(QLatin1StringView(raw.data(), static_cast<qsizetype>(raw.size())), seed);
}
