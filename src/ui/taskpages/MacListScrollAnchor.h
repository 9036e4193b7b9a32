#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

// Keeps the row under the reader's eye in place when rows above it come and go: the list notes
// which row sits at the top of its viewport and how far it is scrolled into it, and after a change
// it learns where that row (or, when it left, its nearest surviving neighbour) now is. A list
// scrolled to its very top has no place to keep, so new rows at the top show up as they arrive.
class MacListScrollAnchor {
public:
    struct Place {
        QString itemId;
        // How far the viewport's top edge sits below the item's top edge.
        double offset = 0;

        friend bool operator==(const Place &, const Place &) = default;
    };

    struct Placement {
        int row = 0;
        double offset = 0;

        friend bool operator==(const Placement &, const Placement &) = default;
    };

    // The place of a list whose content is scrolled to `contentY`, with `topItemId` (starting at
    // `topItemY`) at the top of its viewport; none at the top or without a top item.
    static std::optional<Place> placeAt(const QString &topItemId, double topItemY, double contentY, double originY);

    // Where to put the viewport after the list's items went from `before` to `after`: the kept
    // place's row with its offset, else the first row after it that survived, else the last row
    // before it that did, at their top. None when nothing is kept or nothing survived.
    static std::optional<Placement>
    placementAfterChange(const QList<QString> &before, const std::optional<Place> &place, const QList<QString> &after);
};
