/*
 * Keeps the list's top visible row by item id so the reader's place survives changes to the rows.
 * note records the place as the view scrolls, and before snapshots the ids ahead of a change.
 * placementAfterChange maps the kept place onto the new rows, and restore reinstates a remembered
 * place.
 */
#include "ui/taskpages/MacTasksPageScrollKeeper.h"

#include "ui/taskpages/MacTasksListModel.h"

void MacTasksPageScrollKeeper::note(int topRow, double topRowY, double contentY, double originY)
{
    // A topRow outside the model, such as -1, is noted with no item id.
    const QString topItemId = topRow >= 0 && topRow < m_items.count() ? m_items.items()[topRow].id : QString();
    m_place = MacListScrollAnchor::placeAt(topItemId, topRowY, contentY, originY);
}

MacTasksPageScrollKeeper::Before MacTasksPageScrollKeeper::before() const
{
    return {itemIds(), m_place};
}

std::optional<MacListScrollAnchor::Placement> MacTasksPageScrollKeeper::placementAfterChange(const Before &before)
{
    const QList<QString> after = itemIds();
    // Identical ids need no move and keep the current place.
    if (after == before.itemIds)
        return std::nullopt;
    const auto placement = MacListScrollAnchor::placementAfterChange(before.itemIds, before.place, after);
    if (!placement) {
        // The kept row is no longer listed, so the place is forgotten rather than left naming a
        // missing item.
        m_place.reset();
        return std::nullopt;
    }
    // Kept here too, in case the view is already where it should be and reports no move.
    m_place = MacListScrollAnchor::Place{after[placement->row], placement->offset};
    return placement;
}

std::optional<MacListScrollAnchor::Placement> MacTasksPageScrollKeeper::restore(const QString &itemId, double offset)
{
    // An id the model does not list gives a row below zero, which returns nothing and leaves the
    // kept place unchanged.
    const int row = itemId.isEmpty() ? -1 : m_items.rowOf(itemId);
    if (row < 0)
        return std::nullopt;
    m_place = MacListScrollAnchor::Place{itemId, offset};
    return MacListScrollAnchor::Placement{row, offset};
}

QList<QString> MacTasksPageScrollKeeper::itemIds() const
{
    QList<QString> ids;
    ids.reserve(m_items.count());
    for (const MacTasksListItem &item : m_items.items())
        ids.append(item.id);
    return ids;
}
