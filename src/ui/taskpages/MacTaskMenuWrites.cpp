/*
 * Carries out the context-menu entries that every task page shares, each reporting through the
 * page's toast. The move turns raw service pointers into the move services the shared action
 * needs. The toast and the store are held by QPointer, so a page or store destroyed before the
 * move ends is never touched.
 */
#include "ui/taskpages/MacTaskMenuWrites.h"

#include "platform/foundation/CalendarContext.h"
#include "services/directory/NotificationAPIService.h"
#include "store/MacDataStore.h"
#include "ui/taskpages/MacTaskPageActions.h"
#include "ui/taskpages/MacTasksPageToast.h"
#include "ui/taskpages/MacTasksPageWrites.h"

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>

void MacTaskMenuWrites::copyTitle(const QString &title, MacTasksPageToast &toast)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard) {
        // A missing clipboard is the only failure this can report, since a write returns no
        // outcome.
        toast.show(QStringLiteral("Could not copy task title"), true);
        return;
    }
    clipboard->clear();
    clipboard->setText(title);
    toast.show(QStringLiteral("Task title copied"), false);
}

Timestamp MacTaskMenuWrites::quickDueDate(TaskQuickDueDate pick)
{
    // The current time and the calendar come from one system context, so the pick is computed
    // against a single "now".
    const CalendarContext calendar = CalendarContext::system();
    return dueDate(pick, calendar.now(), calendar);
}

QCoro::Task<> MacTaskMenuWrites::reportPing(QCoro::Task<PingOutcome> ping, QPointer<MacTasksPageToast> toast)
{
    // The coroutine owns the ping, and the toast may be gone by the time it resolves, hence the
    // check.
    const PingOutcome outcome = co_await std::move(ping);
    if (toast)
        toast->show(NotificationAPIService::pingOutcomeMessage(outcome), outcome.showsAsError());
}

void MacTaskMenuWrites::moveTask(const TaskItem &task, const Project &destination, const MoveServices &services,
                                 MacTasksPageToast *toast)
{
    // Both are dereferenced below, so without either the move is dropped with no toast at all.
    if (!services.writer || !services.activityLog)
        return;
    QPointer<MacTasksPageToast> shown(toast);
    QPointer<MacDataStore> store(services.store);
    // report(false) builds the status reporter and report(true) the error one. Each does nothing
    // once the toast is destroyed.
    auto report = [shown](bool isError) {
        return [shown, isError](const QString &text) {
            if (shown)
                shown->show(text, isError);
        };
    };
    MacTaskPageActions::MoveServices moves{*services.writer,
                                           [store](const TaskItem &moved, const QUuid &earlier) {
                                               // Without a store, or after it is destroyed, the
                                               // local model is left unchanged.
                                               if (store)
                                                   store->upsertMovedTask(moved, earlier);
                                           },
                                           *services.activityLog};
    // The outcome reaches the user only through the two reporters built above.
    MacTasksPageWrites::launch(MacTaskPageActions::moveTaskToProject(task, destination, services.actingUserId,
                                                                     report(false), report(true), std::move(moves)));
}
