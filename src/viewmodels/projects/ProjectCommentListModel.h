#pragma once

#include "models/Comment.h"
#include "models/Profile.h"
#include "viewmodels/common/KeyedListModel.h"

#include <functional>

// A project's comments, newest first, with each author's name as the directory knows it. Rows
// change by id; a directory change redraws the names. GUI thread.
class ProjectCommentListModel final : public KeyedListModel<Comment, QUuid> {
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        commentIdRole = Qt::UserRole + 1,
        authorIdRole,
        authorNameRole,
        contentRole,
        createdAtRole,
        // The comment this one answers, or empty.
        parentIdRole,
        // The first word of the author's name, for the comment's header line.
        authorFirstNameRole,
        // The author's profile as the avatar draws it: whether the directory has one, and its
        // name, e-mail address and picture address (empty when absent).
        hasAuthorProfileRole,
        authorProfileNameRole,
        authorEmailRole,
        authorAvatarRole,
    };
    Q_ENUM(Role)

    using AuthorName = std::function<QString(const QUuid &)>;
    using Author = std::function<std::optional<Profile>(const QUuid &)>;

    // `author` gives the profile an avatar is drawn from; without one every author is unknown.
    explicit ProjectCommentListModel(AuthorName authorName, Author author = {}, QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return static_cast<int>(rows().size()); }
    // The first piece of `name` split at plain spaces (other white space does not split); the name
    // unchanged when it holds no piece.
    static QString firstWord(const QString &name);

    void setComments(const QList<Comment> &comments);
    // The directory moved: every row re-reads its author's name and profile.
    void authorNamesChanged();

signals:
    void countChanged();

protected:
    QUuid keyOf(const Comment &row) const override { return row.id; }

private:
    std::optional<Profile> authorOf(const Comment &comment) const;

    AuthorName m_authorName;
    Author m_author;
};
