/*
 * Flattens project groups of tasks into the rows a task page draws: section headings, project
 * headings and task rows. Each row gets a path-like id built from its enclosing scopes. The usual
 * layout follows the filter sections. The this-week filter instead regroups every task by due
 * bucket, keeps each project's section parent, and orders each bucket by date with stable
 * tie-breaks. Each list is reserved to its exact row count before it is filled.
 */
#include "ui/taskpages/MacTasksList.h"

#include "platform/foundation/UuidText.h"
#include "ui/taskpages/MacFilterProjectSection.h"

#include <algorithm>
#include <iterator>
#include <limits>

namespace {

using Section = MacFilterProjectSection<TasksProjectGroup>;

QList<Section> sectionsOf(const MacTasksList::Input &input)
{
    // A shared helper builds the sections, given how to reach a group's project and how many tasks
    // it counts.
    return makeFilterProjectSections(
        input.groups, input.organizationName, input.sidebarSections,
        [](const TasksProjectGroup &group) -> const Project & { return group.project; },
        [](const TasksProjectGroup &group) { return static_cast<int>(group.tasks.size()); });
}

MacTasksListItem heading(MacTasksListItem::Kind kind, QString id, bool isFirst)
{
    // Only the kind, id and first flag are set here. Callers fill in the rest.
    MacTasksListItem item;
    item.kind = kind;
    item.id = std::move(id);
    item.isFirst = isFirst;
    return item;
}

void takeProject(MacTasksListItem &item, const Project &project)
{
    item.projectId = project.id;
    item.projectName = project.name;
    item.projectIcon = project.icon;
    item.projectColor = project.color;
}

// A task row's id, "<project scope>/t:<task id>", built in one allocation: a page builds thousands.
QString taskRowId(const QString &projectScope, const QUuid &taskId)
{
    const std::string id = UuidText::upperUtf8(taskId);
    QString text;
    // The reserve is the exact final length, so the appends never reallocate.
    text.reserve(projectScope.size() + 3 + qsizetype(id.size()));
    text.append(projectScope);
    text.append(QLatin1StringView("/t:"));
    // Uuid text is ASCII, so reading its bytes as Latin-1 copies them unchanged.
    text.append(QLatin1StringView(id.data(), qsizetype(id.size())));
    return text;
}

void appendGroup(QList<MacTasksListItem> &items, const QString &scope, const TasksProjectGroup &group,
                 const std::optional<MacProjectPathParent> &parent, bool isFirst,
                 std::optional<ThisWeekTaskBucket> bucket)
{
    // The project scope nests inside the section or week scope, so a project listed under two
    // scopes still gets distinct ids. Example: the heading is "<scope>/p:<ID>/heading" and each
    // task is "<scope>/p:<ID>/t:<TASK>".
    const QString projectScope = scope + QStringLiteral("/p:") + UuidText::upper(group.project.id);
    MacTasksListItem project =
        heading(MacTasksListItem::Kind::project, projectScope + QStringLiteral("/heading"), isFirst);
    project.title = group.project.name;
    project.count = static_cast<int>(group.tasks.size());
    takeProject(project, group.project);
    // Every row in the group carries the same parent and bucket as its heading.
    project.parent = parent;
    project.bucket = bucket;
    items.append(std::move(project));
    for (qsizetype i = 0; i < group.tasks.size(); ++i) {
        const TaskItem &task = group.tasks[i];
        MacTasksListItem row = heading(MacTasksListItem::Kind::task, taskRowId(projectScope, task.id), false);
        takeProject(row, group.project);
        row.parent = parent;
        row.bucket = bucket;
        row.taskId = task.id;
        items.append(std::move(row));
    }
}

qsizetype itemCountOf(const QList<TasksProjectGroup> &groups)
{
    // One heading per group plus one row per task.
    qsizetype count = groups.size();
    for (const TasksProjectGroup &group : groups)
        count += group.tasks.size();
    return count;
}

QList<MacTasksListItem> sectionItems(const QList<Section> &sections)
{
    // Reserved up front: a page lists thousands of rows, and each regrowth would copy them all.
    qsizetype count = sections.size();
    for (const Section &section : sections)
        count += itemCountOf(section.entries);
    QList<MacTasksListItem> items;
    items.reserve(count);
    for (qsizetype i = 0; i < sections.size(); ++i) {
        const Section &section = sections[i];
        const QString scope = QStringLiteral("s:") + section.id;
        // Only the first section heading is marked first. Within a section, only its first project
        // heading is.
        MacTasksListItem item = heading(MacTasksListItem::Kind::section, scope, i == 0);
        item.title = section.label;
        item.count = section.itemCount;
        item.isExternal = section.isExternal;
        items.append(std::move(item));
        // The parent is computed once per section and shared by all of its groups.
        const MacProjectPathParent parent = filterSectionParent(section);
        for (qsizetype j = 0; j < section.entries.size(); ++j)
            appendGroup(items, scope, section.entries[j], parent, j == 0, std::nullopt);
    }
    return items;
}

QList<MacTasksListItem> weekItems(const MacTasksList::Input &input, const QList<Section> &sections)
{
    // If a project sits in several sections, the last one inserted wins.
    QHash<QUuid, MacProjectPathParent> parents;
    for (const Section &section : sections) {
        for (const TasksProjectGroup &group : section.entries)
            parents.insert(group.project.id, filterSectionParent(section));
    }
    // The weeks are rebuilt from the raw groups, so their contents ignore the section layout apart
    // from the parents.
    const QList<MacThisWeekSection> weeks = MacTasksList::thisWeekSections(input.groups, input.now, input.calendar);
    qsizetype count = weeks.size();
    for (const MacThisWeekSection &week : weeks)
        count += itemCountOf(week.groups);
    QList<MacTasksListItem> items;
    items.reserve(count);
    for (qsizetype i = 0; i < weeks.size(); ++i) {
        const MacThisWeekSection &week = weeks[i];
        const QString scope = MacTasksList::weekScope(week.bucket);
        MacTasksListItem item = heading(MacTasksListItem::Kind::week, scope, i == 0);
        item.bucket = week.bucket;
        // The week heading counts every task in the bucket across all of its projects.
        for (const TasksProjectGroup &group : week.groups)
            item.count += static_cast<int>(group.tasks.size());
        items.append(item);
        for (qsizetype j = 0; j < week.groups.size(); ++j) {
            const TasksProjectGroup &group = week.groups[j];
            const auto parent = parents.constFind(group.project.id);
            // A project found in no section gets no parent.
            appendGroup(items, scope, group, parent == parents.cend() ? std::nullopt : std::optional(*parent), j == 0,
                        week.bucket);
        }
    }
    return items;
}

// Whether `a`'s canonical upper-case text sorts before `b`'s, without formatting either: the
// text spells the fields in this order, most significant digit first, so comparing them as
// unsigned numbers gives the same order. (QUuid's own order looks at the variant first.)
bool idTextPrecedes(const QUuid &a, const QUuid &b)
{
    if (a.data1 != b.data1)
        return a.data1 < b.data1;
    if (a.data2 != b.data2)
        return a.data2 < b.data2;
    if (a.data3 != b.data3)
        return a.data3 < b.data3;
    // data4 holds unsigned bytes, so comparing them lexicographically orders them as their hex
    // digits do.
    return std::lexicographical_compare(std::begin(a.data4), std::end(a.data4), std::begin(b.data4), std::end(b.data4));
}

} // namespace

QList<MacTasksListItem> MacTasksList::items(const Input &input)
{
    const QList<Section> sections = sectionsOf(input);
    // Only the this-week filter regroups by bucket. Any other filter, or none, uses the section
    // layout.
    if (input.filter && *input.filter == SmartFilter::thisWeek)
        return weekItems(input, sections);
    return sectionItems(sections);
}

QList<MacThisWeekSection> MacTasksList::thisWeekSections(const QList<TasksProjectGroup> &groups, Timestamp now,
                                                         const CalendarContext &calendar)
{
    // `all` keeps every task in group order, and `index` records each task's position for
    // tie-breaks. A task id that appears twice keeps its later position.
    QList<TaskItem> all;
    QHash<QUuid, qsizetype> index;
    QHash<QUuid, Project> projects;
    for (const TasksProjectGroup &group : groups) {
        projects.insert(group.project.id, group.project);
        for (const TaskItem &task : group.tasks) {
            index.insert(task.id, all.size());
            all.append(task);
        }
    }
    // Buckets appear in this fixed order. A task that lands in none of them is not listed.
    static constexpr ThisWeekTaskBucket order[] = {ThisWeekTaskBucket::today, ThisWeekTaskBucket::tomorrow,
                                                   ThisWeekTaskBucket::thisWeek, ThisWeekTaskBucket::nextWeek,
                                                   ThisWeekTaskBucket::completedThisWeek};
    QList<MacThisWeekSection> sections;
    for (const ThisWeekTaskBucket bucket : order) {
        QList<TaskItem> tasks;
        for (const TaskItem &task : std::as_const(all)) {
            // Each bucket rescans every task, so there are five passes in all.
            if (ThisWeekTaskBucket::bucket(task.dueDate, task.isCompleted, task.completedAt, now, calendar) == bucket)
                tasks.append(task);
        }
        // The stable sort keeps tasks that compare equal in scan order.
        std::stable_sort(tasks.begin(), tasks.end(),
                         [&](const TaskItem &a, const TaskItem &b) { return thisWeekOrder(a, b, bucket, index); });
        MacThisWeekSection section{bucket, {}};
        for (const TaskItem &task : std::as_const(tasks)) {
            const auto project = projects.constFind(task.projectId);
            // Tasks whose project is not among the groups are dropped.
            if (project == projects.cend())
                continue;
            // Within a bucket, projects appear in the order of their first task after sorting, so
            // the project of the earliest-ordered task leads.
            auto group = std::find_if(section.groups.begin(), section.groups.end(),
                                      [&](const TasksProjectGroup &g) { return g.project.id == task.projectId; });
            if (group == section.groups.end())
                section.groups.append({*project, {task}});
            else
                group->tasks.append(task);
        }
        // Empty buckets produce no section.
        if (!section.groups.isEmpty())
            sections.append(std::move(section));
    }
    return sections;
}

bool MacTasksList::thisWeekOrder(const TaskItem &a, const TaskItem &b, ThisWeekTaskBucket bucket,
                                 const QHash<QUuid, qsizetype> &index)
{
    constexpr qint64 distantPast = std::numeric_limits<qint64>::min();
    constexpr qint64 distantFuture = std::numeric_limits<qint64>::max();
    if (bucket == ThisWeekTaskBucket::completedThisWeek) {
        // In the completed bucket, the latest completion comes first. A task without a completion
        // time counts as the distant past, so it sorts last. Ties go to the task whose id text
        // sorts later.
        const qint64 left = a.completedAt ? a.completedAt->micros() : distantPast;
        const qint64 right = b.completedAt ? b.completedAt->micros() : distantPast;
        if (left != right)
            return left > right;
        return idTextPrecedes(b.id, a.id);
    }
    // In open buckets, the earliest due date comes first and a task with no due date sorts last.
    // Example: a task due Monday precedes one with no date. Ties keep the tasks' original group
    // order.
    const qint64 left = a.dueDate ? a.dueDate->micros() : distantFuture;
    const qint64 right = b.dueDate ? b.dueDate->micros() : distantFuture;
    if (left != right)
        return left < right;
    return index.value(a.id) < index.value(b.id);
}

QString MacTasksList::weekScope(ThisWeekTaskBucket bucket)
{
    // The week scope is "b:" followed by the bucket's raw value, which keeps row ids unique across
    // buckets.
    return QStringLiteral("b:") + QString::fromLatin1(rawValue(bucket));
}
