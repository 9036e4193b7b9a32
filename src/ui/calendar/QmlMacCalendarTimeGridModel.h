#pragma once

#include "ui/calendar/MacCalendarTimeGridModel.h"

#include <QtQml/qqmlregistration.h>

// Names the calendar page's MacCalendarTimeGridModel in QML, so qmllint checks what the views read from it.
struct QmlMacCalendarTimeGridModel {
    Q_GADGET
    QML_FOREIGN(MacCalendarTimeGridModel)
    QML_NAMED_ELEMENT(MacCalendarTimeGridModel)
    QML_UNCREATABLE("made by the calendar page")
};
