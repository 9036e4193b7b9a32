// The header test reaches its paths through the fixture, registered as the singleton Paths of
// "ProjectHeaderTest".
#include "HeaderPathFixture.h"

#include "support/QuickTestFixture.h"

QuickTestFixture QuickTestFixture::ofProgram()
{
    return make<HeaderPathFixture>("ProjectHeaderTest", "Paths");
}
