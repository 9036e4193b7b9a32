#pragma once

#include <QtCore/QUuid>
#include <QtCore/QtGlobal>

#include <functional>
#include <optional>

// Who started a duplication and against which workspace authorisation; checked again before and
// after the insert so that a duplicate never lands in another account's lists.
struct TaskDuplicationSessionSnapshot {
    QUuid userId;
    quint64 authorizationEpoch = 0;

    // The user is compared first; the epoch is read only when the users match.
    bool isCurrent(const std::optional<QUuid> &currentUserId, const std::function<quint64()> &currentEpoch) const
    {
        return currentUserId && *currentUserId == userId && currentEpoch() == authorizationEpoch;
    }

    bool operator==(const TaskDuplicationSessionSnapshot &) const = default;
};
