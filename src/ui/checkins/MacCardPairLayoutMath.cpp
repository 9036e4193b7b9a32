/*
 * Works out a two-item row: a leading column whose width steps down below a breakpoint, then a
 * gap, then a card that takes what is left. measure asks the caller's CardSize callback how tall
 * the card is at that leftover width, and place splits the given bounds the same way, so both use
 * the same lead for the same width.
 */
#include "ui/checkins/MacCardPairLayoutMath.h"

#include "design/ScaledMetric.h"

#include <algorithm>
#include <cmath>

namespace mac_card_pair_layout {

// Aggregate order fills breakpoint, narrowLead, wideLead, gap and minimumHeight, in that order.
Metrics metrics(double scale)
{
    return {scaledMetric(520, scale), scaledMetric(96, scale), scaledMetric(112, scale), scaledMetric(12, scale),
            scaledMetric(104, scale)};
}

double leadWidth(double width, const Metrics &metrics)
{
    // A width exactly at the breakpoint already gets the wide lead. With breakpoint 520, narrow 96
    // and wide 112, a width of 519 gives 96 and a width of 520 gives 112.
    return width < metrics.breakpoint ? metrics.narrowLead : metrics.wideLead;
}

QSizeF measure(int itemCount, std::optional<double> proposedWidth, const CardSize &cardSize, double scale)
{
    if (itemCount != 2)
        return {0, 0};
    const Metrics m = metrics(scale);
    if (proposedWidth && std::isfinite(*proposedWidth)) {
        const double width = *proposedWidth;
        // The card width is clamped at zero when the width is smaller than lead plus gap. With
        // lead 96 and gap 12, a width of 400 leaves a card of 292.
        const double cardWidth = std::max(0.0, width - leadWidth(width, m) - m.gap);
        return {width, std::max(m.minimumHeight, cardSize(cardWidth).height())};
    }
    // With no finite width, the ideal width always adds the wide lead, whatever the breakpoint.
    const QSizeF ideal = cardSize(std::nullopt);
    return {ideal.width() + m.wideLead + m.gap, std::max(m.minimumHeight, ideal.height())};
}

QList<QRectF> place(int itemCount, const QRectF &bounds, double scale)
{
    if (itemCount != 2)
        return {};
    const Metrics m = metrics(scale);
    const double lead = leadWidth(bounds.width(), m);
    const double cardWidth = std::max(0.0, bounds.width() - lead - m.gap);
    return {QRectF(bounds.left(), bounds.top(), lead, bounds.height()),
            QRectF(bounds.left() + lead + m.gap, bounds.top(), cardWidth, bounds.height())};
}

} // namespace mac_card_pair_layout
