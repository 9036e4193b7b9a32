// The Check-ins views' Qt Quick tests get the page fixture as the singleton PageFixture of
// "CheckInsTest", made once for all test files.
#include "CheckInsPageFixture.h"

#include "support/QuickTestSetupHook.h"

#include <QtQml/QQmlEngine>

#include <memory>

namespace {

std::unique_ptr<CheckInsPageFixture> fixture;

} // namespace

namespace quick_test_setup {

void engineAvailable(QQmlEngine &)
{
    if (!fixture)
        fixture = std::make_unique<CheckInsPageFixture>();
    qmlRegisterSingletonInstance("CheckInsTest", 1, 0, "PageFixture", fixture.get());
}

void cleanupTestCase()
{
    fixture.reset();
}

} // namespace quick_test_setup
