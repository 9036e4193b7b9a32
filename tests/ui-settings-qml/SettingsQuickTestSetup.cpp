// The Settings keys tests open the tab view through the fixture's settings page factory, handed to
// each engine as the application hands its own; the singleton Fixture of "SettingsTest" names the
// manager and reads back what the keys wrote.
#include "SettingsKeysFixture.h"

#include "design/QmlEngineServices.h"
#include "support/QuickTestSetupHook.h"

#include <QtQml/QQmlEngine>

#include <memory>

namespace {

std::unique_ptr<SettingsKeysFixture> fixture;

} // namespace

namespace quick_test_setup {

void engineAvailable(QQmlEngine &engine)
{
    if (!fixture)
        fixture = std::make_unique<SettingsKeysFixture>();
    QmlEngineServices::provide<MacSettingsPageFactory>(engine, *fixture);
    qmlRegisterSingletonInstance("SettingsTest", 1, 0, "Fixture", fixture.get());
}

void cleanupTestCase()
{
    fixture.reset();
}

} // namespace quick_test_setup
