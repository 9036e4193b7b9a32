#pragma once

#include "ui/calendar/MacCalendarView.h"

#include <QtQml/qqmlregistration.h>

// Names the calendar page's MacCalendarView in QML, so qmllint checks what the views read from it.
struct QmlMacCalendarView {
    Q_GADGET
    QML_FOREIGN(MacCalendarView)
    QML_NAMED_ELEMENT(MacCalendarView)
    QML_UNCREATABLE("made by the calendar page")
};
