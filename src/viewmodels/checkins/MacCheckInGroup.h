#pragma once

#include "models/CheckIn.h"

#include <QtCore/QList>
#include <QtCore/QUuid>

// One author's check-ins of the viewed day, oldest first; never empty. The page keeps one row per
// author while that author's check-ins change, so its identity is `userId`.
struct MacCheckInGroup {
    QUuid userId;
    QList<CheckIn> entries;

    friend bool operator==(const MacCheckInGroup &, const MacCheckInGroup &) = default;
};
