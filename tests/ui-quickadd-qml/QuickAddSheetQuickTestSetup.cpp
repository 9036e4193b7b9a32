// The quick-add sheet's tests make their composers through the fixture, registered as the
// singleton Fixture of "QuickAddSheetTest".
#include "QuickAddSheetFixture.h"

#include "support/QuickTestSetupHook.h"

#include <QtQml/QQmlEngine>

#include <memory>

namespace {

std::unique_ptr<QuickAddSheetFixture> fixture;

} // namespace

namespace quick_test_setup {

void engineAvailable(QQmlEngine &)
{
    if (!fixture)
        fixture = std::make_unique<QuickAddSheetFixture>();
    qmlRegisterSingletonInstance("QuickAddSheetTest", 1, 0, "Fixture", fixture.get());
}

void cleanupTestCase()
{
    fixture.reset();
}

} // namespace quick_test_setup
