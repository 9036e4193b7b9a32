#pragma once

#include "models/Project.h"
#include "models/TaskItem.h"

#include <QtCore/QList>

// One personal project of My Home with its open tasks in the order the page lists them.
struct MacHomeProjectRow {
    Project project;
    QList<TaskItem> tasks;

    friend bool operator==(const MacHomeProjectRow &, const MacHomeProjectRow &) = default;
};
