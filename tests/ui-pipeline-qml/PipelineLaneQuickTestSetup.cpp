// The lane test opens its page through the fixture, registered as the singleton Fixture of
// "PipelineLaneTest".
#include "PipelineLaneFixture.h"

#include "support/QuickTestSetupHook.h"

#include <QtQml/QQmlEngine>

#include <memory>

namespace {

std::unique_ptr<PipelineLaneFixture> fixture;

} // namespace

namespace quick_test_setup {

void engineAvailable(QQmlEngine &)
{
    if (!fixture)
        fixture = std::make_unique<PipelineLaneFixture>();
    qmlRegisterSingletonInstance("PipelineLaneTest", 1, 0, "Fixture", fixture.get());
}

void cleanupTestCase()
{
    fixture.reset();
}

} // namespace quick_test_setup
