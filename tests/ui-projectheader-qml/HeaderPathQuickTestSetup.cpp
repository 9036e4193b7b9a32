// The header test reaches its paths through the fixture, registered as the singleton Paths of
// "ProjectHeaderTest".
#include "HeaderPathFixture.h"

#include "support/QuickTestSetupHook.h"

#include <QtQml/QQmlEngine>

#include <memory>

namespace {

std::unique_ptr<HeaderPathFixture> fixture;

} // namespace

namespace quick_test_setup {

void engineAvailable(QQmlEngine &)
{
    if (!fixture)
        fixture = std::make_unique<HeaderPathFixture>();
    qmlRegisterSingletonInstance("ProjectHeaderTest", 1, 0, "Paths", fixture.get());
}

void cleanupTestCase()
{
    fixture.reset();
}

} // namespace quick_test_setup
