#pragma once

#include "models/Project.h"
#include "models/TaskItem.h"
#include "platform/foundation/Timestamp.h"
#include "services/directory/PingOutcome.h"
#include "services/domain/TaskQuickDueDate.h"

#include <QCoro/QCoroTask>
#include <QtCore/QPointer>
#include <QtCore/QUuid>

class ActivityLogWriter;
class MacDataStore;
class MacTaskMoveWriter;
class MacTasksPageToast;

// What a task context menu's entries do the same way on every page that shows task rows: the
// title copy, the quick due date, the ping's report and the move to another project, each
// reporting its outcome in the page's toast while the toast lives. GUI thread.
class MacTaskMenuWrites {
public:
    // What a move needs; without the writer or the activity log nothing moves.
    struct MoveServices {
        QUuid actingUserId;
        MacTaskMoveWriter *writer = nullptr;
        ActivityLogWriter *activityLog = nullptr;
        MacDataStore *store = nullptr; // none: the moved task goes nowhere locally
    };

    // The desktop's clipboard reports no outcome: a write counts as done, a missing clipboard as
    // refused.
    static void copyTitle(const QString &title, MacTasksPageToast &toast);
    // The date of the quick pick for now, in the user's calendar.
    static Timestamp quickDueDate(TaskQuickDueDate pick);
    // Awaits the ping and shows its outcome, error-styled when the outcome says so.
    static QCoro::Task<> reportPing(QCoro::Task<PingOutcome> ping, QPointer<MacTasksPageToast> toast);
    // Starts the move; "Moved to <name>" or the move error goes to `toast`.
    static void moveTask(const TaskItem &task, const Project &destination, const MoveServices &services,
                         MacTasksPageToast *toast);
};
