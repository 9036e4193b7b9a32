#pragma once

#include <QtCore/QList>
#include <QtCore/QRectF>
#include <QtCore/QSizeF>

#include <functional>
#include <limits>

// One item of a wrapping flow: its size when nothing limits it, the width it asks for at least,
// and its size when offered a width (height free).
struct MacWrapItem {
    QSizeF ideal;
    double preferredMinimumWidth = 0;
    std::function<QSizeF(double width)> sizeAtWidth;
};

// A flow that puts items side by side from the leading edge and wraps them onto further rows when
// a row is full; `spacing` is both the gap in a row and between rows. Rows are top-aligned, as tall
// as their tallest item, and neither centred nor justified. Pure functions.
namespace mac_wrap_layout {

constexpr double unlimited = std::numeric_limits<double>::infinity();

// An item never narrower than its preferred minimum unless the room is, never wider than the room.
QSizeF itemSize(const MacWrapItem &item, double availableWidth);
// The size the flow needs within `proposedWidth` (unlimited for one row).
QSizeF measure(const QList<MacWrapItem> &items, double proposedWidth, double spacing);
// Each item's frame within `bounds`.
QList<QRectF> place(const QList<MacWrapItem> &items, const QRectF &bounds, double spacing);

} // namespace mac_wrap_layout
