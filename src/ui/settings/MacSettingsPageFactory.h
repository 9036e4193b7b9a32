#pragma once

#include "ui/settings/MacSettingsEnvironment.h"

// How the Settings window's pages reach the application's services: the composition root
// implements it and hands it to the window's QML engine; tests and benchmarks give their own.
class MacSettingsPageFactory {
public:
    virtual ~MacSettingsPageFactory() = default;

    virtual MacSettingsEnvironment settingsEnvironment() = 0;
};
