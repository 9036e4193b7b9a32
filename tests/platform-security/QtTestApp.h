#pragma once

#include <QCoreApplication>

// One QCoreApplication for the whole test program: keychain jobs need an event loop.
inline void ensureQtApp()
{
    if (QCoreApplication::instance() == nullptr) {
        static int argc = 1;
        static char name[] = "platform-security-tests";
        static char *argv[] = {name, nullptr};
        new QCoreApplication(argc, argv);
    }
}
