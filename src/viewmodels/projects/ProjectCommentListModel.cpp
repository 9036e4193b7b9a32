/*
 * Serves a project's comments to QML by role, reading each row from KeyedListModel and asking the
 * two callbacks for the author's name and profile at read time instead of storing them. New rows
 * enter through setComments, which notifies `count` only when replaceRows returns true. After a
 * directory change, authorNamesChanged marks the author-derived roles changed on all rows so that
 * views query the callbacks again.
 */
#include "viewmodels/projects/ProjectCommentListModel.h"

#include "platform/foundation/UuidText.h"

ProjectCommentListModel::ProjectCommentListModel(AuthorName authorName, Author author, QObject *parent)
    : KeyedListModel<Comment, QUuid>(parent), m_authorName(std::move(authorName)), m_author(std::move(author))
{
}

std::optional<Profile> ProjectCommentListModel::authorOf(const Comment &comment) const
{
    // Without a profile callback every author reads as unknown; the name callback has no such
    // check, so it has to be given.
    return m_author ? m_author(comment.userId) : std::nullopt;
}

QVariant ProjectCommentListModel::data(const QModelIndex &index, int role) const
{
    // A null row is an index outside the rows; it reads as an empty QVariant.
    const Comment *comment = rowAt(index);
    if (!comment)
        return {};
    switch (role) {
    case commentIdRole:
        return UuidText::upper(comment->id);
    case authorIdRole:
        return UuidText::upper(comment->userId);
    case authorNameRole:
        return m_authorName(comment->userId);
    case contentRole:
        return comment->content;
    case createdAtRole:
        return comment->createdAt.toQDateTime();
    case parentIdRole:
        // A top-level comment has no parent and gives an empty string, not a null one.
        return comment->parentId ? UuidText::upper(*comment->parentId) : QString();
    case authorFirstNameRole:
        // For example, "Ana Lopez" gives "Ana".
        return firstWord(m_authorName(comment->userId));
    case hasAuthorProfileRole:
        return authorOf(*comment).has_value();
    case authorProfileNameRole: {
        const std::optional<Profile> author = authorOf(*comment);
        return author ? author->name.value_or(QString()) : QString();
    }
    case authorEmailRole: {
        const std::optional<Profile> author = authorOf(*comment);
        return author ? author->email.value_or(QString()) : QString();
    }
    case authorAvatarRole: {
        const std::optional<Profile> author = authorOf(*comment);
        return author ? author->avatar.value_or(QString()) : QString();
    }
    default:
        return {};
    }
}

QHash<int, QByteArray> ProjectCommentListModel::roleNames() const
{
    return {
        {commentIdRole, "commentId"},
        {authorIdRole, "authorId"},
        {authorNameRole, "authorName"},
        {contentRole, "content"},
        {createdAtRole, "createdAt"},
        {parentIdRole, "parentId"},
        {authorFirstNameRole, "authorFirstName"},
        {hasAuthorProfileRole, "hasAuthorProfile"},
        {authorProfileNameRole, "authorProfileName"},
        {authorEmailRole, "authorEmail"},
        {authorAvatarRole, "authorAvatar"},
    };
}

void ProjectCommentListModel::setComments(const QList<Comment> &comments)
{
    if (replaceRows(comments))
        emit countChanged();
}

void ProjectCommentListModel::authorNamesChanged()
{
    // Only the roles read through the callbacks; id, content, date and parent stay as they are.
    announceAllChanged({authorNameRole, authorFirstNameRole, hasAuthorProfileRole, authorProfileNameRole,
                        authorEmailRole, authorAvatarRole});
}

QString ProjectCommentListModel::firstWord(const QString &name)
{
    // For example, "  Ana  Lopez" splits into "Ana" and "Lopez" and gives "Ana"; "   " has no
    // pieces and comes back as "   ".
    const QStringList pieces = name.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return pieces.isEmpty() ? name : pieces.first();
}

#include "moc_ProjectCommentListModel.cpp"
