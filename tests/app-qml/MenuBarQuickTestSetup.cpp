// The menu bar's Qt Quick tests get their fixture as the singleton Fixture of "MenuBarTest",
// made once for all test files.
#include "MenuBarFixture.h"

#include "support/QuickTestSetupHook.h"

#include <QtQml/QQmlEngine>

#include <memory>

namespace {

std::unique_ptr<MenuBarFixture> fixture;

} // namespace

namespace quick_test_setup {

void engineAvailable(QQmlEngine &)
{
    if (!fixture)
        fixture = std::make_unique<MenuBarFixture>();
    qmlRegisterSingletonInstance("MenuBarTest", 1, 0, "Fixture", fixture.get());
}

void cleanupTestCase()
{
    fixture.reset();
}

} // namespace quick_test_setup
