#pragma once

#include "ui/calendar/MacCalendarGridItemListModel.h"

#include <QtQml/qqmlregistration.h>

// Describes the calendar grids' drawn occurrences to QML, so qmllint checks what the views read.
struct QmlMacCalendarGridItemListModel {
    Q_GADGET
    QML_FOREIGN(MacCalendarGridItemListModel)
    QML_ANONYMOUS
};
