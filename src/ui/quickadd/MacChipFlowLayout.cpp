/*
 * Places the chips greedily, line by line, in one pass, tracking the running x, the current line's
 * top and height, and the widest finished line.
 */
#include "ui/quickadd/MacChipFlowLayout.h"

#include <algorithm>
#include <cmath>

MacChipFlowLayout MacChipFlowLayout::arrange(const QList<QSizeF> &sizes, double availableWidth, double spacing,
                                             double lineSpacing)
{
    MacChipFlowLayout layout;
    double x = 0;
    double y = 0;
    double lineHeight = 0;
    double widest = 0;
    for (const QSizeF &size : sizes) {
        // x already includes the previous chip's trailing spacing, and x > 0 keeps an overflowing
        // chip on an empty line. Example: width 100, spacing 8, two 50-wide chips: the second
        // would need 58 + 50 = 108, so it wraps.
        if (x > 0 && x + size.width() > availableWidth) {
            // Subtracting spacing drops the gap after the line's last chip.
            widest = std::max(widest, x - spacing);
            y += lineHeight + lineSpacing;
            x = 0;
            lineHeight = 0;
        }
        layout.positions.append(QPointF(x, y));
        x += size.width() + spacing;
        lineHeight = std::max(lineHeight, size.height());
    }
    widest = std::max(widest, x - spacing);
    layout.size = QSizeF(std::isfinite(availableWidth) ? availableWidth : std::max(widest, 0.0), y + lineHeight);
    return layout;
}
