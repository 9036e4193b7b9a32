#pragma once

#include "ui/settings/MacInvitingOrganizationModel.h"

#include <QtQml/qqmlregistration.h>

// Names MacInvitingOrganizationModel in QML, so the Settings views declare the type they lay out and qmllint checks
// what they read from it.
struct QmlInvitingOrganizationModel {
    Q_GADGET
    QML_FOREIGN(MacInvitingOrganizationModel)
    QML_NAMED_ELEMENT(MacInvitingOrganizationModel)
    QML_UNCREATABLE("The team page makes the list.")
};
