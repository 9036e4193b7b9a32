/*
 * Table tests for the chip flow layout. Each case passes chip sizes and an available width to
 * arrange with fixed spacing. It then checks the placed origins and the overall size, including
 * empty input, unbounded width, exact fit and a chip wider than the line.
 */
#include "ui/quickadd/MacChipFlowLayout.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Infinite width means no wrapping at all.
constexpr double unbounded = std::numeric_limits<double>::infinity();

struct FlowCase {
    const char *what;
    QList<QSizeF> sizes;
    double width;
    QList<QPointF> positions;
    QSizeF size;
};

class ChipFlowTable : public testing::TestWithParam<FlowCase> { };

TEST_P(ChipFlowTable, WrapsLikeWords)
{
    const FlowCase &c = GetParam();
    const MacChipFlowLayout layout = MacChipFlowLayout::arrange(c.sizes, c.width, 8, 4);
    EXPECT_EQ(layout.positions, c.positions) << c.what;
    EXPECT_EQ(layout.size, c.size) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, ChipFlowTable,
                         testing::Values(FlowCase{"no chips, finite width", {}, 100, {}, QSizeF(100, 0)},
                                         FlowCase{"no chips, no width", {}, unbounded, {}, QSizeF(0, 0)},
                                         FlowCase{"no width keeps one line",
                                                  {QSizeF(40, 20), QSizeF(50, 30)},
                                                  unbounded,
                                                  {QPointF(0, 0), QPointF(48, 0)},
                                                  QSizeF(98, 30)},
                                         FlowCase{"the trailing spacing counts",
                                                  {QSizeF(40, 20), QSizeF(40, 24), QSizeF(20, 20)},
                                                  100,
                                                  {QPointF(0, 0), QPointF(48, 0), QPointF(0, 28)},
                                                  QSizeF(100, 48)},
                                         FlowCase{"exactly filling stays on the line",
                                                  {QSizeF(40, 20), QSizeF(52, 20)},
                                                  100,
                                                  {QPointF(0, 0), QPointF(48, 0)},
                                                  QSizeF(100, 20)},
                                         FlowCase{"an overwide first chip overflows, the next one wraps",
                                                  {QSizeF(150, 20), QSizeF(10, 20)},
                                                  100,
                                                  {QPointF(0, 0), QPointF(0, 24)},
                                                  QSizeF(100, 44)}));

} // namespace
