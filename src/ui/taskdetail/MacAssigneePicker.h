#pragma once

#include "ui/taskrows/MacAssigneeRosterRow.h"
#include "ui/taskrows/MacQuickAddPeople.h"

#include <QtCore/QList>
#include <QtCore/QUuid>

// What the panel's assignee picker lists and what a click on a person does to the task's list.
class MacAssigneePicker {
public:
    // The picker's size in points before scaling.
    static constexpr double width = 300;
    static constexpr double maximumHeight = 300;
    static constexpr double rowHeight = 30;

    // The team first, then everybody else under the "External" heading, each in the roster's
    // order; a person is selected when the task lists them.
    static QList<MacAssigneeRosterRow> rows(const MacQuickAddPeople &roster, const QList<QUuid> &assigned);
    // As tall as its rows plus the heading's room when there is one, up to the maximum.
    static double height(const MacQuickAddPeople &roster);
    // A click takes the person off the task (every time they are listed) when they are on it,
    // else adds them at the end; the others keep their order.
    static QList<QUuid> toggled(QList<QUuid> assigned, const QUuid &personId);
};
