#pragma once

#include "models/CycleTracker.h"
#include "viewmodels/trackers/TrackerAttention.h"

#include <QtCore/QString>
#include <QtCore/QUuid>

#include <optional>

// One element of a trackers list: a section heading, a project's title bar, or a tracker row
// with what the row shows of it. `key` tells entries apart across rebuilds.
struct MacCycleTrackerListEntry {
    enum class Kind { section, project, tracker };

    Kind kind = Kind::tracker;
    QString key;
    // Section heading and project title bar.
    QString title;
    int count = 0;
    bool isExternal = false;
    QString parentLabel;
    QString parentKind;
    std::optional<QString> projectIcon;
    // Project title bar and tracker row: the project's id and colour token.
    QUuid projectId;
    std::optional<QString> projectColor;
    // Tracker row.
    CycleTracker tracker;
    TrackerAttention attention;
    QString dueLine;
    bool showsOnTrack = false;
    // No top padding: the first group of its section.
    bool isFirstInSection = false;

    friend bool operator==(const MacCycleTrackerListEntry &, const MacCycleTrackerListEntry &) = default;
};
