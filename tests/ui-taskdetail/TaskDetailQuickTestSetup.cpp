// The panel's Qt Quick tests get the panel fixture on the local backend as the singleton
// PanelFixture of "TaskDetailTest", made once for all test files.
#include "TaskDetailPanelFixture.h"

#include "support/QuickTestFixture.h"

QuickTestFixture QuickTestFixture::ofProgram()
{
    return make<TaskDetailPanelFixture>("TaskDetailTest", "PanelFixture");
}
