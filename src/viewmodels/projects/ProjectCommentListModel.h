#pragma once

#include "models/Comment.h"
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
    };
    Q_ENUM(Role)

    explicit ProjectCommentListModel(std::function<QString(const QUuid &)> authorName, QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return static_cast<int>(rows().size()); }
    // The first piece of `name` split at plain spaces (other white space does not split); the name
    // unchanged when it holds no piece.
    static QString firstWord(const QString &name);

    void setComments(const QList<Comment> &comments);
    // The directory moved: every row re-reads its author's name.
    void authorNamesChanged();

signals:
    void countChanged();

protected:
    QUuid keyOf(const Comment &row) const override { return row.id; }

private:
    std::function<QString(const QUuid &)> m_authorName;
};
