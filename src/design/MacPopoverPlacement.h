#pragma once

#include <QtCore/QPointF>
#include <QtCore/QRectF>
#include <QtCore/QSizeF>

// Where a popover with an arrow stands beside its anchor: under it when it fits, else above it
// when there is more room there; centred on the anchor (or starting at its left edge, as a menu
// opens at the pointer) and moved back inside the window by `margin`, with the arrow kept on the
// anchor's centre as far as the popover's corners allow.
struct MacPopoverPlacement {
    struct Input {
        QRectF anchor;  // in window coordinates
        QSizeF popover; // the whole popover, arrow included
        QSizeF window;
        double margin = 8;           // kept free along the window's edges
        double gap = 2;              // between the anchor and the arrow's tip
        double arrowInset = 0;       // the arrow's centre stays this far from the popover's sides
        bool leadingAligned = false; // starts at the anchor's left edge instead of centring on it
    };

    QPointF position;  // the popover's top left, in window coordinates
    double arrowX = 0; // the arrow's centre, from the popover's left edge
    bool opensAbove = false;

    static MacPopoverPlacement place(const Input &input);

    friend bool operator==(const MacPopoverPlacement &, const MacPopoverPlacement &) = default;
};
