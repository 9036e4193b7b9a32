/*
 * Tests two layout calculations used by task rows. `MacPipelineMetadataLayout::arrange` places one
 * leading item and a right-aligned trailing group of two items within a proposed width, wrapping
 * the group and then its items onto new lines. It calls back to re-measure an item that must
 * shrink. `MacTaskCardStyle::make` maps presentation, selection, expansion and hover to bar
 * opacity, state layer, border, separator and hover wash.
 */
#include "ui/taskrows/MacPipelineMetadataLayout.h"
#include "ui/taskrows/MacTaskCardStyle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using Frames = std::array<QRectF, 3>;

struct LayoutCase {
    const char *name;
    std::optional<double> proposed;
    std::array<QSizeF, 3> natural;
    QSizeF size;
    Frames frames;
};

// A child measured at a narrower width keeps its height doubled, like wrapped text.
QSizeF refit(const std::array<QSizeF, 3> &natural, int i, double width)
{
    // Doubling the height makes a refit visible in the expected frames: the 100 by 20 leading item
    // at width 50 becomes 50 by 40.
    return {width, natural[static_cast<size_t>(i)].height() * 2};
}

TEST(MacPipelineMetadataLayout, PlacesLeadingItemAndTrailingGroup)
{
    const std::array<QSizeF, 3> three{QSizeF(100, 20), QSizeF(60, 18), QSizeF(40, 16)};
    const std::array<QSizeF, 3> leadingOnly{QSizeF(100, 20), QSizeF(), QSizeF()};
    // The expected frames show 8 between trailing items, 6 between lines and 24 between the
    // leading item and the group. The one-line width is 100+24+60+8+40=232. At 150 the group wraps
    // as a whole and is right-aligned, 150-108=42. At 100 the group no longer fits, so its items
    // stack at 26 and 26+18+6=50. Shorter items are centred vertically on their line.
    const LayoutCase cases[] = {
        {"one line", 300.0, three, {300, 20}, {QRectF(0, 0, 100, 20), QRectF(192, 1, 60, 18), QRectF(260, 2, 40, 16)}},
        {"trailing group wraps",
         150.0,
         three,
         {150, 44},
         {QRectF(0, 0, 100, 20), QRectF(42, 26, 60, 18), QRectF(110, 27, 40, 16)}},
        {"one trailing item per line",
         100.0,
         three,
         {100, 66},
         {QRectF(0, 0, 100, 20), QRectF(40, 26, 60, 18), QRectF(60, 50, 40, 16)}},
        {"leading item alone, refitted", 50.0, leadingOnly, {50, 40}, {QRectF(0, 0, 50, 40), QRectF(), QRectF()}},
        {"no proposal: the one-line width",
         std::nullopt,
         three,
         {232, 20},
         {QRectF(0, 0, 100, 20), QRectF(124, 1, 60, 18), QRectF(192, 2, 40, 16)}},
        {"infinite proposal: the one-line width",
         std::numeric_limits<double>::infinity(),
         three,
         {232, 20},
         {QRectF(0, 0, 100, 20), QRectF(124, 1, 60, 18), QRectF(192, 2, 40, 16)}},
        {"negative proposal counts as zero",
         -10.0,
         {QSizeF(), QSizeF(60, 18), QSizeF()},
         {0, 36},
         {QRectF(), QRectF(0, 0, 0, 36), QRectF()}},
    };
    const MacPipelineMetadataLayout layout{8, 6};
    for (const LayoutCase &c : cases) {
        SCOPED_TRACE(c.name);
        const auto result =
            layout.arrange(c.proposed, c.natural, [&c](int i, double width) { return refit(c.natural, i, width); });
        EXPECT_EQ(result.size, c.size);
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ(result.frames[i], c.frames[i]) << "child " << i;
    }
}

TEST(MacTaskCardStyle, AccentBarBorderSeparatorAndWashByState)
{
    using P = MacTaskCardStyle::AccentPresentation;
    using B = MacTaskCardStyle::Border;
    using L = MacTaskCardStyle::StateLayer;
    struct Case {
        const char *name;
        P presentation;
        bool selected, expanded, hovering;
        double bar;
        L layer;
        B border;
        bool separator, wash;
    };
    // Expansion forces a full-opacity bar, an accent border and no separator. Selection replaces
    // the border and layer with the selected style. Only the standard presentation keeps the hover
    // wash. A subdued row at rest has a dimmer bar, which returns to 0.38 with a wash layer on
    // hover.
    const Case cases[] = {
        {"standard at rest", P::standard, false, false, false, 0.38, L::clear, B::none, true, true},
        {"standard hovered: the wash draws it", P::standard, false, false, true, 0.38, L::clear, B::none, true, true},
        {"standard selected", P::standard, true, false, false, 0.38, L::selected, B::selected, false, false},
        {"standard expanded", P::standard, false, true, false, 1.0, L::clear, B::accent, false, false},
        {"standard expanded and selected", P::standard, true, true, false, 1.0, L::selected, B::selected, false, false},
        {"subdued at rest", P::subduedAtRest, false, false, false, 0.228, L::clear, B::none, true, false},
        {"subdued hovered", P::subduedAtRest, false, false, true, 0.38, L::hoverWash, B::none, true, false},
        {"subdued expanded while hovered", P::subduedAtRest, false, true, true, 1.0, L::clear, B::accent, false, false},
        {"subdued selected", P::subduedAtRest, true, false, false, 1.0, L::selected, B::selected, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto style = MacTaskCardStyle::make(c.presentation, c.selected, c.expanded, c.hovering);
        EXPECT_DOUBLE_EQ(style.accentBarOpacity, c.bar);
        EXPECT_EQ(style.stateLayer, c.layer);
        EXPECT_EQ(style.border, c.border);
        EXPECT_EQ(style.showsSeparator, c.separator);
        EXPECT_EQ(style.washEnabled, c.wash);
        // The header tint depends on expansion alone, whatever the presentation, selection or
        // hover.
        EXPECT_DOUBLE_EQ(style.headerTintOpacity, c.expanded ? 0.06 : 0.0);
    }
}

} // namespace
