#pragma once

#include "ui/home/MacHomePage.h"

#include <QtQml/qqmlregistration.h>

// Names My Home's page in QML, so the view declares the type of the page it lays out.
struct QmlHomePage {
    Q_GADGET
    QML_FOREIGN(MacHomePage)
    QML_NAMED_ELEMENT(MacHomePage)
    QML_UNCREATABLE("My Home's page host makes the page.")
};
