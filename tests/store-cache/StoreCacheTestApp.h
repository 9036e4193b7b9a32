#pragma once

#include <QCoreApplication>

// One QCoreApplication for the whole test program: background work, keychain jobs and file
// watchers report back through its event loop.
inline void ensureStoreCacheTestApp()
{
    if (QCoreApplication::instance() == nullptr) {
        static int argc = 1;
        static char name[] = "store-cache-tests";
        static char *argv[] = {name, nullptr};
        new QCoreApplication(argc, argv);
    }
}
