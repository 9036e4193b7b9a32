// The bell and search panel tests open their objects through the fixture's factories, handed to
// each engine as the application hands its own; the singleton Fixture of "FeedsTest" lays out the
// notifications and tells what was revealed.
#include "FeedsFixture.h"

#include "design/QmlEngineServices.h"
#include "support/QuickTestSetupHook.h"

#include <QtQml/QQmlEngine>

#include <memory>

namespace {

std::unique_ptr<FeedsFixture> fixture;

} // namespace

namespace quick_test_setup {

void engineAvailable(QQmlEngine &engine)
{
    if (!fixture)
        fixture = std::make_unique<FeedsFixture>();
    QmlEngineServices::provide<NotificationPageFactory>(engine, *fixture);
    QmlEngineServices::provide<SearchPanelFactory>(engine, *fixture);
    qmlRegisterSingletonInstance("FeedsTest", 1, 0, "Fixture", fixture.get());
}

void cleanupTestCase()
{
    fixture.reset();
}

} // namespace quick_test_setup
