#pragma once

#include "models/Profile.h"

#include <QtCore/QVariantMap>

#include <optional>

// One person's hold on a task: their pipeline's 1-based place for it, or none when the task is
// assigned to them but holds no place there.
struct MacPipelinePlacement {
    Profile profile;
    std::optional<int> place;

    const QUuid &id() const { return profile.id; }
    // The row of the expanded card's presence section: person id, name, avatar, email, place
    // text (empty: not added), its tooltip and the remove help.
    QVariantMap presenceRow() const;
    friend bool operator==(const MacPipelinePlacement &, const MacPipelinePlacement &) = default;
};
