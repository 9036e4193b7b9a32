#pragma once

#include "ui/statusupdates/MacStatusUpdatesPage.h"

#include <QtQml/qqmlregistration.h>

// Names the Status Updates page in QML, so the view declares the type of the page it lays out.
struct QmlStatusUpdatesPage {
    Q_GADGET
    QML_FOREIGN(MacStatusUpdatesPage)
    QML_NAMED_ELEMENT(MacStatusUpdatesPage)
    QML_UNCREATABLE("The Status Updates page host makes the page.")
};
