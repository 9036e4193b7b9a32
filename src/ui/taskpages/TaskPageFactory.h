#pragma once

#include "models/SmartFilter.h"
#include "ui/taskpages/MacTasksPage.h"

#include <QtCore/QUuid>

#include <optional>

// Makes what the task pages QML shows stand on. The application hands its factory, over its own
// store and services, to the QML engine (QmlEngineServices); a benchmark or a test hands over
// another. GUI thread.
class TaskPageFactory {
public:
    virtual ~TaskPageFactory() = default;

    // The Tasks page of `user` over the list `filter` (every task when none), before the shell's
    // sidebar sections and session are added.
    virtual MacTasksPage::Parts tasksPageParts(const QUuid &user, std::optional<SmartFilter> filter) = 0;
};
