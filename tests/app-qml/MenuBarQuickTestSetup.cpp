// The menu bar's Qt Quick tests get their fixture as the singleton Fixture of "MenuBarTest",
// made once for all test files.
#include "MenuBarFixture.h"

#include "support/QuickTestFixture.h"

QuickTestFixture QuickTestFixture::ofProgram()
{
    return make<MenuBarFixture>("MenuBarTest", "Fixture");
}
