// The Tasks view's Qt Quick tests open their pages through a factory over made-up rows, handed to
// each engine as the application hands its own; the singleton TasksFixture of "TaskPagesTest"
// says whom to open them for and fills the next page.
#include "TasksViewFixture.h"

#include "design/QmlEngineServices.h"
#include "support/QuickTestFixture.h"

QuickTestFixture QuickTestFixture::ofProgram()
{
    return make<TasksViewFixture>("TaskPagesTest", "TasksFixture", [](TasksViewFixture &fixture, QQmlEngine &engine) {
        QmlEngineServices::provide<TaskPageFactory>(engine, fixture.factory());
    });
}
