/*
 * Checks how `MacQuickAddSuggestionRow::of` turns every kind of suggestion into a display row. A
 * table pairs six suggestions with the symbol, glyph flag, dot colour, badge, text and detail
 * expected of each. Each case is built once unselected and once selected, and the key and section
 * heading must always follow the suggestion's id and section.
 */
#include "ui/quickadd/MacQuickAddSuggestionRow.h"

#include "QuickAddRows.h"

#include <gtest/gtest.h>

namespace {

// Every kind of suggestion as its chip: only a project keeps its whole label (wrapping), the
// others are cut to one line; the glyph, badge and help follow the kind.
TEST(QuickAddSuggestionChip, ShowsTheFullLabelOfProjectsOnly)
{
    // A long name, so that keeping the whole label (wrapping) versus cutting it to one line
    // matters.
    Project website = projectNamed("Website Redesign for the spring launch of the northern stores");
    // The colour must reappear as the row's dot colour; the other project has none, so its dot
    // stays empty.
    website.color = QStringLiteral("teal");
    // Owned by another organisation, whose name is also passed as the third argument of `of`; it
    // becomes the badge and is named in the help text.
    const Project partner = projectNamed("Partner Portal", QStringLiteral("Northwind"));
    // The "Beta" organisation shows as a badge only when the person is flagged external; the email
    // shows in neither row.
    Profile ann = person("Ann Lee with a rather long family name", QStringLiteral("Beta"));
    ann.email = QStringLiteral("ann@example.com");

    // Each row of the table is one expected rendering; empty strings mean the field must stay
    // empty.
    const struct {
        const char *what;
        MacQuickAddSuggestion suggestion;
        std::optional<QString> organization;
        bool showsFullLabel;
        QString symbol;
        bool usesRouteGlyph;
        QString dotColor;
        QString badge;
        QString label;
        QString detail;
    } cases[] = {
        {"a date shortcut",
         MacQuickAddSuggestion::shortcutOf(MacQuickAddShortcut::monday),
         std::nullopt,
         false,
         QStringLiteral("calendar"),
         false,
         {},
         {},
         QStringLiteral("Monday"),
         QStringLiteral("Due next Monday")},
        {"a project of the viewer's organisation",
         MacQuickAddSuggestion::projectOf(website, QStringLiteral("Web / Website")),
         std::nullopt,
         true,
         QStringLiteral("folder"),
         false,
         QStringLiteral("teal"),
         {},
         QStringLiteral("Web / Website"),
         QStringLiteral("Put this task in ") + website.name},
        {"a project of another organisation",
         MacQuickAddSuggestion::projectOf(partner, partner.name),
         QStringLiteral("Northwind"),
         true,
         QStringLiteral("folder"),
         false,
         {},
         QStringLiteral("Northwind"),
         partner.name,
         QStringLiteral("Put this task in Partner Portal, which belongs to Northwind. Only its own members can be "
                        "assigned.")},
        {"a team member",
         MacQuickAddSuggestion::person(ann, false),
         std::nullopt,
         false,
         {},
         false,
         {},
         {},
         *ann.name,
         {}},
        {"an external person",
         MacQuickAddSuggestion::person(ann, true),
         std::nullopt,
         false,
         {},
         false,
         {},
         QStringLiteral("Beta"),
         *ann.name,
         {}},
        {"a pipeline lane",
         MacQuickAddSuggestion::pipeline(ann, QStringLiteral("Ann's Pipeline"), QStringLiteral("Add to Ann's lane")),
         std::nullopt,
         false,
         QStringLiteral("list.number"),
         true,
         {},
         {},
         QStringLiteral("Ann's Pipeline"),
         QStringLiteral("Add to Ann's lane")},
    };
    // SCOPED_TRACE tags every failure with the case's description, since the loop reuses the same
    // assertions.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The project's given label ("Web / Website") replaces its name as the row text, while the
        // detail still uses the name.
        const MacQuickAddRow row = MacQuickAddSuggestionRow::of(c.suggestion, false, c.organization);
        EXPECT_EQ(row.showsFullLabel, c.showsFullLabel);
        EXPECT_EQ(row.symbol, c.symbol);
        EXPECT_EQ(row.usesRouteGlyph, c.usesRouteGlyph);
        EXPECT_EQ(row.dotColor, c.dotColor);
        EXPECT_EQ(row.badge, c.badge);
        EXPECT_EQ(row.text, c.label);
        EXPECT_EQ(row.detail, c.detail);
        EXPECT_EQ(row.key, c.suggestion.id());
        EXPECT_EQ(row.section, quickAddSectionHeading(c.suggestion.section()));
        EXPECT_FALSE(row.isSelected);
        EXPECT_TRUE(MacQuickAddSuggestionRow::of(c.suggestion, true, c.organization).isSelected);
    }
}

} // namespace
