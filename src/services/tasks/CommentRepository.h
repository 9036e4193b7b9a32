#pragma once

#include "models/Comment.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QUuid>

#include <QCoro/QCoroTask>

namespace zelvor::backend {
class BackendClient;
}

// The project comments: the latest of a project and posting a new top-level one. GUI thread.
class CommentRepository {
public:
    explicit CommentRepository(zelvor::backend::BackendClient &client);

    // Newest first.
    QCoro::Task<QList<Comment>> fetchComments(QUuid projectId, int limit);
    // The content arrives trimmed and non-empty; the stored row comes back.
    QCoro::Task<Comment> addComment(QUuid projectId, QUuid userId, QString content);

private:
    zelvor::backend::BackendClient &m_client;
};
