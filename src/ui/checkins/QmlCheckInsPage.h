#pragma once

#include "ui/checkins/MacCheckInsPage.h"

#include <QtQml/qqmlregistration.h>

// Names the Check-ins page in QML, so the view declares the type of the page it lays out.
struct QmlCheckInsPage {
    Q_GADGET
    QML_FOREIGN(MacCheckInsPage)
    QML_NAMED_ELEMENT(MacCheckInsPage)
    QML_UNCREATABLE("The Check-ins page host makes the page.")
};
