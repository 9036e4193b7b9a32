// The Tasks view's Qt Quick tests open their pages through a factory over made-up rows, handed to
// each engine as the application hands its own; the singleton TasksFixture of "TaskPagesTest"
// says whom to open them for and fills the next page.
#include "TasksViewFixture.h"

#include "design/QmlEngineServices.h"
#include "platform/foundation/UuidText.h"
#include "support/QuickTestSetupHook.h"

#include <QtQml/QQmlEngine>

#include <memory>

namespace {

std::unique_ptr<TasksPageFixtureFactory> factory;
std::unique_ptr<TasksViewFixture> fixture;

} // namespace

QString TasksViewFixture::userId() const
{
    return UuidText::upper(TasksPageFixture::userId);
}

namespace quick_test_setup {

void engineAvailable(QQmlEngine &engine)
{
    if (!factory) {
        factory = std::make_unique<TasksPageFixtureFactory>(0, 3);
        fixture = std::make_unique<TasksViewFixture>(*factory);
    }
    QmlEngineServices::provide<TaskPageFactory>(engine, *factory);
    qmlRegisterSingletonInstance("TaskPagesTest", 1, 0, "TasksFixture", fixture.get());
}

void cleanupTestCase()
{
    fixture.reset();
    factory.reset();
}

} // namespace quick_test_setup
