// The project page's hub (comments, milestones, notes and links) and its member changes. Every
// write goes to the backend first; the model changes only with what the backend returned.
#include "viewmodels/projects/ProjectDetailViewModel.h"

#include "platform/async/RunToEnd.h"
#include "platform/async/SerialQueue.h"
#include "platform/logging/AppLog.h"
#include "services/directory/DirectoryStore.h"
#include "services/directory/NotificationAPIService.h"
#include "services/domain/LinkRules.h"
#include "services/domain/MembershipRules.h"
#include "viewmodels/projects/ProjectHubServices.h"

#include <QtCore/QPointer>

#include <algorithm>

using zelvor::logging::AppLog;

// --- Comments ---

QString ProjectDetailViewModel::commentAuthorName(const QUuid &userId) const
{
    // Reads only the directory's cached profiles and fetches nothing. A missing directory, an id
    // absent from profilesById, or a profile without a name all fall through to the fixed label
    // below.
    if (m_environment.directory) {
        const QHash<QUuid, Profile> &profiles = m_environment.directory->profilesById();
        if (const auto found = profiles.constFind(userId); found != profiles.cend() && found->name)
            return *found->name;
    }
    return QStringLiteral("Member");
}

QCoro::Task<> ProjectDetailViewModel::addComment(QString text)
{
    // Lets the coroutine check, after each co_await, whether the view model was destroyed while
    // the backend call was pending. Members are touched only while self is still set.
    QPointer<ProjectDetailViewModel> self(this);
    // Taken into a local before the first suspension, so the backend call uses this local rather
    // than reading m_hub through this.
    const auto hub = m_hub;
    const QString trimmed = text.trimmed();
    const std::optional<QUuid> user = currentUserId();
    // Whitespace-only text or no signed-in user ends the edit with no backend call and no reported
    // failure.
    if (trimmed.isEmpty() || !user)
        co_return;
    try {
        const Comment comment = co_await hub->comments.addComment(m_project.id, *user, trimmed);
        if (!self)
            co_return;
        // The comment the backend returned goes ahead of the existing list. The local list is
        // built once and reused for the author prefetch below.
        const QList<Comment> added{comment};
        setProjectComments(added + m_projectComments);
        // commentStore is optional; when present it receives the same returned comment.
        if (commentStore)
            commentStore->apply(comment);
        // Only the new comment's author is prefetched. A throw here lands in the catch below like
        // a failed insert, though the comment is already shown.
        co_await prefetchCommentAuthors(added);
    } catch (...) {
        if (self)
            reportFailure(std::current_exception());
    }
}

// --- Milestones ---

QList<TrackerStep> ProjectDetailViewModel::upNextMilestones() const
{
    // Keeps the open steps in their m_trackerSteps order; no sorting is applied to this list.
    QList<TrackerStep> open;
    for (const TrackerStep &step : m_trackerSteps) {
        if (!step.isCompleted)
            open.append(step);
    }
    return open;
}

QList<TrackerStep> ProjectDetailViewModel::completedMilestones() const
{
    QList<TrackerStep> done;
    for (const TrackerStep &step : m_trackerSteps) {
        if (step.isCompleted)
            done.append(step);
    }
    // Orders by completion time, newest first, with steps lacking a time placed after all timed
    // ones. Equal times, or both missing, fall back to higher position first. For example, times
    // 12, none and 10 come out as 12, 10, none. stable_sort keeps list order for steps equal in
    // both time and position.
    std::stable_sort(done.begin(), done.end(), [](const TrackerStep &a, const TrackerStep &b) {
        // An absent completion time counts as the most distant past.
        if (a.completedAt != b.completedAt) {
            if (!a.completedAt || !b.completedAt)
                return a.completedAt.has_value();
            return *a.completedAt > *b.completedAt;
        }
        return a.position > b.position;
    });
    return done;
}

QCoro::Task<> ProjectDetailViewModel::addMilestone(QString title, std::optional<Timestamp> dueDate,
                                                   std::optional<Timestamp> completedAt)
{
    QPointer<ProjectDetailViewModel> self(this);
    const auto hub = m_hub;
    const QString trimmed = title.trimmed();
    if (trimmed.isEmpty())
        co_return;
    // The new step goes one past the highest existing position, starting at 0 for an empty list.
    // For example, positions 0, 3 and 1 give 4.
    qint64 position = 0;
    if (!m_trackerSteps.isEmpty()) {
        position = std::max_element(m_trackerSteps.begin(), m_trackerSteps.end(),
                                    [](const TrackerStep &a, const TrackerStep &b) { return a.position < b.position; })
                       ->position
            + 1;
    }
    try {
        // Passing a completedAt creates the step already completed; the completed flag is derived
        // from whether that date is present.
        const TrackerStep step = co_await hub->steps.insertStep(m_project.id, trimmed, position,
                                                                completedAt.has_value(), dueDate, completedAt);
        if (!self)
            co_return;
        // Appends the step in the form the backend returned, not the title and position sent.
        setTrackerSteps(m_trackerSteps + QList<TrackerStep>{step});
        if (trackerStepStore)
            trackerStepStore->apply(step);
    } catch (...) {
        if (self)
            reportFailure(std::current_exception());
    }
}

// Merges a step returned by the backend by id. A known id is replaced in place, keeping its list
// slot; an unknown id is appended. The store is then given the same step.
void ProjectDetailViewModel::upsertMilestone(const TrackerStep &step)
{
    QList<TrackerStep> steps = m_trackerSteps;
    const auto found =
        std::find_if(steps.begin(), steps.end(), [&step](const TrackerStep &listed) { return listed.id == step.id; });
    if (found == steps.end())
        steps.append(step);
    else
        *found = step;
    setTrackerSteps(std::move(steps));
    if (trackerStepStore)
        trackerStepStore->apply(step);
}

// Shared tail for the single-step edits. It awaits the write task the caller built, then merges
// the returned step, or reports the failure if the view model still exists. Any no-op check must
// happen in the caller before the write task is created.
QCoro::Task<> ProjectDetailViewModel::milestoneUpdate(QCoro::Task<TrackerStep> write)
{
    QPointer<ProjectDetailViewModel> self(this);
    try {
        const TrackerStep step = co_await std::move(write);
        if (self)
            upsertMilestone(step);
    } catch (...) {
        if (self)
            reportFailure(std::current_exception());
    }
}

QCoro::Task<> ProjectDetailViewModel::toggleMilestone(TrackerStep step)
{
    const auto hub = m_hub;
    // The new value is the negation of isCompleted on the passed copy, not on whatever entry
    // m_trackerSteps holds now.
    QCoro::Task<TrackerStep> write = hub->steps.setCompleted(step.id, !step.isCompleted);
    co_await milestoneUpdate(std::move(write));
}

QCoro::Task<> ProjectDetailViewModel::renameMilestone(TrackerStep step, QString title)
{
    const auto hub = m_hub;
    const QString trimmed = title.trimmed();
    // A blank title or one equal to the copy's current title skips the backend call entirely.
    if (trimmed.isEmpty() || trimmed == step.title)
        co_return;
    QCoro::Task<TrackerStep> write = hub->steps.renameStep(step.id, trimmed);
    co_await milestoneUpdate(std::move(write));
}

QCoro::Task<> ProjectDetailViewModel::setMilestoneDueDate(TrackerStep step, std::optional<Timestamp> dueDate)
{
    const auto hub = m_hub;
    // dueDate may be nullopt and is passed to the backend as is.
    QCoro::Task<TrackerStep> write = hub->steps.setDueDate(step.id, dueDate);
    co_await milestoneUpdate(std::move(write));
}

QCoro::Task<> ProjectDetailViewModel::setMilestoneCompletedDate(TrackerStep step, Timestamp completedAt)
{
    const auto hub = m_hub;
    QCoro::Task<TrackerStep> write = hub->steps.setCompletedAt(step.id, completedAt);
    co_await milestoneUpdate(std::move(write));
}

// The list and store change only after deleteStep returns without throwing. A failed delete leaves
// the milestone shown and is reported instead.
QCoro::Task<> ProjectDetailViewModel::deleteMilestone(TrackerStep step)
{
    QPointer<ProjectDetailViewModel> self(this);
    const auto hub = m_hub;
    try {
        // Refuses when no row was deleted, so a milestone that stayed is never shown as gone.
        co_await hub->steps.deleteStep(step.id);
    } catch (...) {
        if (self)
            reportFailure(std::current_exception());
        co_return;
    }
    if (!self)
        co_return;
    QList<TrackerStep> steps = m_trackerSteps;
    // Removes every listed entry with that id, and the store then drops it by id.
    steps.removeIf([&step](const TrackerStep &listed) { return listed.id == step.id; });
    setTrackerSteps(std::move(steps));
    if (trackerStepStore)
        trackerStepStore->remove(step.id);
}

// --- Notes and links ---

void ProjectDetailViewModel::setBusy(bool links, int delta)
{
    // One routine serves two counters: link edits and note saves. The changed signal fires only
    // when a counter crosses between zero and nonzero. For example, going from 1 to 2 emits
    // nothing, and going from 1 to 0 emits.
    int &counter = links ? m_mutatingLinks : m_savingNotes;
    const bool before = counter > 0;
    counter += delta;
    if (before == (counter > 0))
        return;
    if (links)
        emit isMutatingLinksChanged();
    else
        emit isSavingNotesChanged();
}

QCoro::Task<> ProjectDetailViewModel::queueProjectWrite(bool links, ProjectWriteBuilder build)
{
    QPointer<ProjectDetailViewModel> self(this);
    // Counted before enqueueing, so the busy flag also covers time spent waiting behind other
    // writes. It is counted down after the turn finishes or is dropped.
    setBusy(links, +1);
    // One project write at a time: each list is built from the row the previous write returned,
    // so a second save never erases the first.
    const auto turn = [self, build = std::move(build)]() -> QCoro::Task<> {
        if (!self)
            co_return;
        // The builder runs at turn time against the current m_project, so it sees what earlier
        // writes stored. Returning nullopt skips the write and leaves the project untouched.
        const std::optional<ProjectWrite> write = build(self->m_project);
        if (!write)
            co_return;
        std::optional<Project> stored;
        std::exception_ptr failure;
        try {
            stored = co_await (*write)();
        } catch (...) {
            failure = std::current_exception();
        }
        if (!self)
            co_return;
        // On success the whole project is replaced by the backend's row. The failure is reported
        // only when no row came back.
        if (stored)
            self->setProject(*stored);
        else
            self->reportFailure(failure);
    };
    try {
        // Waits until this turn has run or been dropped, which keeps the busy count balanced.
        co_await m_projectWrites->enqueue(turn);
    } catch (...) {
        // Dropped unstarted: the page is going away.
    }
    if (self)
        setBusy(links, -1);
}

QCoro::Task<> ProjectDetailViewModel::saveNotes(QList<ProjectNote> notes)
{
    const auto hub = m_hub;
    const auto unchanged = [notes](const Project &current) {
        // An absent notes list compares as an empty list.
        return current.projectNotes.value_or(QList<ProjectNote>()) == notes;
    };
    // Skips only when nothing is queued. With writes pending, the decision is made again at turn
    // time. For example, the user saves A, queues B, then returns to A while B is still pending:
    // m_project still shows A, but A must be written after B.
    if (unchanged(m_project) && m_projectWrites->pendingCount() == 0)
        co_return;
    ProjectWriteBuilder build = [hub, notes, unchanged](const Project &current) -> std::optional<ProjectWrite> {
        if (unchanged(current))
            return std::nullopt;
        const QUuid id = current.id;
        return ProjectWrite([hub, id, notes] { return hub->projects.updateNotes(id, notes); });
    };
    co_await queueProjectWrite(false, std::move(build));
}

QCoro::Task<> ProjectDetailViewModel::addProjectLink(QString url, std::optional<QString> title)
{
    const auto hub = m_hub;
    const QString trimmed = url.trimmed();
    if (trimmed.isEmpty())
        co_return;
    // Picks the label from the trimmed title if non-empty. Otherwise it uses the host label of the
    // normalized URL, or the normalized URL itself when no host label is found.
    const QString stored = normalizedLinkURL(trimmed);
    QString label = title ? title->trimmed() : QString();
    if (label.isEmpty())
        label = linkHostLabel(stored).value_or(stored);
    const LinkEntry added{stored, label};
    ProjectWriteBuilder build = [hub, added](const Project &current) -> std::optional<ProjectWrite> {
        // Appends to the list as it stands at turn time, so two quick adds both survive.
        const QList<LinkEntry> links = current.links.value_or(QList<LinkEntry>()) + QList<LinkEntry>{added};
        const QUuid id = current.id;
        return ProjectWrite([hub, id, links] { return hub->projects.updateLinks(id, links); });
    };
    co_await queueProjectWrite(true, std::move(build));
}

QCoro::Task<> ProjectDetailViewModel::removeProjectLink(int index)
{
    const auto hub = m_hub;
    const QList<LinkEntry> shown = m_project.links.value_or(QList<LinkEntry>());
    if (index < 0 || index >= shown.size())
        co_return;
    // The entry the user pointed at, found again when its turn comes (earlier writes may have
    // moved it).
    const LinkEntry removed = shown[index];
    ProjectWriteBuilder build = [hub, removed](const Project &current) -> std::optional<ProjectWrite> {
        QList<LinkEntry> links = current.links.value_or(QList<LinkEntry>());
        // Looks the entry up by value in the current list, so the first equal entry is removed. If
        // an earlier write already removed it, nothing is written.
        const qsizetype at = links.indexOf(removed);
        if (at < 0)
            return std::nullopt;
        links.removeAt(at);
        const QUuid id = current.id;
        return ProjectWrite([hub, id, links] { return hub->projects.updateLinks(id, links); });
    };
    co_await queueProjectWrite(true, std::move(build));
}

QCoro::Task<> ProjectDetailViewModel::removeLegacyLink(ProjectRepository::LegacyLink link)
{
    const auto hub = m_hub;
    // Unlike the other builders, this one never skips; the clear request is sent on every call.
    ProjectWriteBuilder build = [hub, link](const Project &current) -> std::optional<ProjectWrite> {
        const QUuid id = current.id;
        return ProjectWrite([hub, id, link] { return hub->projects.clearLegacyLink(id, link); });
    };
    co_await queueProjectWrite(true, std::move(build));
}

// --- Members ---

QList<Profile> ProjectDetailViewModel::memberCandidates() const
{
    if (!m_environment.directory)
        return {};
    const DirectoryStore &directory = *m_environment.directory;
    // Only a user who manages the project gets candidates; everyone else gets an empty list.
    if (!currentUserManagesProject(m_project, directory.currentUserProfile()))
        return {};
    const QList<Profile> members = directory.projectMembers(m_project);
    QSet<QUuid> memberIds;
    for (const Profile &profile : members)
        memberIds.insert(profile.id);
    QList<Profile> candidates;
    // Drops anyone already listed as a member, matched by profile id.
    for (const Profile &profile : directory.addingOrganizationMembers(m_project, members)) {
        if (!memberIds.contains(profile.id))
            candidates.append(profile);
    }
    return candidates;
}

QCoro::Task<bool> ProjectDetailViewModel::addMember(QUuid userId)
{
    // An existing member counts as success with no backend call; absent memberIds is treated as
    // empty.
    if (m_project.memberIds.value_or(QList<QUuid>()).contains(userId))
        co_return true;
    co_return co_await mutateMembership(userId, true);
}

QCoro::Task<> ProjectDetailViewModel::removeMember(QUuid userId)
{
    if (!m_project.memberIds.value_or(QList<QUuid>()).contains(userId))
        co_return;
    // Refuses to remove a user whose cached profile manages the project. A user with no cached
    // profile is not blocked by this check.
    if (m_environment.directory) {
        const QHash<QUuid, Profile> &profiles = m_environment.directory->profilesById();
        if (const auto found = profiles.constFind(userId);
            found != profiles.cend() && profileManagesProject(*found, m_project))
            co_return;
    }
    co_await mutateMembership(userId, false);
}

QCoro::Task<bool> ProjectDetailViewModel::mutateMembership(QUuid userId, bool adding)
{
    QPointer<ProjectDetailViewModel> self(this);
    const auto hub = m_hub;
    DirectoryStore *directory = m_environment.directory;
    // Returns false without touching the busy flag when there is no directory or the current user
    // does not manage the project.
    if (!directory || !currentUserManagesProject(m_project, directory->currentUserProfile()))
        co_return false;
    const std::optional<QUuid> actor = currentUserId();
    if (!actor)
        co_return false;
    // Captured before the backend call. If authorization changes while the call is pending, the
    // result is dropped and false returned, even though the backend may have applied it.
    const quint64 epoch = m_environment.authorizationEpoch();
    setMutatingMembers(true);
    const QUuid projectId = m_project.id;
    std::optional<ProjectMemberMutationResult> result;
    try {
        if (adding)
            result = co_await hub->projects.addMember(projectId, userId);
        else
            result = co_await hub->projects.removeMember(projectId, userId);
    } catch (...) {
        if (self) {
            reportFailure(std::current_exception());
            setMutatingMembers(false);
        }
        co_return false;
    }
    if (!self)
        co_return false;
    if (m_environment.authorizationEpoch() != epoch) {
        setMutatingMembers(false);
        co_return false;
    }
    // Membership is taken from the backend's returned list, not derived from the local list plus
    // or minus userId.
    setProject(m_project.withMemberIds(result->memberIds));
    const QSet<QUuid> memberIds(result->memberIds.cbegin(), result->memberIds.cend());
    co_await directory->prefetchProfiles(memberIds);
    // The change already happened on the backend, so true is returned even when the view model is
    // gone.
    if (!self)
        co_return true;
    // Notifies only for an add that really changed membership for this user. previous is the
    // returned list without the new member. The send runs unawaited, with failures going to the UI
    // log.
    if (adding && result->changed && result->userId == userId && m_environment.notifications) {
        QList<QUuid> previous = result->memberIds;
        previous.removeAll(userId);
        zelvor::async::runInBackground(
            m_environment.notifications->notifyProjectMembersAdded(m_project.id, previous, result->memberIds, *actor),
            AppLog::ui());
    }
    setMutatingMembers(false);
    co_return true;
}
