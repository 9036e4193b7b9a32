// The panel's Qt Quick tests get the panel fixture on the local backend as the singleton
// PanelFixture of "TaskDetailTest", made once for all test files.
#include "TaskDetailPanelFixture.h"

#include "support/QuickTestSetupHook.h"

#include "store/MacDataStore.h"

#include <QtQml/QQmlEngine>

#include <memory>

namespace {

std::unique_ptr<TaskDetailPanelFixture> fixture;

} // namespace

namespace quick_test_setup {

void engineAvailable(QQmlEngine &)
{
    if (!fixture) {
        // The panel reads edit rights from the process's store, which then belongs to Maya.
        MacDataStoreServices services;
        services.currentUserId = [] { return std::optional<QUuid>(zelvor::testing::DemoBackend::maya); };
        MacDataStore::configureShared(std::move(services));
        fixture = std::make_unique<TaskDetailPanelFixture>();
    }
    qmlRegisterSingletonInstance("TaskDetailTest", 1, 0, "PanelFixture", fixture.get());
}

void cleanupTestCase()
{
    fixture.reset();
}

} // namespace quick_test_setup
