/*
 * Runs a duplication as a coroutine: it checks the title and sign-in, loads the source assignees'
 * profiles, creates the copy, writes its activity rows and notifies new assignees. A snapshot of
 * user and authorisation epoch is taken before the first await and compared after each await,
 * since sign-in or access can change while the coroutine is suspended.
 */
#include "services/domain/TaskDuplication.h"

#include "services/domain/MembershipRules.h"
#include "services/domain/TaskEditActivityLog.h"
#include "services/domain/TaskEditActivityTexts.h"
#include "services/domain/TextTrimming.h"

std::optional<QString> trimmedNonEmptyTitle(const QString &title)
{
    QString trimmed = fullyTrimmed(title);
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed;
}

QList<QUuid> duplicateAssigneeIds(const QList<QUuid> &sourceAssigneeIds, const QSet<QUuid> &assignableIds,
                                  bool isPersonalProject)
{
    if (isPersonalProject)
        return {};
    QList<QUuid> carried;
    // Assignees who are no longer assignable are dropped silently; source order and any repeats
    // are kept.
    for (const QUuid &id : sourceAssigneeIds) {
        if (assignableIds.contains(id))
            carried.append(id);
    }
    return carried;
}

namespace {

bool sessionIsCurrent(const TaskDuplicationSessionSnapshot &session, const TaskDuplicationServices &services)
{
    return session.isCurrent(services.currentUserId(), [&services] { return services.authorizationEpoch(); });
}

QSet<QUuid> assignableIds(const TaskDuplicationServices &services, const Project &project)
{
    QSet<QUuid> ids;
    for (const Profile &profile : services.assignableProfiles(project))
        ids.insert(profile.id);
    return ids;
}

} // namespace

QCoro::Task<TaskDuplicationOutcome> performTaskDuplication(TaskItem source, QString title, Project project,
                                                           TaskDuplicationServices &services)
{
    const std::optional<QString> trimmedTitle = trimmedNonEmptyTitle(title);
    if (!trimmedTitle)
        throw TaskDuplicationError(TaskDuplicationError::Kind::emptyTitle);
    const std::optional<QUuid> userId = services.currentUserId();
    if (!userId)
        throw TaskDuplicationError(TaskDuplicationError::Kind::signedOut);
    const TaskDuplicationSessionSnapshot session{*userId, services.authorizationEpoch()};

    const QList<QUuid> sourceAssignees = source.assigneeIds.value_or(QList<QUuid>());
    // Profiles load first so that assignableIds and profilesById below know every source assignee;
    // an error from this load propagates out of the coroutine.
    co_await services.loadMissingProfiles(QSet<QUuid>(sourceAssignees.cbegin(), sourceAssignees.cend()));
    if (!sessionIsCurrent(session, services))
        throw TaskDuplicationError(TaskDuplicationError::Kind::sessionChangedBeforeCreate);

    const QList<QUuid> assignees =
        duplicateAssigneeIds(sourceAssignees, assignableIds(services, project), isPersonalProject(project));
    const TaskItem stored = co_await services.createDuplicate(source, *trimmedTitle, project, assignees);
    // From here on the row exists, so a session change no longer throws but returns the outcome
    // that tells the caller to hide the row.
    if (!sessionIsCurrent(session, services))
        co_return TaskDuplicationOutcome::createdBeforeSessionChanged();

    // The previous assignees are empty, so every carried assignee counts as newly added, both in
    // the activity texts and in the notifications.
    const QStringList assignmentTexts = assigneeChangeTexts({}, assignees, session.userId, services.profilesById());
    logTaskActivityTexts(services.activityLog(), session.userId, stored.id, stored.title,
                         QStringList{QStringLiteral("created task")} + assignmentTexts);

    co_await services.notifyAssignmentChanges(stored, {}, assignees, session.userId, false);
    if (!sessionIsCurrent(session, services))
        co_return TaskDuplicationOutcome::createdBeforeSessionChanged();
    co_return TaskDuplicationOutcome::created(stored, session);
}
