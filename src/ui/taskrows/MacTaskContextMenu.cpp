/*
 * Builds the task row's context menu as a tree of entries and turns a chosen entry id back into
 * calls on MacTaskMenuActions. Entry ids are fixed words, or a prefix plus a suffix: a pipeline
 * index, or an upper-case UUID for a person or project. The choosing code parses each suffix back
 * the same way. entries() decides from the targets, the roster, the pipelines and the move
 * destinations what shows and what is enabled. choose() rebuilds that tree and only acts on an id
 * found in it and enabled. Single-task entries all read the first target through single().
 */
#include "ui/taskrows/MacTaskContextMenu.h"

#include "services/domain/ProjectPickerGrouping.h"
#include "ui/taskrows/MacTaskMenuTitles.h"

#include <algorithm>

namespace {

using Entry = MacTaskMenuEntry;
using Kind = MacTaskMenuEntry::Kind;

// Prefixes that the assign, move and pipeline ids are built with and that the choose functions
// strip off again.
const QString assignPersonPrefix = QStringLiteral("assign.person.");
const QString movePrefix = QStringLiteral("move.");
const QString pipelinePrefix = QStringLiteral("pipeline.");
const QString pipelineSymbol = QStringLiteral("point.3.connected.trianglepath.dotted");

// Each builder fills the entry fields in order. Text lines get no id and are built disabled, and
// only toggles pass a checked state.
Entry action(QString id, QString title, QString symbol)
{
    return {Kind::action, std::move(id), std::move(title), std::move(symbol), true, false, false, {}, {}};
}

Entry submenu(QString id, QString title, QString symbol, QList<Entry> children)
{
    return {Kind::submenu,      std::move(id), std::move(title), std::move(symbol), true, false, false, {},
            std::move(children)};
}

Entry toggle(QString id, QString title, QString symbol, bool isChecked)
{
    return {Kind::toggle, std::move(id), std::move(title), std::move(symbol), true, isChecked, false, {}, {}};
}

Entry section(QString title, QString badge = {})
{
    return {Kind::section, {}, std::move(title), {}, true, false, false, std::move(badge), {}};
}

Entry text(QString title)
{
    return {Kind::text, {}, std::move(title), {}, false, false, false, {}, {}};
}

QString uuidText(const QUuid &id)
{
    // Braces are dropped and letters upper-cased, so the same id always yields the same entry id.
    // QUuid parses the id back when it is chosen.
    return id.toString(QUuid::WithoutBraces).toUpper();
}

// Looks through the tree depth first and returns the first entry matching id. Children of a
// disabled submenu are skipped, so, for example, the due-date items cannot be chosen while the Due
// Date submenu is off. Submenus and separators themselves never match.
const Entry *findEntry(const QList<Entry> &entries, const QString &id)
{
    for (const Entry &entry : entries) {
        if (entry.kind == Kind::submenu) {
            if (!entry.isEnabled)
                continue;
            if (const Entry *found = findEntry(entry.children, id))
                return found;
        } else if (entry.id == id && entry.kind != Kind::separator) {
            return &entry;
        }
    }
    return nullptr;
}

QList<QUuid> assignees(const TaskItem &task)
{
    // A task with no assignee list counts as having none.
    return task.assigneeIds.value_or(QList<QUuid>());
}

} // namespace

bool MacTaskContextMenu::allCompleted() const
{
    // Only a target whose isCompleted is set and true counts as completed.
    return std::all_of(targets.cbegin(), targets.cend(),
                       [](const TaskItem &task) { return task.isCompleted.value_or(false); });
}

QList<MacTaskMenuEntry> MacTaskContextMenu::entries() const
{
    const qint64 n = targets.size();
    // With no targets the menu is one disabled line, so single() is never reached on an empty
    // list.
    if (n == 0)
        return {text(QStringLiteral("No task selected"))};

    QList<Entry> result;
    if (workingAction) {
        result.append(workingAction->isActive ? action("working", "Stop Working", "bolt.slash.fill")
                                              : action("working", "Working On It", "bolt.fill"));
        result.append(Entry::separator());
    }
    result.append(action("toggleExpanded", task_menu_titles::expandTitle(n, isExpanded),
                         isExpanded ? "rectangle.compress.vertical" : "rectangle.expand.vertical"));
    if (n == 1) {
        result.append(action("rename", "Rename Task…", "pencil"));
        result.append(action("copyTitle", "Copy Task Title", "doc.on.doc"));
        result.append(action("duplicate", "Duplicate Task…", "plus.square.on.square"));
    }
    result.append(Entry::separator());

    const bool completed = allCompleted();
    result.append(action("toggleComplete", task_menu_titles::completeTitle(n, completed),
                         completed ? "arrow.uturn.backward.circle" : "checkmark.circle"));
    // For several tasks the priority title is always built as not prioritised, whatever the tasks
    // hold.
    const bool priority = n == 1 && single().isPriority.value_or(false);
    result.append(
        action("togglePriority", task_menu_titles::priorityTitle(n, priority), priority ? "flag.slash" : "flag"));
    if (n == 1) {
        Entry due = submenu("due", "Due Date", "calendar",
                            {action("due.today", "Today", {}), action("due.tomorrow", "Tomorrow", {}),
                             action("due.nextWeek", "Next Week", {})});
        // The due submenu is disabled only for a task that is both completed and recurring.
        due.isEnabled = !(single().isCompleted.value_or(false) && single().recurrenceFrequency.has_value());
        result.append(due);
    }
    if (n == 1 && allowsAssignment) {
        result.append(Entry::separator());
        result.append(submenu("assign", "Assign To", "person.crop.circle.badge.plus", assignEntries()));
        // Ping shows only when the task already has someone assigned.
        if (!assignees(single()).isEmpty())
            result.append(action("ping", "Ping Assignees", "bell"));
    }
    if (n == 1 && !pipelineActions.isEmpty()) {
        result.append(Entry::separator());
        // A single pipeline action is offered directly as "pipeline.0". Two or more go into a
        // submenu with ids "pipeline.0", "pipeline.1" and so on, in list order.
        if (pipelineActions.size() == 1) {
            result.append(action(pipelinePrefix + "0", pipelineActions.first().label, pipelineSymbol));
        } else {
            QList<Entry> children;
            for (int i = 0; i < pipelineActions.size(); ++i)
                children.append(action(pipelinePrefix + QString::number(i), pipelineActions.at(i).label,
                                       "person.line.dotted.person.fill"));
            result.append(submenu("pipelines", "Pipelines", pipelineSymbol, children));
        }
    }
    if (n == 1 && !moveDestinations.isEmpty()) {
        result.append(Entry::separator());
        result.append(submenu("move", "Move To Project", "folder", moveEntries()));
    }
    result.append(Entry::separator());
    Entry remove = action("delete", task_menu_titles::deleteTitle(n), "trash");
    remove.isDestructive = true;
    result.append(remove);
    return result;
}

QList<MacTaskMenuEntry> MacTaskContextMenu::assignEntries() const
{
    const QList<QUuid> current = assignees(single());
    // "Unassigned" reads checked exactly when the task has no assignees.
    QList<Entry> result{toggle("assign.unassigned", "Unassigned", "person.crop.circle.badge.xmark", current.isEmpty())};
    // An empty roster gives just the Unassigned toggle and a disabled note, without section
    // headers.
    if (roster.isEmpty()) {
        result.append(text(QStringLiteral("No teammates available")));
        return result;
    }
    const auto appendPeople = [&](const QList<Profile> &people, bool isExternal) {
        for (const Profile &person : people) {
            // Each person toggle is checked when that person is already an assignee. External
            // people are marked by both label and symbol.
            result.append(toggle(assignPersonPrefix + uuidText(person.id),
                                 task_menu_titles::assigneeMenuLabel(person, isExternal),
                                 isExternal ? "globe.americas" : "person.crop.circle", current.contains(person.id)));
        }
    };
    if (!roster.team.isEmpty()) {
        result.append(section(QStringLiteral("Team")));
        appendPeople(roster.team, false);
    }
    if (!roster.external.isEmpty()) {
        result.append(section(QStringLiteral("External collaborators")));
        appendPeople(roster.external, true);
    }
    return result;
}

QList<MacTaskMenuEntry> MacTaskContextMenu::moveEntries() const
{
    const ProjectPickerGrouping grouping =
        makeProjectPickerGroups(moveDestinations, currentOrganizationName, projectPickerSections, QString(), false);
    QList<Entry> result;
    for (const ProjectPickerGroup &group : grouping.groups) {
        // Groups of kind external carry the badge "EXT"; all others have none.
        result.append(
            section(group.label, group.kind == ProjectPickerGroup::Kind::external ? QStringLiteral("EXT") : QString()));
        for (const Project &project : group.projects) {
            const bool isCurrent = project.id == single().projectId;
            Entry entry = action(movePrefix + uuidText(project.id), project.name, isCurrent ? "folder.fill" : "folder");
            // The task's own project is listed with a filled folder, but disabled, so a task
            // cannot be moved to where it already is.
            entry.isEnabled = !isCurrent;
            result.append(entry);
        }
    }
    return result;
}

void MacTaskContextMenu::choose(const QString &id, MacTaskMenuActions &actions) const
{
    // The menu is rebuilt from the current fields, so an id from a menu shown before the fields
    // changed is checked against what they allow now.
    const QList<Entry> all = entries();
    const Entry *entry = findEntry(all, id);
    if (!entry || !entry->isEnabled)
        return;
    // Fixed ids are tried first. Then the pipeline prefix is tried, then assignment, then move. An
    // id none of them accepts does nothing.
    if (id == "working")
        actions.toggleWorking();
    else if (id == "toggleExpanded")
        actions.toggleExpanded(targets);
    else if (id == "rename")
        actions.rename(single());
    else if (id == "copyTitle")
        actions.copyTitle(single());
    else if (id == "duplicate")
        actions.requestDuplicate(single());
    else if (id == "toggleComplete")
        actions.toggleComplete(targets);
    else if (id == "togglePriority")
        actions.togglePriority(targets);
    else if (id == "due.today")
        actions.setDueDate(single(), TaskQuickDueDate::today);
    else if (id == "due.tomorrow")
        actions.setDueDate(single(), TaskQuickDueDate::tomorrow);
    else if (id == "due.nextWeek")
        actions.setDueDate(single(), TaskQuickDueDate::nextWeek);
    else if (id == "ping")
        actions.ping(single());
    else if (id == "delete")
        actions.requestDelete(targets);
    else if (id.startsWith(pipelinePrefix))
        choosePipeline(id, actions);
    else if (!chooseAssignment(id, actions))
        chooseMove(id, actions);
}

void MacTaskContextMenu::choosePipeline(const QString &id, MacTaskMenuActions &actions) const
{
    bool isNumber = false;
    // For example "pipeline.2" gives index 2. A suffix that is not a number, or is out of range,
    // does nothing.
    const int index = id.mid(pipelinePrefix.size()).toInt(&isNumber);
    if (isNumber && index >= 0 && index < pipelineActions.size())
        actions.runPipelineAction(single(), pipelineActions.at(index));
}

bool MacTaskContextMenu::chooseAssignment(const QString &id, MacTaskMenuActions &actions) const
{
    const QList<QUuid> current = assignees(single());
    if (id == "assign.unassigned") {
        // Switching "Unassigned" off, or on while it already reads on, changes nothing.
        if (!current.isEmpty())
            actions.assign(single(), {});
        return true;
    }
    if (!id.startsWith(assignPersonPrefix))
        return false;
    // A suffix that is not a valid UUID gives a null QUuid, which is then added as though it were
    // a person.
    const QUuid person(id.mid(assignPersonPrefix.size()));
    QList<QUuid> next = current;
    // A toggle flips the person: with current [A], choosing B assigns [A, B], and choosing A
    // assigns [].
    if (current.contains(person))
        next.removeAll(person);
    else
        next.append(person);
    actions.assign(single(), next);
    return true;
}

bool MacTaskContextMenu::chooseMove(const QString &id, MacTaskMenuActions &actions) const
{
    if (!id.startsWith(movePrefix))
        return false;
    const QUuid projectId(id.mid(movePrefix.size()));
    // The project is looked up in `moveDestinations`, so a valid-looking id for a project outside
    // that list is ignored.
    for (const Project &project : moveDestinations) {
        if (project.id == projectId) {
            actions.moveToProject(single(), project);
            return true;
        }
    }
    return false;
}
