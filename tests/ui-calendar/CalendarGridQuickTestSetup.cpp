// The grids' Qt Quick tests get the calendar page fixture as the singleton GridFixture of
// "CalendarGridTest", made once for all test files.
#include "CalendarGridFixture.h"

#include "support/QuickTestSetupHook.h"

#include <QtQml/QQmlEngine>

#include <memory>

namespace {

std::unique_ptr<CalendarGridFixture> fixture;

} // namespace

namespace quick_test_setup {

void engineAvailable(QQmlEngine &)
{
    if (!fixture)
        fixture = std::make_unique<CalendarGridFixture>();
    qmlRegisterSingletonInstance("CalendarGridTest", 1, 0, "GridFixture", fixture.get());
}

void cleanupTestCase()
{
    fixture.reset();
}

} // namespace quick_test_setup
