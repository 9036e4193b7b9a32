// The panel's Qt Quick tests get the panel fixture on the local backend as the singleton
// PanelFixture of "TaskDetailTest", made once for all test files.
#include "TaskDetailPanelFixture.h"

#include "support/QuickTestSetupHook.h"

#include <QtQml/QQmlEngine>

#include <memory>

namespace {

std::unique_ptr<TaskDetailPanelFixture> fixture;

} // namespace

namespace quick_test_setup {

void engineAvailable(QQmlEngine &)
{
    if (!fixture)
        fixture = std::make_unique<TaskDetailPanelFixture>();
    qmlRegisterSingletonInstance("TaskDetailTest", 1, 0, "PanelFixture", fixture.get());
}

void cleanupTestCase()
{
    fixture.reset();
}

} // namespace quick_test_setup
