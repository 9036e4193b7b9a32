// The grids' Qt Quick tests get the calendar page fixture as the singleton GridFixture of
// "CalendarGridTest", made once for all test files.
#include "CalendarGridFixture.h"

#include "support/QuickTestFixture.h"

QuickTestFixture QuickTestFixture::ofProgram()
{
    return make<CalendarGridFixture>("CalendarGridTest", "GridFixture");
}
