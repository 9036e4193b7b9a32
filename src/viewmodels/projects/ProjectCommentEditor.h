#pragma once

#include "models/Comment.h"
#include "models/Profile.h"
#include "store/CommentStoreSource.h"
#include "viewmodels/tasks/TaskPageEnvironment.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QUuid>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

class ProjectHubHost;
class ProjectHubServices;

// The project hub's comments: the project's comments as the page shows them, newest first, the
// names of their authors, and posting one. A posted comment joins the list and the store with
// the row the backend returned; the authors of comments shown are fetched into the directory.
// GUI thread.
class ProjectCommentEditor final : public QObject {
    Q_OBJECT

public:
    ProjectCommentEditor(TaskPageEnvironment environment, std::shared_ptr<ProjectHubServices> hub, ProjectHubHost &host,
                         QObject *parent = nullptr);

    const QList<Comment> &comments() const { return m_comments; }
    void setComments(QList<Comment> comments);
    // The store's comments of the project: a list of other comments than those shown replaces
    // them, and their authors are fetched.
    void readStored(const QList<Comment> &stored);
    // The author's name from the directory, "Member" while it is unknown.
    QString authorName(const QUuid &userId) const;
    // The directory's profile of the user, for the comment's avatar; none when it has none.
    std::optional<Profile> author(const QUuid &userId) const;
    // `store`: the workspace store's comments, which take the posted one too.
    QCoro::Task<> addComment(QString text, std::optional<CommentStoreSource> store);

signals:
    void commentsChanged();

private:
    QCoro::Task<> prefetchAuthors(QList<Comment> comments);

    TaskPageEnvironment m_environment;
    std::shared_ptr<ProjectHubServices> m_hub;
    ProjectHubHost &m_host;
    QList<Comment> m_comments;
};
