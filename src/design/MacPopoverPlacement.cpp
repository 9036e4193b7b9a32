/*
 * Computes a popover's position and arrow offset: chooses below or above the anchor, aligns it
 * horizontally, clamps it into the window inside the margins, then clamps the arrow between the
 * popover's insets.
 */
#include "design/MacPopoverPlacement.h"

#include <algorithm>

namespace {

// `value` moved into [low, high]; `low` when the range is empty (the start stays visible).
double clampedInto(double value, double low, double high)
{
    return high < low ? low : std::clamp(value, low, high);
}

} // namespace

MacPopoverPlacement MacPopoverPlacement::place(const Input &input)
{
    const QSizeF size = input.popover;
    const double below = input.anchor.bottom() + input.gap;
    const double above = input.anchor.top() - input.gap - size.height();
    const double roomBelow = input.window.height() - input.margin - below;
    const double roomAbove = input.anchor.top() - input.gap - input.margin;

    MacPopoverPlacement placement;
    // The popover opens above only when it overflows the room below and there is strictly more
    // room above; otherwise it stays below and is clamped upward.
    placement.opensAbove = size.height() > roomBelow && roomAbove > roomBelow;
    const double y = placement.opensAbove ? above : below;
    const double x = input.leadingAligned ? input.anchor.left() : input.anchor.center().x() - size.width() / 2;
    placement.position = QPointF(clampedInto(x, input.margin, input.window.width() - input.margin - size.width()),
                                 clampedInto(y, input.margin, input.window.height() - input.margin - size.height()));
    // The arrow offset is the anchor's centre minus the popover's x. With the centre at 100 and x
    // at 60 it is 40, then kept between arrowInset and the width minus arrowInset.
    placement.arrowX = clampedInto(input.anchor.center().x() - placement.position.x(), input.arrowInset,
                                   size.width() - input.arrowInset);
    return placement;
}
