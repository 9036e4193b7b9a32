#pragma once

#include "ui/taskrows/MacBulkAssignRoster.h"

#include <QtCore/QString>

// What one person's row of the bulk assign popover shows and does.
struct MacBulkAssignRow {
    enum class Indicator { emptyBox, partialBox, removePill };

    Profile person;
    bool isExternal = false;
    bool startsExternal = false; // the first external row carries the "EXTERNAL" heading
    QString name;
    QString caption; // empty: no caption
    Indicator indicator = Indicator::emptyBox;
    QString help;
    bool unassigns = false; // a click takes the person off instead of adding them

    friend bool operator==(const MacBulkAssignRow &, const MacBulkAssignRow &) = default;
};

namespace mac_bulk_assign {

// The team rows, then the external rows, in the roster's order.
QList<MacBulkAssignRow> rows(const MacBulkAssignRoster &roster);
MacBulkAssignRow row(const MacBulkAssignRoster &roster, const Profile &person, bool isExternal);
// The line under the popover's title.
QString instructions(qint64 taskCount);

} // namespace mac_bulk_assign
