#pragma once

#include "ui/activity/MacActivityPage.h"

#include <QtQml/qqmlregistration.h>

// Names the Activity page in QML, so the view declares the type of the page it lays out.
struct QmlActivityPage {
    Q_GADGET
    QML_FOREIGN(MacActivityPage)
    QML_NAMED_ELEMENT(MacActivityPage)
    QML_UNCREATABLE("The Activity page host makes the page.")
};
