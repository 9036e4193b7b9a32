#include "platform/async/SingleShotTimer.h"

#include "moc_SingleShotTimer.cpp"
