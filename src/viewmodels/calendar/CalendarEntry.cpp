#include "viewmodels/calendar/CalendarEntry.h"

#include "platform/foundation/HashBuilder.h"
#include "platform/foundation/UuidText.h"

CalendarEntry CalendarEntry::forItem(CalendarItem item, std::optional<Project> project)
{
    CalendarEntry entry;
    entry.m_kind = Kind::item;
    entry.m_item = std::move(item);
    entry.m_project = std::move(project);
    return entry;
}

CalendarEntry CalendarEntry::forTask(TaskItem task, Project project, Timestamp day)
{
    CalendarEntry entry;
    entry.m_kind = Kind::task;
    entry.m_task = std::move(task);
    entry.m_project = std::move(project);
    entry.m_day = day;
    return entry;
}

QString CalendarEntry::id() const
{
    return isItem() ? QStringLiteral("ci-") + UuidText::upper(m_item.id)
                    : QStringLiteral("task-") + UuidText::upper(m_task.id);
}

QString CalendarEntry::title() const
{
    return isItem() ? m_item.title : m_task.title;
}

bool operator==(const CalendarEntry &a, const CalendarEntry &b)
{
    if (a.m_kind != b.m_kind || a.m_project != b.m_project)
        return false;
    return a.isItem() ? a.m_item == b.m_item : (a.m_task == b.m_task && a.m_day == b.m_day);
}

size_t qHash(const CalendarEntry &entry, size_t seed)
{
    HashBuilder hash(seed);
    if (entry.isItem()) {
        hash.add(0).add(entry.item());
        if (entry.project())
            hash.add(1).add(*entry.project());
        else
            hash.add(0);
        return hash.result();
    }
    return hash.add(1).add(entry.task()).add(entry.project().value_or(Project{})).add(entry.day()).result();
}
