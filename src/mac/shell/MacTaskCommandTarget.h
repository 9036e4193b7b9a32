#pragma once

// The Task menu's bridge lives with the task rows; the session reaches it through this name.
#include "mac/taskrows/MacTaskCommandTarget.h"
