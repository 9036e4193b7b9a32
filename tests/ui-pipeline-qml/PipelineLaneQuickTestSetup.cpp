// The lane test opens its page through the fixture, registered as the singleton Fixture of
// "PipelineLaneTest" and as the engine's pipeline page factory.
#include "PipelineLaneFixture.h"

#include "design/QmlEngineServices.h"
#include "support/QuickTestFixture.h"

QuickTestFixture QuickTestFixture::ofProgram()
{
    return make<PipelineLaneFixture>("PipelineLaneTest", "Fixture",
                                     [](PipelineLaneFixture &fixture, QQmlEngine &engine) {
                                         QmlEngineServices::provide<PipelinePageFactory>(engine, fixture);
                                     });
}
