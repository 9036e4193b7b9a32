/*
 * Builds calendar entries whose values sit in one immutable shared block, which every copy shares.
 * Equality and hashing look through the pointer to the values, so two entries built separately
 * with the same data compare equal and hash alike.
 */
#include "viewmodels/calendar/CalendarEntry.h"

#include "platform/foundation/HashBuilder.h"
#include "platform/foundation/UuidText.h"

CalendarEntry::CalendarEntry()
{
    // A function-local static, so every default-built entry shares one empty block and m_values is
    // never null.
    static const std::shared_ptr<const Values> empty = std::make_shared<const Values>();
    m_values = empty;
}

CalendarEntry::CalendarEntry(Values values) : m_values(std::make_shared<const Values>(std::move(values)))
{
}

CalendarEntry CalendarEntry::forItem(CalendarItem item, std::optional<Project> project)
{
    // An item entry carries a default task and day; equality and hashing ignore both for this
    // kind.
    return CalendarEntry(Values{Kind::item, std::move(item), TaskItem{}, std::move(project), Timestamp{}});
}

CalendarEntry CalendarEntry::forTask(TaskItem task, Project project, Timestamp day)
{
    return CalendarEntry(Values{Kind::task, CalendarItem{}, std::move(task), std::move(project), day});
}

QString CalendarEntry::id() const
{
    return isItem() ? QStringLiteral("ci-") + UuidText::upper(item().id)
                    : QStringLiteral("task-") + UuidText::upper(task().id);
}

QString CalendarEntry::title() const
{
    return isItem() ? item().title : task().title;
}

bool operator==(const CalendarEntry &a, const CalendarEntry &b)
{
    // The same block means the same values, so copies skip the field-by-field comparison.
    if (a.m_values == b.m_values)
        return true;
    if (a.kind() != b.kind() || a.project() != b.project())
        return false;
    // Compares only the fields meaningful for the kind; the project was already compared above for
    // both kinds.
    return a.isItem() ? a.item() == b.item() : (a.task() == b.task() && a.day() == b.day());
}

size_t qHash(const CalendarEntry &entry, size_t seed)
{
    HashBuilder hash(seed);
    if (entry.isItem()) {
        // The leading 0 or 1 tags the kind. For items, a further 0 or 1 records whether there is a
        // project, so no project and a default project hash differently.
        hash.add(0).add(entry.item());
        if (entry.project())
            hash.add(1).add(*entry.project());
        else
            hash.add(0);
        return hash.result();
    }
    // A task without a project hashes like one with a default Project. Equality still tells them
    // apart, and equal entries still hash alike.
    return hash.add(1).add(entry.task()).add(entry.project().value_or(Project{})).add(entry.day()).result();
}
