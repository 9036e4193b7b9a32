// The project page's entry points for QML: each starts one hub, member or task row edit and lets
// it run to its end; failures reach the page through its load state, as the edits report them.
#include "viewmodels/projects/ProjectDetailViewModel.h"

#include "platform/async/RunToEnd.h"
#include "platform/async/WithoutResult.h"
#include "platform/foundation/UuidText.h"
#include "platform/logging/AppLog.h"

namespace {

// Starts the task without awaiting it, handing it the UI logger, so QML calls return immediately.
void startDetailOperation(QCoro::Task<> operation)
{
    zelvor::async::runInBackground(std::move(operation), zelvor::logging::AppLog::ui());
}

} // namespace

// Text that does not parse as a UUID, or a step no longer listed, gives nullopt. The by-id entry
// points then do nothing.
std::optional<TrackerStep> ProjectDetailViewModel::milestoneWithIdText(const QString &milestoneId) const
{
    const std::optional<QUuid> id = UuidText::parse(milestoneId);
    if (!id)
        return std::nullopt;
    for (const TrackerStep &step : m_trackerSteps) {
        if (step.id == *id)
            return step;
    }
    return std::nullopt;
}

void ProjectDetailViewModel::submitComment(const QString &text)
{
    startDetailOperation(addComment(text));
}

void ProjectDetailViewModel::addMilestoneTitled(const QString &title, const QDateTime &dueDate)
{
    // A milestone added from QML always starts open, since no completion date is passed.
    startDetailOperation(addMilestone(title, Timestamp::fromQDateTime(dueDate), std::nullopt));
}

void ProjectDetailViewModel::toggleMilestoneById(const QString &milestoneId)
{
    if (const std::optional<TrackerStep> step = milestoneWithIdText(milestoneId))
        startDetailOperation(toggleMilestone(*step));
}

void ProjectDetailViewModel::renameMilestoneById(const QString &milestoneId, const QString &title)
{
    if (const std::optional<TrackerStep> step = milestoneWithIdText(milestoneId))
        startDetailOperation(renameMilestone(*step, title));
}

void ProjectDetailViewModel::setMilestoneDueDateById(const QString &milestoneId, const QDateTime &dueDate)
{
    if (const std::optional<TrackerStep> step = milestoneWithIdText(milestoneId))
        startDetailOperation(setMilestoneDueDate(*step, Timestamp::fromQDateTime(dueDate)));
}

void ProjectDetailViewModel::deleteMilestoneById(const QString &milestoneId)
{
    if (const std::optional<TrackerStep> step = milestoneWithIdText(milestoneId))
        startDetailOperation(deleteMilestone(*step));
}

void ProjectDetailViewModel::saveNoteEntries(const QVariantList &notes)
{
    QList<ProjectNote> entries;
    for (const QVariant &note : notes) {
        const QVariantMap fields = note.toMap();
        // An entry whose id text does not parse gets a new random id on every call. A missing
        // content field becomes an empty string.
        const std::optional<QUuid> id = UuidText::parse(fields.value(QStringLiteral("id")).toString());
        entries.append({id.value_or(QUuid::createUuid()), fields.value(QStringLiteral("content")).toString()});
    }
    startDetailOperation(saveNotes(std::move(entries)));
}

void ProjectDetailViewModel::addProjectLinkUrl(const QString &url, const QString &title)
{
    // An empty title becomes nullopt so addProjectLink derives a label. A whitespace-only title is
    // passed through and trimmed there, which also leads to a derived label.
    startDetailOperation(addProjectLink(url, title.isEmpty() ? std::nullopt : std::optional<QString>(title)));
}

void ProjectDetailViewModel::removeProjectLinkAt(int index)
{
    startDetailOperation(removeProjectLink(index));
}

void ProjectDetailViewModel::addMemberById(const QString &userId)
{
    const std::optional<QUuid> id = UuidText::parse(userId);
    if (!id)
        return;
    // addMember's success flag is discarded; failures still surface through reportFailure.
    startDetailOperation(zelvor::async::withoutResult(addMember(*id)));
}

void ProjectDetailViewModel::removeMemberById(const QString &userId)
{
    if (const std::optional<QUuid> id = UuidText::parse(userId))
        startDetailOperation(removeMember(*id));
}

std::optional<TaskItem> ProjectDetailViewModel::listedTaskWithIdText(const QString &taskId) const
{
    const std::optional<QUuid> id = UuidText::parse(taskId);
    if (!id)
        return std::nullopt;
    // Searches active tasks first, then completed, and returns the first id match.
    for (const QList<TaskItem> *list : {&m_activeTasks, &m_completedTasks}) {
        for (const TaskItem &task : *list) {
            if (task.id == *id)
                return task;
        }
    }
    return std::nullopt;
}

QStringList ProjectDetailViewModel::selectedIdTexts() const
{
    QStringList texts;
    for (const QUuid &id : m_selectedIds)
        texts.append(UuidText::upper(id));
    // Sorting gives QML a stable order regardless of how the id set iterates.
    texts.sort();
    return texts;
}

void ProjectDetailViewModel::toggleCompletedTask(const QString &taskId)
{
    if (const std::optional<TaskItem> task = listedTaskWithIdText(taskId))
        startDetailOperation(toggleCompleted(*task));
}

void ProjectDetailViewModel::togglePriorityOfTask(const QString &taskId)
{
    if (const std::optional<TaskItem> task = listedTaskWithIdText(taskId))
        startDetailOperation(togglePriority(*task));
}

void ProjectDetailViewModel::togglePickedTask(const QString &taskId)
{
    // Selection changes locally and at once, so no background task is started.
    if (const std::optional<QUuid> id = UuidText::parse(taskId))
        togglePicked(*id);
}

void ProjectDetailViewModel::assignPicked(const QString &personId)
{
    const std::optional<QUuid> id = UuidText::parse(personId);
    const QList<TaskItem> picked = selectedTasks();
    // The selection is read at call time. Nothing starts if the person id is invalid or no task is
    // picked.
    if (id && !picked.isEmpty())
        startDetailOperation(bulkAssign(picked, {*id}));
}

void ProjectDetailViewModel::unassignPicked(const QString &personId)
{
    const std::optional<QUuid> id = UuidText::parse(personId);
    const QList<TaskItem> picked = selectedTasks();
    if (id && !picked.isEmpty())
        startDetailOperation(bulkUnassign(picked, {*id}));
}
