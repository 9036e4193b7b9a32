#pragma once

#include <QtCore/QList>
#include <QtCore/QRectF>
#include <QtCore/QSizeF>

#include <functional>
#include <optional>

// A fixed leading column beside a card that takes the rest of the width, for exactly two items;
// the leading column narrows below a breakpoint and the pair is never shorter than a minimum.
// Every constant passes through the interface scale. Pure functions.
namespace mac_card_pair_layout {

struct Metrics {
    double breakpoint;
    double narrowLead;
    double wideLead;
    double gap;
    double minimumHeight;
};

Metrics metrics(double scale);
double leadWidth(double width, const Metrics &metrics);
// The card's size when offered a width, or its ideal size when offered none.
using CardSize = std::function<QSizeF(std::optional<double> width)>;
// The pair's size for a proposed width (none for its ideal width); (0, 0) unless two items.
QSizeF measure(int itemCount, std::optional<double> proposedWidth, const CardSize &cardSize, double scale);
// The frames of the leading column and the card; none unless two items.
QList<QRectF> place(int itemCount, const QRectF &bounds, double scale);

} // namespace mac_card_pair_layout
