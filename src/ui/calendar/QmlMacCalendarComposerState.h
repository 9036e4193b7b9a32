#pragma once

#include "ui/calendar/MacCalendarComposerState.h"

#include <QtQml/qqmlregistration.h>

// Names the calendar page's MacCalendarComposerState in QML, so qmllint checks what the views read from it.
struct QmlMacCalendarComposerState {
    Q_GADGET
    QML_FOREIGN(MacCalendarComposerState)
    QML_NAMED_ELEMENT(MacCalendarComposerState)
    QML_UNCREATABLE("made by the calendar page")
};
