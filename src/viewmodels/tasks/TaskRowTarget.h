#pragma once

#include "viewmodels/tasks/TaskRowHost.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>

// The page a row operation acts for, watched across the operation's awaits: once the page's
// object is gone the operation leaves it alone.
struct TaskRowTarget {
    QPointer<QObject> guard;
    TaskRowHost *host = nullptr;

    bool alive() const { return !guard.isNull(); }
};
