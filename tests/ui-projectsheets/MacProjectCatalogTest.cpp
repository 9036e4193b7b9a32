/*
 * Checks the static project catalogue: icon search by query, the ordered colour tokens and their
 * labels, and that every colour token resolves to the expected hex swatch and every icon to a
 * glyph. The catalogue is used only through static calls, so the tests need no fixture or Qt
 * application.
 */
#include "ui/projectsheets/MacProjectCatalog.h"

#include "design/ColorTokens.h"
#include "design/ProjectIconGlyph.h"

#include <gtest/gtest.h>

namespace {

// Reduces icons to their value strings so each search result compares as one ordered list.
QStringList valuesOf(const QList<MacProjectCatalog::Icon> &icons)
{
    QStringList values;
    for (const MacProjectCatalog::Icon &icon : icons)
        values.append(icon.value);
    return values;
}

} // namespace

TEST(ProjectCatalogTest, IconSearch)
{
    struct Case {
        const char *query;
        QStringList values;
    };
    // Queries are trimmed and matched without regard to case against parts of the value, and
    // results keep catalogue order: "car" finds shopping-cart before car.
    const Case cases[] = {
        {" ROCK \n", {"rocket"}},
        {"car", {"shopping-cart", "car"}},
        {"chart", {"bar-chart-3"}},
        {"mo", {"smartphone", "file-text", "moon"}},
        {"xyz", {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(valuesOf(MacProjectCatalog::filteredIcons(c.query)), c.values) << c.query;
    // A blank query, after trimming, returns the whole catalogue of 62 icons rather than none, and
    // its first icon is "list".
    EXPECT_EQ(MacProjectCatalog::filteredIcons(" \n ").size(), 62);
    EXPECT_EQ(MacProjectCatalog::filteredIcons({}).first().value, "list");
}

TEST(ProjectCatalogTest, ColourNamesMatchTokensExactly)
{
    EXPECT_EQ(MacProjectCatalog::colors().size(), 27);
    EXPECT_EQ(MacProjectCatalog::colors().first(), "bg-blue-500");
    EXPECT_EQ(MacProjectCatalog::colorLabel("bg-sky-500"), "Sky blue");
    EXPECT_EQ(MacProjectCatalog::colorLabel("bg-red-600"), "Dark red");
    // Labels are looked up by exact token: another shade, upper case or a leading space all fall
    // back to "Project color".
    for (const char *outside : {"bg-blue-700", "BG-BLUE-500", " bg-blue-500", ""})
        EXPECT_EQ(MacProjectCatalog::colorLabel(outside), "Project color") << outside;
}

TEST(ProjectCatalogTest, EveryEntryDraws)
{
    // One expected hex per token, in the same order as colors(), so index i pairs each token with
    // its swatch.
    const QStringList swatches{"#3b82f6", "#22c55e", "#a855f7", "#f59e0b", "#ef4444", "#ec4899", "#06b6d4",
                               "#6366f1", "#f97316", "#14b8a6", "#f43f5e", "#0ea5e9", "#10b981", "#8b5cf6",
                               "#d946ef", "#84cc16", "#64748b", "#78716c", "#71717a", "#737373", "#eab308",
                               "#dc2626", "#2563eb", "#16a34a", "#9333ea", "#4f46e5", "#d97706"};
    for (int i = 0; i < MacProjectCatalog::colors().size(); ++i) {
        const QString &token = MacProjectCatalog::colors()[i];
        EXPECT_EQ(colorFromToken(token).name(), swatches[i]) << token.toStdString();
        EXPECT_NE(MacProjectCatalog::colorLabel(token), "Project color") << token.toStdString();
    }
    for (const MacProjectCatalog::Icon &icon : MacProjectCatalog::icons())
        EXPECT_TRUE(ProjectIconGlyph::symbolForIconName(icon.value)) << icon.value.toStdString();
}
