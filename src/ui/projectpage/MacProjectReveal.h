#pragma once

#include "models/TaskItem.h"
#include "ui/shell/MacListAnchor.h"
#include "ui/shell/MacTaskReveal.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QUuid>

#include <optional>

// The project page's rules for revealing a task another part of the window asked for: what one
// attempt changes on the page and whether it needs the store's completed tasks or the
// notification's task, and what to do with the request once the completed tasks were fetched.
// The page carries out the steps; these functions only decide them.
class MacProjectReveal {
public:
    struct Page {
        QUuid projectId;
        bool tasksCollapsed = false;
        bool showsCompletedSection = false;
        bool showCompleted = false;
        const QList<TaskItem> *activeTasks = nullptr;
        const QList<TaskItem> *completedTasks = nullptr;
        bool didRequestCompletedForReveal = false;
    };

    struct Attempt {
        // False: no request, or one for another project's page.
        bool handled = false;
        bool expandTasks = false;
        bool openCompletedSection = false;
        bool unfoldCompleted = false;
        bool fetchCompleted = false;
        bool resolveNotificationTask = false;
        // The task was found: expand its row, scroll to the anchor and consume the request.
        std::optional<TaskItem> found;
        std::optional<MacListAnchor> anchor;
    };

    enum class AfterFetch {
        // The request was carried out or replaced meanwhile.
        stop,
        // The completed tasks are known and the task is in neither list: the request is dropped
        // and the user told the task is gone.
        dropAsGone,
        // The completed tasks could not be had: the request stays and the user is told.
        keepAsUnloaded,
        resolveNotificationTask,
        // A notification's request waits for a later attempt.
        keepPending,
    };

    static Attempt attempt(const std::optional<MacTaskReveal> &request, const Page &page);
    // `current`: the session's request now; `completedKnown`: the store holds the project's
    // completed tasks.
    static AfterFetch afterCompletedFetch(const MacTaskReveal &fetchedFor, const std::optional<MacTaskReveal> &current,
                                          bool completedKnown);

    static QString goneMessage(const QString &projectName);
    static QString unloadedMessage();
    static QString unavailableMessage();
};
