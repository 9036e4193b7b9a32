#pragma once

#include <QCoreApplication>

// One QCoreApplication for the whole test program, made on first use: timers, network replies
// and queued calls need an event loop.
inline void ensureQtApp()
{
    if (QCoreApplication::instance() == nullptr) {
        static int argc = 1;
        static char name[] = "zelvor-tests";
        static char *argv[] = {name, nullptr};
        new QCoreApplication(argc, argv);
    }
}
