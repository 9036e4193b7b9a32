#pragma once

#include "ui/projectpage/MacMemberAvatarStack.h"

#include <QtQml/qqmlregistration.h>

// Names the header's member avatar stack in QML, so its view declares the type it binds to.
struct QmlMemberAvatarStack {
    Q_GADGET
    QML_FOREIGN(MacMemberAvatarStack)
    QML_NAMED_ELEMENT(MacMemberAvatarStack)
    QML_UNCREATABLE("The project page makes it.")
};
