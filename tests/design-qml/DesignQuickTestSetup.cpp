// The design system's Qt Quick tests get a loopback listener as the singleton RequestRecorder of
// "DesignTest", to see whether a view fetched an address that a name holds.
#include "support/QuickTestSetupHook.h"
#include "support/RequestRecorder.h"

#include <QtQml/QQmlEngine>

#include <memory>

namespace {

std::unique_ptr<RequestRecorder> recorder;

} // namespace

namespace quick_test_setup {

void engineAvailable(QQmlEngine &)
{
    if (!recorder)
        recorder = std::make_unique<RequestRecorder>();
    qmlRegisterSingletonInstance("DesignTest", 1, 0, "RequestRecorder", recorder.get());
}

void cleanupTestCase()
{
    recorder.reset();
}

} // namespace quick_test_setup
