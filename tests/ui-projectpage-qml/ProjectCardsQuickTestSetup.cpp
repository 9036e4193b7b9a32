// The cards test opens its page through the fixture, registered as the singleton Fixture of
// "ProjectCardsTest".
#include "ProjectCardsFixture.h"

#include "support/QuickTestFixture.h"

QuickTestFixture QuickTestFixture::ofProgram()
{
    return make<ProjectCardsFixture>("ProjectCardsTest", "Fixture");
}
