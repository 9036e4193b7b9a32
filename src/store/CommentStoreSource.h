#pragma once

#include "models/Comment.h"

#include <QCoro/QCoroTask>
#include <QtCore/QUuid>

#include <functional>

// A project page's comment reads and writes through the workspace store, bound to one user.
struct CommentStoreSource {
    std::function<QCoro::Task<>(QUuid projectId)> refresh;
    std::function<void(const Comment &comment)> apply;
};
