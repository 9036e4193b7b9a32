// The cards test opens its page through the fixture, registered as the singleton Fixture of
// "ProjectCardsTest".
#include "ProjectCardsFixture.h"

#include "support/QuickTestSetupHook.h"

#include <QtQml/QQmlEngine>

#include <memory>

namespace {

std::unique_ptr<ProjectCardsFixture> fixture;

} // namespace

namespace quick_test_setup {

void engineAvailable(QQmlEngine &)
{
    if (!fixture)
        fixture = std::make_unique<ProjectCardsFixture>();
    qmlRegisterSingletonInstance("ProjectCardsTest", 1, 0, "Fixture", fixture.get());
}

void cleanupTestCase()
{
    fixture.reset();
}

} // namespace quick_test_setup
