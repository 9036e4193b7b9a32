/*
 * Places a task row's three meta items within a width and reports each frame and the total size.
 * arrange tries three layouts in turn: one line with the leading item left and the trailing pair
 * flush right; the leading item above the pair when the pair still fits side by side; and every
 * item on its own line. The stacked layouts use the remeasured sizes for items wider than the
 * width.
 */
#include "ui/taskrows/MacPipelineMetadataLayout.h"

#include <algorithm>
#include <cmath>

namespace {

bool isPresent(const QSizeF &size)
{
    return size.width() > 0 && size.height() > 0;
}

} // namespace

MacPipelineMetadataLayout::Result
MacPipelineMetadataLayout::arrange(std::optional<double> proposedWidth, const std::array<QSizeF, 3> &natural,
                                   const std::function<QSizeF(int, double)> &fitted) const
{
    // An absent child counts as zero by zero, whatever it measured (an empty size reads -1).
    const auto measured = [&natural](size_t i) { return isPresent(natural[i]) ? natural[i] : QSizeF(0, 0); };
    const QSizeF s0 = measured(0);
    const QSizeF s1 = measured(1);
    const QSizeF s2 = measured(2);
    const bool has0 = isPresent(s0);
    const bool has1 = isPresent(s1);
    const bool has2 = isPresent(s2);
    const bool bothTrailing = has1 && has2;

    // trailing is the pair's width with one gap inside it, and oneLine adds three gaps between the
    // leading item and the pair. Example: widths 100, 40 and 30 with gap 4 give trailing 74 and
    // oneLine 100+40+30+12+4 = 186.
    const double trailing = s1.width() + s2.width() + (bothTrailing ? gap : 0);
    double oneLine = s0.width() + s1.width() + s2.width();
    if (has0 && (has1 || has2))
        oneLine += 3 * gap;
    if (bothTrailing)
        oneLine += gap;

    // A missing, infinite or NaN proposal means the natural one-line width, so the first layout
    // then always applies; a negative proposal clamps to 0.
    const double width = proposedWidth && std::isfinite(*proposedWidth) ? std::max(*proposedWidth, 0.0) : oneLine;
    std::array<QSizeF, 3> fit{s0, s1, s2};
    for (int i = 0; i < 3; ++i) {
        // Only items wider than the width are remeasured, through fitted at exactly that width.
        if (fit[size_t(i)].width() > width)
            fit[size_t(i)] = fitted(i, width);
    }

    Result result;
    if (width >= oneLine) {
        const double height = std::max({s0.height(), s1.height(), s2.height()});
        // The leading item sits at x 0, slot 1 at width − trailing and slot 2 flush right, each
        // centred vertically on the tallest item. In the example at width 200, slot 1 lands at 126
        // and slot 2 at 170.
        const std::array<double, 3> xs{0, width - trailing, width - s2.width()};
        const std::array<QSizeF, 3> sizes{s0, s1, s2};
        for (size_t i = 0; i < 3; ++i) {
            if (isPresent(sizes[i]))
                result.frames[i] = QRectF(QPointF(xs[i], (height - sizes[i].height()) / 2), sizes[i]);
        }
        result.size = QSizeF(width, height);
        return result;
    }

    double y = 0;
    if (has0) {
        result.frames[0] = QRectF(QPointF(0, 0), fit[0]);
        // rowGap goes below the leading item only when a trailing item follows it.
        y = fit[0].height() + ((has1 || has2) ? rowGap : 0);
    }
    // The pair keeps its natural sizes on one line below the leading item, each centred on the
    // taller of the two, as long as the width also leaves one gap.
    if (width >= trailing + gap) {
        const double line = std::max(s1.height(), s2.height());
        if (has1)
            result.frames[1] = QRectF(QPointF(width - trailing, y + (line - s1.height()) / 2), s1);
        if (has2)
            result.frames[2] = QRectF(QPointF(width - s2.width(), y + (line - s2.height()) / 2), s2);
        result.size = QSizeF(width, y + line);
        return result;
    }
    // Last resort: each trailing item gets its own line, flush right at its fitted size, with
    // rowGap between the two.
    if (has1) {
        result.frames[1] = QRectF(QPointF(width - fit[1].width(), y), fit[1]);
        y += fit[1].height() + (has2 ? rowGap : 0);
    }
    if (has2) {
        result.frames[2] = QRectF(QPointF(width - fit[2].width(), y), fit[2]);
        y += fit[2].height();
    }
    result.size = QSizeF(width, y);
    return result;
}
