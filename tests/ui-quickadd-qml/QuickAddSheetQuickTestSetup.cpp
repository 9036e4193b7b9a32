// The quick-add sheet's tests make their composers through the fixture, registered as the
// singleton Fixture of "QuickAddSheetTest".
#include "QuickAddSheetFixture.h"

#include "support/QuickTestFixture.h"

QuickTestFixture QuickTestFixture::ofProgram()
{
    return make<QuickAddSheetFixture>("QuickAddSheetTest", "Fixture");
}
