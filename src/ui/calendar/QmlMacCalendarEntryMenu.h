#pragma once

#include "ui/calendar/MacCalendarEntryMenu.h"

#include <QtQml/qqmlregistration.h>

// Names the calendar page's MacCalendarEntryMenu in QML, so qmllint checks what the views read from it.
struct QmlMacCalendarEntryMenu {
    Q_GADGET
    QML_FOREIGN(MacCalendarEntryMenu)
    QML_NAMED_ELEMENT(MacCalendarEntryMenu)
    QML_UNCREATABLE("made by the calendar page")
};
