#pragma once

#include "models/CheckIn.h"

#include <QtCore/QUuid>

#include <functional>

// The check-ins page's writes into the workspace store, bound to one user.
struct MacCheckInStoreSource {
    std::function<void(const CheckIn &checkIn)> apply;
    std::function<void(QUuid checkInId)> remove;
};
