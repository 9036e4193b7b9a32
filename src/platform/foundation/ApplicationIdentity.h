#pragma once

#include <QtCore/QString>

// The application's identifier, such as "com.zelvor.mac": what the logging subsystem, the device
// token and desktop notifications name the program by. The entry point may name it outright;
// otherwise it is the desktop file name the running application carries (without ".desktop"),
// read without pulling the GUI library into the layers that ask. Empty when neither is set.
class ApplicationIdentity final {
public:
    static QString identifier();
    static void setIdentifier(const QString &identifier);
};
