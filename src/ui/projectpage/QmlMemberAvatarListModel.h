#pragma once

#include "ui/projectpage/MacMemberAvatarListModel.h"

#include <QtQml/qqmlregistration.h>

// Describes the avatar stack's people lists to QML, so qmllint checks what the header reads.
struct QmlMemberAvatarListModel {
    Q_GADGET
    QML_FOREIGN(MacMemberAvatarListModel)
    QML_ANONYMOUS
    QML_UNCREATABLE("The member avatar stack makes it.")
};
