/*
 * Shared task-row actions that keep no state between calls. A move skips a no-op, writes through
 * the writer, then updates the local copy and the activity log before it reports. A pipeline
 * action loads the rank store if needed, acts only while the store still matches what the menu
 * showed, and reports refusals. The membership helpers turn flat rank lists into per-task user
 * sets, which the menu uses to choose its labels.
 */
#include "ui/taskpages/MacTaskPageActions.h"

#include "design/ProfileNames.h"
#include "platform/async/CancelledError.h"
#include "platform/logging/AppLog.h"
#include "platform/logging/ExceptionText.h"
#include "platform/logging/LogFormat.h"
#include "services/domain/ActivityLogWriter.h"
#include "services/tasks/PipelineRankStore.h"
#include "ui/taskpages/MacTaskMoveWriter.h"

#include <QtCore/QPointer>

#include <algorithm>

using zelvor::logging::AppLog;
using zelvor::logging::formatLogMessage;

namespace {

bool hasRank(const QList<TaskPipelineRank> &ranks, const QUuid &taskId, const QUuid &userId)
{
    // True when any rank pairs this task with this user. It scans the whole list.
    return std::any_of(ranks.cbegin(), ranks.cend(),
                       [&](const TaskPipelineRank &rank) { return rank.taskId == taskId && rank.userId == userId; });
}

} // namespace

bool MacTaskPageActions::isPersonal(const Project &project)
{
    // The flag decides when set to true. Otherwise a name starting with "__personal__" still marks
    // the project as personal.
    return project.isPersonal.value_or(false) || project.name.startsWith(QStringLiteral("__personal__"));
}

QList<Project> MacTaskPageActions::taskMoveDestinations(const QList<Project> &projects, const TaskItem &task)
{
    const auto own = std::find_if(projects.cbegin(), projects.cend(),
                                  [&](const Project &project) { return project.id == task.projectId; });
    // A task whose project is missing from the list, or is personal, gets no destinations at all.
    if (own == projects.cend() || isPersonal(*own))
        return {};
    QList<Project> destinations;
    for (const Project &project : projects) {
        // Order follows `projects`. The task's own project stays in when it qualifies, and a move
        // there is handled as a no-op later.
        if (!project.isArchived.value_or(false) && !isPersonal(project))
            destinations.append(project);
    }
    return destinations;
}

QCoro::Task<> MacTaskPageActions::moveTaskToProject(TaskItem task, Project destination, QUuid actingUserId,
                                                    Report status, Report error, MoveServices services)
{
    const QUuid earlierProjectId = task.projectId;
    const QString movedText = QStringLiteral("Moved to ") + destination.name;
    // A move to the same project skips the write and the activity log but still shows the success
    // message.
    if (earlierProjectId == destination.id) {
        status(movedText);
        co_return;
    }
    try {
        // The writer throws on refusal and on cancellation, and both land in the catch.
        co_await services.writer.moveTask(task, destination);
    } catch (const std::exception &failure) {
        // A cancelled move is not a failure the user needs to hear about.
        if (zelvor::async::isCancellation(failure))
            co_return;
        // The log gets the destination and the exception text. The user gets only the fixed
        // failure message.
        qCCritical(AppLog::ui()).noquote()
            << formatLogMessage(QStringLiteral("macOS move to %{public}s failed: %{public}s"),
                                {destination.name, zelvor::logging::exceptionText(failure)});
        error(moveFailedMessage);
        co_return;
    }
    // This matches what the writer does on the backend: a personal destination clears the
    // assignees, any other keeps them, and missing assignees become an empty list.
    const QList<QUuid> assignees = isPersonal(destination) ? QList<QUuid>() : task.assigneeIds.value_or(QList<QUuid>());
    const TaskItem moved = task.withProjectId(destination.id).withAssigneeIds(assignees);
    // The store gets the earlier project id alongside the moved copy.
    services.applyMovedTask(moved, earlierProjectId);
    // The activity log entry is written only after a successful write, under the acting user, with
    // the task's id and title.
    services.activityLog.log(actingUserId, QStringLiteral("moved task"), ActivityEvent::TargetType::task, task.id,
                             task.title);
    qCDebug(AppLog::ui()).noquote() << formatLogMessage(QStringLiteral("macOS moved task to %{public}s"),
                                                        {destination.name});
    status(movedText);
}

MacTaskPageActions::PipelineMembership MacTaskPageActions::pipelineUsersByTask(const QList<TaskPipelineRank> &ranks)
{
    PipelineMembership membership;
    // Each rank adds its user to its task's set, so duplicates collapse. Example: ranks (T1,U1),
    // (T1,U2), (T2,U1) give T1→{U1,U2} and T2→{U1}.
    for (const TaskPipelineRank &rank : ranks)
        membership[rank.taskId].insert(rank.userId);
    return membership;
}

bool MacTaskPageActions::taskIsInAssigneePipeline(const TaskItem &task, const PipelineMembership &membership)
{
    const auto users = membership.constFind(task.id);
    // A task with no ranks, or an empty set, is in no pipeline.
    if (users == membership.cend() || users->isEmpty())
        return false;
    const QList<QUuid> assignees = task.assigneeIds.value_or(QList<QUuid>());
    // True when at least one assignee has ranked the task. A task ranked only by non-assignees, or
    // with no assignees, gives false.
    return std::any_of(assignees.cbegin(), assignees.cend(), [&](const QUuid &id) { return users->contains(id); });
}

QList<Profile> MacTaskPageActions::pipelineActionTargets(const TaskItem &task, const QList<Profile> &people)
{
    // When two people share an id, the later one replaces the earlier.
    QHash<QUuid, Profile> byId;
    for (const Profile &person : people)
        byId.insert(person.id, person);
    QList<Profile> targets;
    QSet<QUuid> seen;
    for (const QUuid &id : task.assigneeIds.value_or(QList<QUuid>())) {
        // A repeated assignee id yields one entry. Assignees not found in `people` are skipped.
        if (seen.contains(id))
            continue;
        seen.insert(id);
        if (const auto person = byId.constFind(id); person != byId.cend())
            targets.append(*person);
    }
    return targets;
}

QString MacTaskPageActions::pipelineActionLabel(const Profile &person, bool isInPipeline,
                                                const std::optional<QUuid> &signedInUserId)
{
    const QString prefix = isInPipeline ? QStringLiteral("Remove From ") : QStringLiteral("Add To ");
    // The signed-in user reads as "My" and anyone else as their display name plus "'s". Example:
    // an in-pipeline action for oneself gives "Remove From My Pipeline".
    const QString owner = signedInUserId && person.id == *signedInUserId
        ? QStringLiteral("My")
        : profile_names::displayName(person) + QStringLiteral("'s");
    return prefix + owner + QStringLiteral(" Pipeline");
}

QCoro::Task<> MacTaskPageActions::runPipelineAction(TaskItem task, Profile person, bool isInPipeline, Report error,
                                                    PipelineRankStore &ranks,
                                                    std::function<void(const QList<TaskPipelineRank> &)> syncRanks)
{
    // The QPointer notices if the store is destroyed during an await. Each resumption checks it
    // before touching the store again.
    QPointer<PipelineRankStore> store(&ranks);
    // The store loads on first use. If it is destroyed during the load, the action ends silently.
    if (!store->hasLoaded()) {
        co_await store->load();
        if (!store)
            co_return;
    }
    // A store that has loaded but is not ready cannot act, so the user is told to retry.
    if (!store->isReady()) {
        error(pipelinesUnavailableMessage);
        co_return;
    }
    // The page drew its menu from older ranks: act only while the store still agrees.
    if (hasRank(store->ranks(), task.id, person.id) != isInPipeline)
        co_return;
    if (isInPipeline) {
        // After removal the ranks are synced whether or not the backend agreed, because the store
        // has already restored a refused row.
        co_await store->removeFromPipeline(task, person.id);
        if (!store)
            co_return;
        syncRanks(store->ranks());
        // The store puts the row back when the backend refused; say so instead of doing nothing.
        if (hasRank(store->ranks(), task.id, person.id))
            error(pipelineRemoveFailedMessage);
        co_return;
    }
    // An add reports its result directly, and only a successful add is synced.
    const bool added = co_await store->addToPipeline(task, person.id);
    if (!store)
        co_return;
    if (added)
        syncRanks(store->ranks());
    else
        error(pipelineAddFailedMessage);
}
