/*
 * Turns the hub views' requests, given as id text, into editor operations started in the
 * background. The id text is parsed and, for milestones, matched against the steps the milestone
 * editor holds now; an id that doesn't parse or match starts nothing. Each started operation runs
 * to its end on its own and logs through the UI log, so a request returns before its write
 * finishes. The optional store is passed through to the comment and milestone editors unchanged.
 */
#include "viewmodels/projects/ProjectHubRequests.h"

#include "platform/async/RunToEnd.h"
#include "platform/async/WithoutResult.h"
#include "platform/foundation/UuidText.h"
#include "platform/logging/AppLog.h"
#include "viewmodels/projects/ProjectCommentEditor.h"
#include "viewmodels/projects/ProjectMemberEditor.h"
#include "viewmodels/projects/ProjectMilestoneDates.h"
#include "viewmodels/projects/ProjectMilestoneEditor.h"
#include "viewmodels/projects/ProjectNoteEdit.h"
#include "viewmodels/projects/ProjectNotesAndLinksEditor.h"

namespace {

void start(QCoro::Task<> operation)
{
    // Starts the operation without waiting for it; its failures go to the UI log.
    zelvor::async::runInBackground(std::move(operation), zelvor::logging::AppLog::ui());
}

} // namespace

void ProjectHubRequests::submitComment(const QString &text, const std::optional<CommentStoreSource> &store)
{
    start(m_editors.comments.addComment(text, store));
}

void ProjectHubRequests::addMilestone(const QString &title, std::optional<Timestamp> dueDate,
                                      std::optional<Timestamp> completedAt,
                                      const std::optional<TrackerStepStoreSource> &store)
{
    start(m_editors.milestones.addMilestone(title, dueDate, completedAt, store));
}

void ProjectHubRequests::toggleMilestone(const QString &milestoneId, const std::optional<TrackerStepStoreSource> &store)
{
    // The milestone is copied out of the editor's current steps and moved into the operation.
    if (std::optional<TrackerStep> step = milestone(milestoneId))
        start(m_editors.milestones.toggleMilestone(std::move(*step), store));
}

void ProjectHubRequests::renameMilestone(const QString &milestoneId, const QString &title,
                                         const std::optional<TrackerStepStoreSource> &store)
{
    if (std::optional<TrackerStep> step = milestone(milestoneId))
        start(m_editors.milestones.renameMilestone(std::move(*step), title, store));
}

void ProjectHubRequests::setMilestoneDueDate(const QString &milestoneId, const QDateTime &dueDate,
                                             const std::optional<TrackerStepStoreSource> &store)
{
    // An invalid date converts to an empty timestamp, which removes the due date.
    if (std::optional<TrackerStep> step = milestone(milestoneId))
        start(m_editors.milestones.setMilestoneDueDate(std::move(*step), Timestamp::fromQDateTime(dueDate), store));
}

void ProjectHubRequests::pickMilestoneDate(const QString &milestoneId, const QDateTime &picked,
                                           const CalendarContext &calendar,
                                           const std::optional<TrackerStepStoreSource> &store)
{
    std::optional<TrackerStep> step = milestone(milestoneId);
    if (!step)
        return;
    using Write = ProjectMilestoneDates::Write;
    // ProjectMilestoneDates decides, from the step's dates and the calendar, whether the pick sets
    // the due date or the completed date.
    const Write write = ProjectMilestoneDates::pick(*step, Timestamp::fromQDateTime(picked), calendar);
    // A due-date write may carry no date, which clears it. A completed-date write starts only with
    // a date, and any other kind starts nothing.
    if (write.kind == Write::Kind::dueDate)
        start(m_editors.milestones.setMilestoneDueDate(std::move(*step), write.date, store));
    else if (write.kind == Write::Kind::completedDate && write.date)
        start(m_editors.milestones.setMilestoneCompletedDate(std::move(*step), *write.date, store));
}

void ProjectHubRequests::deleteMilestone(const QString &milestoneId, const std::optional<TrackerStepStoreSource> &store)
{
    if (std::optional<TrackerStep> step = milestone(milestoneId))
        start(m_editors.milestones.deleteMilestone(std::move(*step), store));
}

void ProjectHubRequests::appendNote(const QString &content)
{
    // Each append gets a fresh id, so appending the same text twice makes two notes.
    start(m_editors.notesAndLinks.editNotes(ProjectNoteEdit::appending({QUuid::createUuid(), content})));
}

void ProjectHubRequests::replaceNote(const QString &noteId, const QString &content)
{
    // Text that doesn't parse as an id starts nothing.
    if (const std::optional<QUuid> id = UuidText::parse(noteId))
        start(m_editors.notesAndLinks.editNotes(ProjectNoteEdit::replacing({*id, content})));
}

void ProjectHubRequests::removeNote(const QString &noteId)
{
    if (const std::optional<QUuid> id = UuidText::parse(noteId))
        start(m_editors.notesAndLinks.editNotes(ProjectNoteEdit::removing(*id)));
}

void ProjectHubRequests::addLink(const QString &url, const QString &title)
{
    // An empty title is passed as none.
    start(m_editors.notesAndLinks.addProjectLink(url, title.isEmpty() ? std::nullopt : std::optional<QString>(title)));
}

void ProjectHubRequests::removeLink(int index)
{
    // The index goes to the editor as given.
    start(m_editors.notesAndLinks.removeProjectLink(index));
}

void ProjectHubRequests::addMember(const QString &userId)
{
    // addMember's result is discarded so the operation fits start.
    if (const std::optional<QUuid> id = UuidText::parse(userId))
        start(zelvor::async::withoutResult(m_editors.members.addMember(*id)));
}

void ProjectHubRequests::removeMember(const QString &userId)
{
    if (const std::optional<QUuid> id = UuidText::parse(userId))
        start(m_editors.members.removeMember(*id));
}

std::optional<TrackerStep> ProjectHubRequests::milestone(const QString &milestoneId) const
{
    const std::optional<QUuid> id = UuidText::parse(milestoneId);
    if (!id)
        return std::nullopt;
    // The steps are searched in order, and the first step with the id is returned as a copy.
    for (const TrackerStep &step : m_editors.milestones.steps()) {
        if (step.id == *id)
            return step;
    }
    return std::nullopt;
}
