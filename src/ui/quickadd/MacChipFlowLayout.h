#pragma once

#include <QtCore/QList>
#include <QtCore/QPointF>
#include <QtCore/QSizeF>

// Where chips go when they flow like words: left to right, on to the next line when the next one
// does not fit. A chip fits when the chips before it on the line, each followed by `spacing`,
// plus its own width stay within the available width; the first chip of a line never moves down,
// so a chip wider than the line overflows it. Lines are top-aligned and as tall as their tallest
// chip, `lineSpacing` apart.
struct MacChipFlowLayout {
    QList<QPointF> positions;
    // The available width when it is finite, else the widest line; the lines' total height.
    QSizeF size;

    // `sizes` as each chip measured itself against `availableWidth` (infinite: one line).
    static MacChipFlowLayout arrange(const QList<QSizeF> &sizes, double availableWidth, double spacing,
                                     double lineSpacing);

    friend bool operator==(const MacChipFlowLayout &, const MacChipFlowLayout &) = default;
};
