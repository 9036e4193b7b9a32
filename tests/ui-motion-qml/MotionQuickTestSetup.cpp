// The motion tests' engines get the application's motion tokens over a stand-in desktop, and
// the desktop they run on as the singleton DesktopMotion of "MotionTest".
#include "DesktopMotionFixture.h"

#include "design/MacMotion.h"
#include "design/QmlEngineServices.h"
#include "support/QuickTestFixture.h"

QuickTestFixture QuickTestFixture::ofProgram()
{
    return make<DesktopMotionFixture>("MotionTest", "DesktopMotion",
                                      [](DesktopMotionFixture &fixture, QQmlEngine &engine) {
                                          QmlEngineServices::provide(engine, fixture.motion());
                                      });
}
