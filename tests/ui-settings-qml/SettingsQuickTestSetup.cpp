// The Settings keys tests open the tab view through the fixture's settings page factory, handed to
// each engine as the application hands its own; the singleton Fixture of "SettingsTest" names the
// manager and reads back what the keys wrote.
#include "SettingsKeysFixture.h"

#include "design/QmlEngineServices.h"
#include "support/QuickTestFixture.h"

QuickTestFixture QuickTestFixture::ofProgram()
{
    return make<SettingsKeysFixture>("SettingsTest", "Fixture", [](SettingsKeysFixture &fixture, QQmlEngine &engine) {
        QmlEngineServices::provide<MacSettingsPageFactory>(engine, fixture);
    });
}
