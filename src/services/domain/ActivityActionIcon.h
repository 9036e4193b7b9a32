#pragma once

#include <QtCore/QString>

// The small icon that ends an activity row: a symbol name and its tint. The tint is a theme
// colour's name ("accent", "textSecondary", "destructive") or a fixed colour as "#RRGGBB".
struct ActivityActionIcon {
    QString symbol;
    QString tint;

    friend bool operator==(const ActivityActionIcon &, const ActivityActionIcon &) = default;
};

// The icon of a stored activity action (normalised first), or of the key "check-in" for a
// check-in row: an exact wording first, then renames, assignments and removals, else a bolt.
ActivityActionIcon activityActionIcon(const QString &action);
// The second stage of activityActionIcon, for wordings no exact entry covers.
ActivityActionIcon activityActionIconFallback(const QString &action);
