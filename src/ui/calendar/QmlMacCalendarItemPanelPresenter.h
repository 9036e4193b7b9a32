#pragma once

#include "ui/calendar/MacCalendarItemPanelPresenter.h"

#include <QtQml/qqmlregistration.h>

// Names the calendar page's MacCalendarItemPanelPresenter in QML, so qmllint checks what the views read from it.
struct QmlMacCalendarItemPanelPresenter {
    Q_GADGET
    QML_FOREIGN(MacCalendarItemPanelPresenter)
    QML_NAMED_ELEMENT(MacCalendarItemPanelPresenter)
    QML_UNCREATABLE("made by the calendar page")
};
