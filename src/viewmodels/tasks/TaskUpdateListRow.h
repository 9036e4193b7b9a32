#pragma once

#include "models/StatusUpdate.h"

#include <QtCore/QString>

// One status update as the panel lists it: the row, its author as the directory knows them (an
// author it does not know shows as "Someone" without a picture), how long ago it was posted, and
// whether the signed-in user may edit and delete it.
struct TaskUpdateListRow {
    StatusUpdate update;
    QString authorName;
    QString authorAvatar;
    QString timeText;
    bool canModify = false;
    bool isAuthorKnown = false;

    friend bool operator==(const TaskUpdateListRow &, const TaskUpdateListRow &) = default;
};
