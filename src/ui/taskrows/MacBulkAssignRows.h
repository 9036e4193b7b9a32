#pragma once

#include "ui/taskrows/MacAssigneeRosterRow.h"
#include "ui/taskrows/MacBulkAssignRoster.h"

#include <QtCore/QString>

// What the rows of the bulk assign popover show and do.
namespace mac_bulk_assign {

// The team rows, then the external rows, in the roster's order.
QList<MacAssigneeRosterRow> rows(const MacBulkAssignRoster &roster);
MacAssigneeRosterRow row(const MacBulkAssignRoster &roster, const Profile &person, bool isExternal);
// The line under the popover's title.
QString instructions(qint64 taskCount);

} // namespace mac_bulk_assign
