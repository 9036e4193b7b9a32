#pragma once

#include "models/TrackerStep.h"
#include "platform/foundation/CalendarContext.h"
#include "platform/foundation/Timestamp.h"
#include "store/CommentStoreSource.h"
#include "store/TrackerStepStoreSource.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <optional>

class ProjectCommentEditor;
class ProjectMemberEditor;
class ProjectMilestoneEditor;
class ProjectNotesAndLinksEditor;

// The hub's edits as the page's views ask for them, by the id text of a milestone, note or person:
// each is read against what the hub holds now and started on its editor, to run to its end. An id
// that names nothing held starts nothing; a failed write shows through the page, as its editor
// reports it. `store`: the workspace store's rows of that kind, which take each confirmed change.
// GUI thread.
class ProjectHubRequests {
public:
    // The page's editors; they outlive this.
    struct Editors {
        ProjectMilestoneEditor &milestones;
        ProjectNotesAndLinksEditor &notesAndLinks;
        ProjectMemberEditor &members;
        ProjectCommentEditor &comments;
    };

    explicit ProjectHubRequests(Editors editors) : m_editors(editors) { }

    void submitComment(const QString &text, const std::optional<CommentStoreSource> &store);

    void addMilestone(const QString &title, std::optional<Timestamp> dueDate, std::optional<Timestamp> completedAt,
                      const std::optional<TrackerStepStoreSource> &store);
    void toggleMilestone(const QString &milestoneId, const std::optional<TrackerStepStoreSource> &store);
    void renameMilestone(const QString &milestoneId, const QString &title,
                         const std::optional<TrackerStepStoreSource> &store);
    // An invalid date removes the due date.
    void setMilestoneDueDate(const QString &milestoneId, const QDateTime &dueDate,
                             const std::optional<TrackerStepStoreSource> &store);
    // A date picked on the milestone's date line (invalid for "Clear"), written as its dates say.
    void pickMilestoneDate(const QString &milestoneId, const QDateTime &picked, const CalendarContext &calendar,
                           const std::optional<TrackerStepStoreSource> &store);
    void deleteMilestone(const QString &milestoneId, const std::optional<TrackerStepStoreSource> &store);

    void appendNote(const QString &content);
    void replaceNote(const QString &noteId, const QString &content);
    void removeNote(const QString &noteId);
    // An empty title leaves the link without one.
    void addLink(const QString &url, const QString &title);
    void removeLink(int index);

    void addMember(const QString &userId);
    void removeMember(const QString &userId);

private:
    // The listed milestone with this id text.
    std::optional<TrackerStep> milestone(const QString &milestoneId) const;

    Editors m_editors;
};
