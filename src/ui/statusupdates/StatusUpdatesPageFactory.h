#pragma once

#include "ui/statusupdates/MacStatusUpdatesPage.h"

#include <QtCore/QUuid>

// Makes what the Status Updates page stands on for `user`, before the shell's session is added.
// The application hands its factory to the QML engine (QmlEngineServices). GUI thread.
class StatusUpdatesPageFactory {
public:
    virtual ~StatusUpdatesPageFactory() = default;

    virtual MacStatusUpdatesPage::Parts statusUpdatesPageParts(const QUuid &user) = 0;
};
