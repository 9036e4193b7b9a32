#pragma once

#include "models/CycleTracker.h"
#include "viewmodels/trackers/TrackerAttention.h"

#include <QtCore/QString>

// What a tracker row shows, worked out from its tracker and attention: the count chip and its
// tooltip, the progress ratio and its spoken percentage, the attention chip, and the texts of
// its controls.
class MacCycleTrackerRowPresentation {
public:
    // "3/5".
    static QString countText(const CycleTracker &tracker);
    // "3 of 5 posts this week".
    static QString countHelp(const CycleTracker &tracker);
    // count ÷ max(target, 1), at most 1.
    static double progress(const CycleTracker &tracker);
    // The progress as a whole percentage, halves away from zero.
    static int percent(const CycleTracker &tracker);
    static QString progressValueText(const CycleTracker &tracker);
    // The chip's text; empty when the row shows no chip (on track without `showsOnTrack`).
    static QString chipText(const TrackerAttention &attention, bool showsOnTrack);
    // The chip's "#RRGGBB" colour; empty for overdue, which takes the theme's danger colour.
    static QString chipHex(const TrackerAttention &attention);
    static QString addHelp(const QString &name) { return QStringLiteral("Add one to ") + name; }
    static QString optionsLabel(const QString &name) { return QStringLiteral("Options for ") + name; }
};
