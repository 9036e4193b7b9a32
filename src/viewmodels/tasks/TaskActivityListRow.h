#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QString>

// One sentence of a task's activity as the panel lists it: the feed row's id, the sentence and
// how long ago it happened.
struct TaskActivityListRow {
    QString id;
    QString label;
    QDateTime createdAt;
    QString timeText;

    friend bool operator==(const TaskActivityListRow &, const TaskActivityListRow &) = default;
};
