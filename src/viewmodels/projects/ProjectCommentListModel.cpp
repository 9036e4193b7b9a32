#include "viewmodels/projects/ProjectCommentListModel.h"

#include "platform/foundation/UuidText.h"

ProjectCommentListModel::ProjectCommentListModel(std::function<QString(const QUuid &)> authorName, QObject *parent)
    : KeyedListModel<Comment, QUuid>(parent), m_authorName(std::move(authorName))
{
}

QVariant ProjectCommentListModel::data(const QModelIndex &index, int role) const
{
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
        return comment->parentId ? UuidText::upper(*comment->parentId) : QString();
    case authorFirstNameRole:
        return firstWord(m_authorName(comment->userId));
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
    };
}

void ProjectCommentListModel::setComments(const QList<Comment> &comments)
{
    if (replaceRows(comments))
        emit countChanged();
}

void ProjectCommentListModel::authorNamesChanged()
{
    announceAllChanged({authorNameRole, authorFirstNameRole});
}

QString ProjectCommentListModel::firstWord(const QString &name)
{
    const QStringList pieces = name.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return pieces.isEmpty() ? name : pieces.first();
}
