#pragma once

#include "models/CycleTracker.h"
#include "viewmodels/trackers/MacCycleTrackerDraft.h"

#include <QtCore/QString>

#include <QCoro/QCoroTask>

#include <optional>

// What the tracker editor saves through: creates the tracker (without `tracker`) or changes it.
// Nothing when it was saved, else the message the editor shows; never throws.
class MacCycleTrackerSaver {
public:
    virtual ~MacCycleTrackerSaver() = default;
    virtual QCoro::Task<std::optional<QString>> saveTracker(std::optional<CycleTracker> tracker,
                                                            MacCycleTrackerDraft draft) = 0;
};
