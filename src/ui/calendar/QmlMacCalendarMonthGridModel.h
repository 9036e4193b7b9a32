#pragma once

#include "ui/calendar/MacCalendarMonthGridModel.h"

#include <QtQml/qqmlregistration.h>

// Names the calendar page's MacCalendarMonthGridModel in QML, so qmllint checks what the views read from it.
struct QmlMacCalendarMonthGridModel {
    Q_GADGET
    QML_FOREIGN(MacCalendarMonthGridModel)
    QML_NAMED_ELEMENT(MacCalendarMonthGridModel)
    QML_UNCREATABLE("made by the calendar page")
};
