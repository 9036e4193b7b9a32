/*
 * Clamps each item's width to the room, then walks the items left to right in both measure and
 * place. A row breaks before an item that would cross the width, but only if the row already holds
 * something. An item wider than the room therefore still gets a row of its own rather than being
 * skipped.
 */
#include "ui/checkins/MacWrapLayoutMath.h"

#include <algorithm>
#include <cmath>

namespace mac_wrap_layout {

QSizeF itemSize(const MacWrapItem &item, double availableWidth)
{
    const double pref = item.preferredMinimumWidth;
    if (!std::isfinite(availableWidth))
        return {std::max(item.ideal.width(), pref), item.ideal.height()};
    const double avail = std::max(availableWidth, 0.0);
    const double p = std::min(pref, avail);
    // For ideal 120, minimum 80 and room 100: p is 80, and t is min(100, 120), which is 100. With
    // room 60: p is 60 and t is 60.
    const double t = std::min(avail, std::max(item.ideal.width(), p));
    const QSizeF measured = item.sizeAtWidth ? item.sizeAtWidth(t) : item.ideal;
    return {std::min(avail, std::max(measured.width(), p)), measured.height()};
}

QSizeF measure(const QList<MacWrapItem> &items, double proposedWidth, double spacing)
{
    double rowWidth = 0;
    double rowHeight = 0;
    double widest = 0;
    double total = 0;
    for (const MacWrapItem &item : items) {
        const QSizeF size = itemSize(item, proposedWidth);
        // The row is closed before this item; its width joins widest, and its height plus one gap
        // joins the total.
        if (rowWidth > 0 && proposedWidth < rowWidth + spacing + size.width()) {
            widest = std::max(widest, rowWidth);
            total += rowHeight + spacing;
            rowWidth = 0;
            rowHeight = 0;
        }
        rowWidth += size.width() + (rowWidth > 0 ? spacing : 0);
        rowHeight = std::max(rowHeight, size.height());
    }
    total += rowHeight;
    // The last row never enters widest inside the loop, so it is compared here.
    return {std::max(widest, rowWidth), total};
}

QList<QRectF> place(const QList<MacWrapItem> &items, const QRectF &bounds, double spacing)
{
    QList<QRectF> frames;
    frames.reserve(items.size());
    double x = bounds.left();
    double y = bounds.top();
    double rowHeight = 0;
    for (const MacWrapItem &item : items) {
        const QSizeF size = itemSize(item, bounds.width());
        // x already includes the gap after the previous item. For room 100, gap 10, and items 50
        // and 45: the second item would end at 105, so it wraps.
        if (x > bounds.left() && bounds.right() < x + size.width()) {
            x = bounds.left();
            y += rowHeight + spacing;
            rowHeight = 0;
        }
        frames.append(QRectF(QPointF(x, y), size));
        x += size.width() + spacing;
        rowHeight = std::max(rowHeight, size.height());
    }
    return frames;
}

} // namespace mac_wrap_layout
