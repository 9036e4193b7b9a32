// The lane test opens its page through the fixture, registered as the singleton Fixture of
// "PipelineLaneTest" and as the engine's pipeline page factory.
#include "PipelineLaneFixture.h"

#include "support/QuickTestSetupHook.h"

#include "design/QmlEngineServices.h"

#include <QtQml/QQmlEngine>

#include <memory>

namespace {

std::unique_ptr<PipelineLaneFixture> fixture;

} // namespace

namespace quick_test_setup {

void engineAvailable(QQmlEngine &engine)
{
    if (!fixture)
        fixture = std::make_unique<PipelineLaneFixture>();
    qmlRegisterSingletonInstance("PipelineLaneTest", 1, 0, "Fixture", fixture.get());
    QmlEngineServices::provide<PipelinePageFactory>(engine, *fixture);
}

void cleanupTestCase()
{
    fixture.reset();
}

} // namespace quick_test_setup
