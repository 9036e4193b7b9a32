/*
 * Derives a MacTaskRowPresentation in one pass: make copies the task's plain flags and title, then
 * hands each optional group of the row (project path, completion actor, counts, latest-update
 * preview) to a small fill helper that leaves its fields at their defaults when its input is
 * missing. The due text and the overdue flag both read the calendar's current moment, and a
 * completed task gets neither. The static helpers are public, so other views can derive the same
 * due label and initial.
 */
#include "ui/taskrows/MacTaskRowPresentation.h"

#include "design/ProfileNames.h"
#include "services/domain/RelativeDayLabel.h"
#include "services/domain/RelativeTimeFormatter.h"
#include "services/domain/SubtaskProgress.h"
#include "services/domain/TextTrimming.h"

namespace {

// Caps the avatars shown in the row; the assignee help text still names every assignee.
constexpr int shownAssigneeLimit = 3;

// Display names joined by comma and space; an empty list gives an empty string.
QString joinedNames(const QList<Profile> &people)
{
    QStringList names;
    names.reserve(people.size());
    for (const Profile &person : people)
        names.append(profile_names::displayName(person));
    return names.join(QStringLiteral(", "));
}

void fillProjectPath(MacTaskRowPresentation &row, const MacTaskRowPresentation::Inputs &inputs)
{
    // The path needs both the list's choice to show projects and a known project; otherwise
    // showsProjectPath stays false and the path fields stay empty.
    if (!inputs.showsProject || !inputs.meta.project)
        return;
    const Project &project = *inputs.meta.project;
    row.showsProjectPath = true;
    row.projectName = project.name;
    row.projectIcon = project.icon;
    row.projectColor = project.color;
    // Only the spoken label says "Personal"; the visible name stays the project's own.
    const QString spoken = project.isPersonal.value_or(false) ? QStringLiteral("Personal") : project.name;
    // With a parent the label reads "<parent's descriptive label>, Project <name>"; without one
    // just "Project <name>".
    if (inputs.projectParent) {
        row.projectParentLabel = inputs.projectParent->label;
        row.projectPathAccessibilityLabel =
            inputs.projectParent->descriptiveLabel() + QStringLiteral(", Project ") + spoken;
    } else {
        row.projectPathAccessibilityLabel = QStringLiteral("Project ") + spoken;
    }
}

void fillCompletionActor(MacTaskRowPresentation &row, const MacTaskRowPresentation::Inputs &inputs)
{
    // An actor in the meta is ignored unless the row is completed.
    if (!row.isCompleted || !inputs.meta.completionActor)
        return;
    const TaskCompletionActor &actor = *inputs.meta.completionActor;
    row.showsCompletionActor = true;
    row.actorName = actor.name;
    row.actorInitial = MacTaskRowPresentation::actorInitialOf(actor.name);
    row.actorAvatar = actor.avatar;
    row.actorLabel = actor.name + QStringLiteral(" completed this");
}

void fillCounts(MacTaskRowPresentation &row, const MacTaskRowPresentation::Inputs &inputs)
{
    row.hasNotes = !isBlank(inputs.task.notes);
    // When subtaskProgress gives no value the texts stay empty, which hides the label; 2 of 5 done
    // gives "2/5" and "2 of 5 subtasks done".
    if (const auto progress = subtaskProgress(inputs.task.subtasks)) {
        row.subtaskText = QString::number(progress->done) + QLatin1Char('/') + QString::number(progress->total);
        row.subtaskAnyDone = progress->done >= 1;
        row.subtaskHelp = QString::number(progress->done) + QStringLiteral(" of ") + QString::number(progress->total)
            + QStringLiteral(" subtasks done");
    }
    const qint64 updates = inputs.meta.statusUpdateCount;
    // Zero updates leave both texts empty; 1 gives "1 update", 4 gives "4 updates".
    if (updates >= 1) {
        row.updateCountText = QString::number(updates);
        row.updateCountHelp =
            updates == 1 ? QStringLiteral("1 update") : QString::number(updates) + QStringLiteral(" updates");
    }
}

void fillPreview(MacTaskRowPresentation &row, const MacTaskRowPresentation::Inputs &inputs,
                 const CalendarContext &calendar, const RelativeTimeFormatter &relativeTime)
{
    // The preview shows only on a collapsed row that has a latest update.
    if (inputs.isExpanded || !inputs.latestUpdatePreview)
        return;
    const MacStatusUpdatePreview &preview = *inputs.latestUpdatePreview;
    row.showsPreview = true;
    row.previewAuthor = preview.author;
    // A missing author falls back to "Someone", so the accessibility label below still reads as a
    // sentence.
    row.previewAuthorName = preview.author ? profile_names::displayName(*preview.author) : QStringLiteral("Someone");
    row.previewMessage = fullyTrimmed(preview.update.message.value_or(QString()));
    // Without a creation time previewTime stays empty; otherwise both the creation time and now
    // are turned into local times before formatting, behind a middle dot.
    if (preview.update.createdAt) {
        row.previewTime = QStringLiteral("· ")
            + relativeTime.localizedString(calendar.localDateTime(*preview.update.createdAt),
                                           calendar.localDateTime(calendar.now()));
    }
    row.previewAccessibilityLabel =
        QStringLiteral("Latest update from ") + row.previewAuthorName + QStringLiteral(": ") + row.previewMessage;
}

} // namespace

MacTaskRowPresentation MacTaskRowPresentation::make(const Inputs &inputs, const CalendarContext &calendar,
                                                    const RelativeTimeFormatter &relativeTime)
{
    MacTaskRowPresentation row;
    const TaskItem &task = inputs.task;
    // Missing flags count as false.
    row.isCompleted = task.isCompleted.value_or(false);
    row.isPriority = task.isPriority.value_or(false);
    row.title = task.title;
    // No due label gives an empty string, which the row reads as no due line.
    row.dueText = dueLabel(task, calendar).value_or(QString()).toUpper();
    row.isOverdue = isOverdueTask(task, calendar);
    fillProjectPath(row, inputs);
    fillCompletionActor(row, inputs);
    // mid copes with shorter lists: two assignees give both.
    row.shownAssignees = inputs.meta.assignees.mid(0, shownAssigneeLimit);
    row.assigneeHelp = joinedNames(inputs.meta.assignees);
    fillCounts(row, inputs);
    row.starSymbol = row.isPriority ? QStringLiteral("star.fill") : QStringLiteral("star");
    row.starHelp = row.isPriority ? QStringLiteral("Remove priority") : QStringLiteral("Mark priority");
    // The shortcut hint is part of the tooltip text itself.
    row.checkboxHelp = row.isCompleted ? QStringLiteral("Mark as not done (Ctrl+Return)")
                                       : QStringLiteral("Mark as done (Ctrl+Return)");
    row.pickHelp = inputs.isPicked ? QStringLiteral("Deselect task") : QStringLiteral("Select task");
    fillPreview(row, inputs, calendar, relativeTime);
    return row;
}

std::optional<QString> MacTaskRowPresentation::dueLabel(const TaskItem &task, const CalendarContext &calendar)
{
    // A done task has no due label even when it still carries a due date.
    if (!task.dueDate || task.isCompleted.value_or(false))
        return std::nullopt;
    std::optional<QString> recurrence;
    // The recurrence is appended only for a repeating task.
    if (task.recurrenceFrequency)
        recurrence = recurrenceLabel(*task.recurrenceFrequency);
    return relativeDayLabel(*task.dueDate, calendar.now(), recurrence, calendar);
}

bool MacTaskRowPresentation::isOverdueTask(const TaskItem &task, const CalendarContext &calendar)
{
    if (!task.dueDate || task.isCompleted.value_or(false))
        return false;
    // Compares calendar days, not moments, so a task due earlier today is not yet overdue.
    return calendar.day(*task.dueDate) < calendar.day(calendar.now());
}

QString MacTaskRowPresentation::recurrenceLabel(TaskRecurrenceFrequency frequency)
{
    switch (frequency) {
    case TaskRecurrenceFrequency::daily:
        return QStringLiteral("Daily");
    case TaskRecurrenceFrequency::weekly:
        return QStringLiteral("Weekly");
    case TaskRecurrenceFrequency::biweekly:
        return QStringLiteral("Every two weeks");
    case TaskRecurrenceFrequency::monthly:
        return QStringLiteral("Monthly");
    case TaskRecurrenceFrequency::yearly:
        return QStringLiteral("Yearly");
    }
    // Reached only for a value outside the listed cases, giving an empty label.
    return {};
}

QString MacTaskRowPresentation::actorInitialOf(const QString &name)
{
    // Trims first so leading spaces never become the initial: "  x" gives "X".
    const QString trimmed = fullyTrimmed(name);
    if (trimmed.isEmpty())
        return QStringLiteral("?");
    // A whole character, so a name that starts with a surrogate pair keeps it.
    const int length = trimmed.at(0).isHighSurrogate() && trimmed.size() > 1 ? 2 : 1;
    // Upper-cases the one or two code units taken.
    return trimmed.left(length).toUpper();
}
