#pragma once

#include <QtCore/QUuid>

#include <optional>

// What My Home's view keeps for itself while it lives: the tracker under the pointer, whether
// the completed list is open under its band, and whether a personal task is being prepared.
struct MacHomeViewState {
    std::optional<QUuid> hoveredTrackerId;
    bool isCompletedExpanded = false;
    bool isPreparingPersonalTask = false;

    friend bool operator==(const MacHomeViewState &, const MacHomeViewState &) = default;
};
