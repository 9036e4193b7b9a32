#pragma once

#include "ui/activity/MacActivityPage.h"

#include <QtCore/QUuid>

// Makes what the Activity page stands on for `user`, before the shell's session is added. The
// application hands its factory to the QML engine (QmlEngineServices). GUI thread.
class ActivityPageFactory {
public:
    virtual ~ActivityPageFactory() = default;

    virtual MacActivityPage::Parts activityPageParts(const QUuid &user) = 0;
};
