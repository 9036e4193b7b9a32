// The bell and search panel tests open their objects through the fixture's factories, handed to
// each engine as the application hands its own; the singleton Fixture of "FeedsTest" lays out the
// notifications and tells what was revealed.
#include "FeedsFixture.h"

#include "design/QmlEngineServices.h"
#include "support/QuickTestFixture.h"

QuickTestFixture QuickTestFixture::ofProgram()
{
    return make<FeedsFixture>("FeedsTest", "Fixture", [](FeedsFixture &fixture, QQmlEngine &engine) {
        QmlEngineServices::provide<NotificationPageFactory>(engine, fixture);
        QmlEngineServices::provide<SearchPanelFactory>(engine, fixture);
    });
}
