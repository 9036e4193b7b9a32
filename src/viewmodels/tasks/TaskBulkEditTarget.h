#pragma once

#include "viewmodels/tasks/TaskBulkEditHost.h"
#include "viewmodels/tasks/TaskRowTarget.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>

// The page a bulk edit acts for, watched across the edit's awaits like a row operation's target.
struct TaskBulkEditTarget {
    QPointer<QObject> guard;
    TaskBulkEditHost *host = nullptr;

    bool alive() const { return !guard.isNull(); }
    TaskRowTarget rows() const { return {guard, host}; }
};
