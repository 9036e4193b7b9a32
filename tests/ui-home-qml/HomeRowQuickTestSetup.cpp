// My Home's row hands its clicks to a real page: the singleton Fixture of "HomeRowTest" holds it.
#include "HomeRowFixture.h"

#include "support/QuickTestFixture.h"

QuickTestFixture QuickTestFixture::ofProgram()
{
    return make<HomeRowFixture>("HomeRowTest", "Fixture");
}
