/*
 * Records a list's scroll position as the top item's id plus an offset into that item, and after
 * the items change, maps that record back to a row and offset to scroll to.
 */
#include "ui/taskpages/MacListScrollAnchor.h"

#include <QtCore/QHash>

#include <algorithm>

namespace {

// Within half a point of the top counts as the top.
constexpr double topTolerance = 0.5;

} // namespace

std::optional<MacListScrollAnchor::Place> MacListScrollAnchor::placeAt(const QString &topItemId, double topItemY,
                                                                       double contentY, double originY)
{
    // An empty id, or a scroll within half a point of the origin, gives no place: contentY 100.3
    // with originY 100 counts as the top.
    if (topItemId.isEmpty() || contentY - originY <= topTolerance)
        return std::nullopt;
    // The offset is clamped at zero when the item starts below the viewport's top edge.
    return Place{topItemId, std::max(0.0, contentY - topItemY)};
}

std::optional<MacListScrollAnchor::Placement>
MacListScrollAnchor::placementAfterChange(const QList<QString> &before, const std::optional<Place> &place,
                                          const QList<QString> &after)
{
    if (!place || after.isEmpty())
        return std::nullopt;
    QHash<QString, int> rows;
    rows.reserve(after.size());
    for (qsizetype row = 0; row < after.size(); ++row)
        rows.insert(after[row], static_cast<int>(row));
    // A surviving item keeps its offset; a neighbour that replaces it is placed at offset 0.
    if (const auto kept = rows.constFind(place->itemId); kept != rows.cend())
        return Placement{*kept, place->offset};
    const qsizetype was = before.indexOf(place->itemId);
    if (was < 0)
        return std::nullopt;
    // Later neighbours are tried first, then earlier ones.
    for (qsizetype row = was + 1; row < before.size(); ++row) {
        if (const auto next = rows.constFind(before[row]); next != rows.cend())
            return Placement{*next, 0};
    }
    for (qsizetype row = was - 1; row >= 0; --row) {
        if (const auto previous = rows.constFind(before[row]); previous != rows.cend())
            return Placement{*previous, 0};
    }
    return std::nullopt;
}
