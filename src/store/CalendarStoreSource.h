#pragma once

#include "models/CalendarItem.h"

#include <QtCore/QUuid>

#include <functional>

// The calendar page's writes into the workspace store, bound to the user it was built for.
struct CalendarStoreSource {
    std::function<void(const CalendarItem &item)> apply;
    std::function<void(QUuid itemId)> remove;
};
