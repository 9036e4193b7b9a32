/*
 * Keeps a project's comment list for the hub page, takes in stored lists, and adds comments
 * through the hub's comment service. A stored list replaces the held one only when its ids differ,
 * and each real change emits commentsChanged once. A new comment goes first in the list, is passed
 * to the optional comment store, and has its author's profile prefetched from the directory. A
 * failed add goes to the host's reportFailure.
 */
#include "viewmodels/projects/ProjectCommentEditor.h"

#include "platform/async/RunToEnd.h"
#include "platform/logging/AppLog.h"
#include "services/directory/DirectoryStore.h"
#include "viewmodels/projects/ProjectHubHost.h"
#include "viewmodels/projects/ProjectHubServices.h"

#include <QtCore/QPointer>
#include <QtCore/QSet>

using zelvor::logging::AppLog;

ProjectCommentEditor::ProjectCommentEditor(TaskPageEnvironment environment, std::shared_ptr<ProjectHubServices> hub,
                                           ProjectHubHost &host, QObject *parent)
    : QObject(parent), m_environment(std::move(environment)), m_hub(std::move(hub)), m_host(host)
{
}

void ProjectCommentEditor::setComments(QList<Comment> comments)
{
    if (m_comments == comments)
        return;
    m_comments = std::move(comments);
    emit commentsChanged();
}

void ProjectCommentEditor::readStored(const QList<Comment> &stored)
{
    const auto idsOf = [](const QList<Comment> &list) {
        QList<QUuid> ids;
        for (const Comment &comment : list)
            ids.append(comment.id);
        return ids;
    };
    // Only the ids, in order, are compared: a stored list with the same ids but edited bodies
    // keeps the held list, while a reordering replaces it.
    if (idsOf(stored) == idsOf(m_comments))
        return;
    setComments(stored);
    // The author fetch is not awaited, so readStored returns at once.
    zelvor::async::runInBackground(prefetchAuthors(stored), AppLog::ui());
}

QString ProjectCommentEditor::authorName(const QUuid &userId) const
{
    if (m_environment.directory) {
        const QHash<QUuid, Profile> &profiles = m_environment.directory->profilesById();
        // Falls back when there is no directory, the user is unknown, or the profile has no name.
        if (const auto found = profiles.constFind(userId); found != profiles.cend() && found->name)
            return *found->name;
    }
    return QStringLiteral("Member");
}

std::optional<Profile> ProjectCommentEditor::author(const QUuid &userId) const
{
    if (!m_environment.directory)
        return std::nullopt;
    const QHash<QUuid, Profile> &profiles = m_environment.directory->profilesById();
    const auto found = profiles.constFind(userId);
    return found != profiles.cend() ? std::optional<Profile>(*found) : std::nullopt;
}

QCoro::Task<> ProjectCommentEditor::addComment(QString text, std::optional<CommentStoreSource> store)
{
    // The guard detects the editor being destroyed across the awaits; the hub copy keeps the
    // services alive regardless.
    QPointer<ProjectCommentEditor> self(this);
    const auto hub = m_hub;
    const QString trimmed = text.trimmed();
    const std::optional<QUuid> user = m_environment.currentUserId();
    // Whitespace-only text or no current user writes nothing.
    if (trimmed.isEmpty() || !user)
        co_return;
    const QUuid projectId = m_host.project().id;
    try {
        const Comment comment = co_await hub->comments.addComment(projectId, *user, trimmed);
        if (!self)
            co_return;
        const QList<Comment> added{comment};
        setComments(added + m_comments);
        if (store)
            store->apply(comment);
        co_await prefetchAuthors(added);
    } catch (...) {
        // Also catches a failed author prefetch; nothing is reported once the editor is gone.
        if (self)
            m_host.reportFailure(std::current_exception());
    }
}

QCoro::Task<> ProjectCommentEditor::prefetchAuthors(QList<Comment> comments)
{
    QPointer<ProjectCommentEditor> self(this);
    if (!m_environment.directory)
        co_return;
    // A set, so three comments by two users prefetch two profiles.
    QSet<QUuid> authors;
    for (const Comment &comment : comments)
        authors.insert(comment.userId);
    co_await m_environment.directory->prefetchProfiles(authors);
}

#include "moc_ProjectCommentEditor.cpp"
