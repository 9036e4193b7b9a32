#include "platform/async/SingleShotTimer.h"
