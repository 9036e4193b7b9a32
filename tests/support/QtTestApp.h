#pragma once

#include <QtCore/QCoreApplication>
#include <QtGui/QGuiApplication>

// The arguments every test program's application is made with: Qt keeps references to them for
// the application's whole life.
namespace qt_test_app {
inline int argc = 1;
inline char name[] = "zelvor-tests";
inline char *argv[] = {name, nullptr};
} // namespace qt_test_app

// One QCoreApplication for the whole test program, made on first use: timers, network replies
// and queued calls need an event loop.
inline void ensureQtApp()
{
    if (QCoreApplication::instance() == nullptr)
        new QCoreApplication(qt_test_app::argc, qt_test_app::argv);
}

// The same as a QGuiApplication, for programs that reach the clipboard, images, fonts, windows or
// Qt Quick (on the platform the environment names; ctest sets offscreen). A program holds one
// application for its whole run, so this must come before anything makes the plain one: a plain
// one found here stops the program rather than letting GUI calls fail further on.
inline void ensureQtGuiApp()
{
    if (QCoreApplication::instance() == nullptr)
        new QGuiApplication(qt_test_app::argc, qt_test_app::argv);
    else if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()) == nullptr)
        qFatal("The test program made a plain QCoreApplication before the QGuiApplication it needs");
}
