// The design system's Qt Quick tests get a loopback listener as the singleton RequestRecorder of
// "DesignTest", to see whether a view fetched an address that a name holds.
#include "support/QuickTestFixture.h"
#include "support/RequestRecorder.h"

QuickTestFixture QuickTestFixture::ofProgram()
{
    return make<RequestRecorder>("DesignTest", "RequestRecorder");
}
