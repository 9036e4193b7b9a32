#pragma once

#include "ui/calendar/MacCalendarMonthCellListModel.h"

#include <QtQml/qqmlregistration.h>

// Describes the month grid's day cells to QML, so qmllint checks what the view reads.
struct QmlMacCalendarMonthCellListModel {
    Q_GADGET
    QML_FOREIGN(MacCalendarMonthCellListModel)
    QML_ANONYMOUS
};
