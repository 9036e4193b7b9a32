#pragma once

#include "models/LinkEntry.h"
#include "models/Project.h"
#include "models/ProjectNote.h"
#include "platform/async/CancellationToken.h"
#include "services/workspace/ProjectMemberMutationResult.h"
#include "services/workspace/ProjectMutationError.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QUuid>

#include <QCoro/QCoroTask>

#include <exception>
#include <optional>

namespace zelvor::backend {
class BackendClient;
}

// Every read and write of "projects": team projects, personal projects and the personal task
// bucket, membership through the backend's procedures, and deletion with the task attachment
// files. Logs nothing and notifies nobody; callers do that after a successful call. GUI thread;
// no state beyond the shared client.
class ProjectRepository {
public:
    using MutationError = ProjectMutationError;
    using MemberMutationResult = ProjectMemberMutationResult;

    // The two single-link columns kept beside "links".
    enum class LegacyLink { website, media };

    explicit ProjectRepository(zelvor::backend::BackendClient &client);

    // Queries
    // Projects not archived, newest first; the backend decides which the user sees.
    QCoro::Task<QList<Project>> fetchActiveProjects(zelvor::async::CancellationToken token = {});
    // Team projects, archived ones included, by name.
    QCoro::Task<QList<Project>> fetchTeamProjects();
    // Active team projects whose name holds the query, by name; a blank query sends nothing.
    QCoro::Task<QList<Project>> searchProjects(QString query, int limit);
    // Fails unless the id names exactly one project the user may see.
    QCoro::Task<Project> fetchProject(QUuid id);
    // The owner's bucket: of the "__personal__" rows whose first member is the owner, the
    // canonical one.
    QCoro::Task<std::optional<Project>> fetchPersonalTaskBucket(QUuid ownerId);
    // The one project that counts as the bucket: active before archived, flagged personal before
    // not, then the oldest, then the smallest id text, then the first in the list.
    static std::optional<Project> canonicalPersonalTaskBucket(const QList<Project> &projects);

    // Creation. Each inserts without reading back, then reads the row with fetchProject; when
    // only the read fails the error is createdProjectUnreadable.
    // `name` arrives trimmed and not empty; the creator becomes the first member.
    QCoro::Task<Project> createProject(QString name, std::optional<QString> icon, std::optional<QString> color,
                                       QUuid creatorId, QList<QUuid> memberIds, QString organizationName);
    QCoro::Task<Project> createPersonalProject(QString name, QString icon, QString color, QUuid ownerId);
    // The owner's bucket, active: found, restored from the archive, or created. When another
    // client created it first (the insert hits the unique constraint) the winner's row is used.
    QCoro::Task<Project> ensurePersonalTaskBucket(QUuid ownerId);
    // Whether the error is the backend refusing a duplicate (code "23505" or one of the two
    // personal-project constraints named in its text). Never true for ProjectMutationError.
    static bool isUniqueViolation(const std::exception &error);

    // Edits: each returns the whole row as stored after the write.
    QCoro::Task<Project> renameProject(QUuid id, QString name);
    QCoro::Task<Project> setArchived(QUuid id, bool isArchived);
    QCoro::Task<Project> setHasTrackers(QUuid id, bool hasTrackers);
    QCoro::Task<Project> updateNotes(QUuid id, QList<ProjectNote> notes);
    QCoro::Task<Project> updateLinks(QUuid id, QList<LinkEntry> links);
    // Sets the legacy column to the empty text.
    QCoro::Task<Project> clearLegacyLink(QUuid id, LegacyLink link);

    // Membership
    QCoro::Task<ProjectMemberMutationResult> addMember(QUuid projectId, QUuid userId);
    QCoro::Task<ProjectMemberMutationResult> removeMember(QUuid projectId, QUuid userId);

    // Deletes the project row and, once the backend confirmed that this very row is gone, the
    // attachment files of its tasks. Throws projectDeletionRefused when the row was not deleted;
    // no file is touched then.
    QCoro::Task<void> deleteProject(QUuid id);

private:
    QCoro::Task<Project> updateProject(QUuid id, Json patch);
    QCoro::Task<Project> insertAndReadBack(QUuid id, Json row);
    QCoro::Task<Project> activated(Project bucket);
    QCoro::Task<ProjectMemberMutationResult> changeMembership(QString procedure, QUuid projectId, QUuid userId);
    QCoro::Task<QStringList> attachmentPathsOfProject(QUuid projectId);
    QCoro::Task<void> removeAttachmentFiles(QUuid projectId, QStringList paths);

    zelvor::backend::BackendClient &m_client;
};
