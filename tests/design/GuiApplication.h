#pragma once

#include <QtGui/QGuiApplication>

// The test program's one GUI application, made on first use and kept for the whole run.
inline QGuiApplication &guiApplication()
{
    static int argc = 1;
    static char name[] = "design-tests";
    static char *argv[] = {name, nullptr};
    static QGuiApplication *const application = new QGuiApplication(argc, argv);
    return *application;
}
