#pragma once

#include "ui/search/MacSearchPanel.h"

#include <QtQml/qqmlregistration.h>

// Names the search panel in QML, so its view declares the type of the panel it lays out.
struct QmlSearchPanel {
    Q_GADGET
    QML_FOREIGN(MacSearchPanel)
    QML_NAMED_ELEMENT(MacSearchPanel)
    QML_UNCREATABLE("The search panel host makes the panel.")
};
