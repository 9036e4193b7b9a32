#pragma once

#include "ui/home/MacHomePage.h"

#include <QtCore/QUuid>

// Makes what My Home stands on for `user`, before the shell's session is added. The application
// hands its factory to the QML engine (QmlEngineServices). GUI thread.
class HomePageFactory {
public:
    virtual ~HomePageFactory() = default;

    virtual MacHomePage::Parts homePageParts(const QUuid &user) = 0;
};
