// The motion tests' engines get the application's motion tokens over a stand-in desktop, and
// the desktop they run on as the singleton DesktopMotion of "MotionTest".
#include "DesktopMotionFixture.h"

#include "design/MacMotion.h"
#include "design/QmlEngineServices.h"
#include "support/QuickTestSetupHook.h"

#include <QtQml/QQmlEngine>

#include <memory>

namespace {

std::unique_ptr<DesktopMotionFixture> fixture;

} // namespace

namespace quick_test_setup {

void engineAvailable(QQmlEngine &engine)
{
    if (!fixture)
        fixture = std::make_unique<DesktopMotionFixture>();
    QmlEngineServices::provide(engine, fixture->motion());
    qmlRegisterSingletonInstance("MotionTest", 1, 0, "DesktopMotion", fixture.get());
}

void cleanupTestCase()
{
    fixture.reset();
}

} // namespace quick_test_setup
