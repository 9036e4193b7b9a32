// The Check-ins views' Qt Quick tests get the page fixture as the singleton PageFixture of
// "CheckInsTest", made once for all test files.
#include "CheckInsPageFixture.h"

#include "support/QuickTestFixture.h"

QuickTestFixture QuickTestFixture::ofProgram()
{
    return make<CheckInsPageFixture>("CheckInsTest", "PageFixture");
}
