#pragma once

#include "ui/checkins/MacCheckInsPage.h"

#include <QtCore/QUuid>

// Makes what the Check-ins page stands on for `user`, before the shell's session is added. The
// application hands its factory to the QML engine (QmlEngineServices). GUI thread.
class CheckInsPageFactory {
public:
    virtual ~CheckInsPageFactory() = default;

    virtual MacCheckInsPage::Parts checkInsPageParts(const QUuid &user) = 0;
};
