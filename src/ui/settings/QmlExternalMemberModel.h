#pragma once

#include "ui/settings/MacExternalMemberModel.h"

#include <QtQml/qqmlregistration.h>

// Names MacExternalMemberModel in QML, so the Settings views declare the type they lay out and qmllint checks
// what they read from it.
struct QmlExternalMemberModel {
    Q_GADGET
    QML_FOREIGN(MacExternalMemberModel)
    QML_NAMED_ELEMENT(MacExternalMemberModel)
    QML_UNCREATABLE("The team page makes the list.")
};
