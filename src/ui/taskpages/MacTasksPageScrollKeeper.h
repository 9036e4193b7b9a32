#pragma once

#include "ui/taskpages/MacListScrollAnchor.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

class MacTasksListModel;

// Where the reader is in the Tasks page's list: the row at the top of the viewport and how far it
// is scrolled into it. When the rows change it tells where that row went, so the view can keep it
// under the reader's eye, and it puts a remembered top row back when the page is shown again.
class MacTasksPageScrollKeeper {
public:
    // The list as it was before a change, with the place kept then.
    struct Before {
        QList<QString> itemIds;
        std::optional<MacListScrollAnchor::Place> place;
    };

    explicit MacTasksPageScrollKeeper(const MacTasksListModel &items) : m_items(items) { }

    const std::optional<MacListScrollAnchor::Place> &place() const { return m_place; }
    QString topRowId() const { return m_place ? m_place->itemId : QString(); }
    double topRowOffset() const { return m_place ? m_place->offset : 0; }

    // The viewport moved: `topRow` (or -1) sits at its top, starting at `topRowY` in the content.
    void note(int topRow, double topRowY, double contentY, double originY);
    // Read before the rows change: a view that resets scrolls to the top while they are replaced.
    Before before() const;
    // Where the view should put the kept row now, if the rows changed and it is still listed.
    std::optional<MacListScrollAnchor::Placement> placementAfterChange(const Before &before);
    // Where to put a remembered top row, if it is listed; it becomes the kept place.
    std::optional<MacListScrollAnchor::Placement> restore(const QString &itemId, double offset);

private:
    QList<QString> itemIds() const;

    const MacTasksListModel &m_items;
    std::optional<MacListScrollAnchor::Place> m_place;
};
