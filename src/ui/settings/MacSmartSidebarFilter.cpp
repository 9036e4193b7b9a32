/*
 * Defines the fixed catalogue of smart sidebar filters, each an id, a label and a one-line detail,
 * in the order they are listed. The list is built once and handed out by reference.
 */
#include "ui/settings/MacSmartSidebarFilter.h"

const QList<MacSmartSidebarFilter> &MacSmartSidebarFilter::all()
{
    // A function-local static is initialised once, on first call, in a thread-safe way, and the
    // returned reference stays valid for the rest of the program. Each id is the key looked up in
    // the organisation's visibility map, so renaming one changes which stored entry applies to it.
    static const QList<MacSmartSidebarFilter> filters{
        {QStringLiteral("all"), QStringLiteral("All Tasks"), QStringLiteral("Every task across projects.")},
        {QStringLiteral("status-updates"), QStringLiteral("Status Updates"),
         QStringLiteral("Tasks with recent status updates.")},
        {QStringLiteral("pipeline"), QStringLiteral("Team Pipeline"),
         QStringLiteral("A pipeline per teammate, showing what each should do next.")},
        {QStringLiteral("assigned"), QStringLiteral("Assigned to Me"),
         QStringLiteral("Tasks where you are an assignee.")},
        {QStringLiteral("unassigned"), QStringLiteral("Unassigned"),
         QStringLiteral("Active team tasks with no assignees.")},
        {QStringLiteral("this-week"), QStringLiteral("This Week"), QStringLiteral("Due dates in the near window.")},
        {QStringLiteral("overdue"), QStringLiteral("Overdue"), QStringLiteral("Past due and incomplete.")},
        {QStringLiteral("calendar"), QStringLiteral("Team Calendar"), QStringLiteral("Calendar events and dates.")},
        {QStringLiteral("important"), QStringLiteral("Important"), QStringLiteral("High priority work.")},
        {QStringLiteral("stale"), QStringLiteral("Stale Tasks"), QStringLiteral("No recent activity.")},
        {QStringLiteral("trackers"), QStringLiteral("Trackers"), QStringLiteral("Cycle trackers that need attention.")},
        {QStringLiteral("activity"), QStringLiteral("Activity"), QStringLiteral("Workspace activity feed.")},
        {QStringLiteral("notifications"), QStringLiteral("Notifications"),
         QStringLiteral("Assignment and mention alerts.")},
    };
    return filters;
}
