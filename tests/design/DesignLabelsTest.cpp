/*
 * Checks the design_labels text builders for counts, headings, title-bar and disclosure
 * accessibility texts, and cleanedInlineTitle's whitespace handling. The builders compose from
 * each other: a count phrase feeds the headings, the disclosure value and the title bar, and
 * valueAndHint joins a value with a hint.
 */
#include "design/DesignLabels.h"
#include "design/InlineTitleText.h"

#include <gtest/gtest.h>

namespace {

using namespace design_labels;

TEST(DesignLabels, CountsAndNouns)
{
    // No digit grouping is applied, so a thousand prints as plain digits.
    EXPECT_EQ(countText(1000), QStringLiteral("1000"));
    EXPECT_EQ(countPhrase(1, QStringLiteral("task")), QStringLiteral("1 task"));
    // Only a count of exactly 1 keeps the noun singular; zero takes the plural, formed by
    // appending an s.
    EXPECT_EQ(countPhrase(0, QStringLiteral("task")), QStringLiteral("0 tasks"));
    EXPECT_EQ(taskGroupHeading(QStringLiteral("Today"), 1), QStringLiteral("Today, 1 task"));
    EXPECT_EQ(taskGroupHeading(QStringLiteral("Today"), 0), QStringLiteral("Today, 0 tasks"));
    // Any noun passed in is pluralised by the same rule, here tracker to trackers.
    EXPECT_EQ(projectSectionHeading(QStringLiteral("Design"), 3, QStringLiteral("tracker")),
              QStringLiteral("Design, 3 trackers"));
}

TEST(DesignLabels, ProjectTitleBarSpeaksItsPathAndCount)
{
    const MacProjectPathParent section{QStringLiteral("Design"), MacProjectPathParent::Kind::section};
    const MacProjectPathParent orbit{QStringLiteral("Orbit"), MacProjectPathParent::Kind::externalOrganization};
    const MacProjectPathParent personal{QStringLiteral("Personal"), MacProjectPathParent::Kind::personal};
    // With a parent, the text is Open, then the parent's descriptive label, the project and the
    // count phrase, joined by commas; without a parent (next case) that part is simply left out.
    EXPECT_EQ(projectTitleBarOpen(QStringLiteral("Apollo"), section, 3, QStringLiteral("task")),
              QStringLiteral("Open Section Design, Project Apollo, 3 tasks"));
    EXPECT_EQ(projectTitleBarOpen(QStringLiteral("Apollo"), std::nullopt, 1, QStringLiteral("task")),
              QStringLiteral("Open Project Apollo, 1 task"));
    // The project name keeps its own case, and an external organisation's label leads with its
    // kind name.
    EXPECT_EQ(projectTitleBarOpen(QStringLiteral("apollo"), orbit, 2, QStringLiteral("tracker")),
              QStringLiteral("Open External organization Orbit, Project apollo, 2 trackers"));
    // The same path without the Open verb and without the count.
    EXPECT_EQ(projectPath(QStringLiteral("Apollo"), personal), QStringLiteral("Personal, Project Apollo"));
    // The tooltip names only the project, with no parent and no count.
    EXPECT_EQ(projectTitleBarTooltip(QStringLiteral("Apollo")), QStringLiteral("Open Apollo"));
}

TEST(DesignLabels, DisclosureBandAndDestructiveButton)
{
    // The state word comes first, then the count phrase, with the same singular and plural rule.
    EXPECT_EQ(disclosureValue(false, 3, QStringLiteral("task")), QStringLiteral("Collapsed, 3 tasks"));
    EXPECT_EQ(disclosureValue(true, 1, QStringLiteral("task")), QStringLiteral("Expanded, 1 task"));
    EXPECT_EQ(disclosureValue(true, 0, QStringLiteral("milestone")), QStringLiteral("Expanded, 0 milestones"));
    EXPECT_EQ(disclosureHint(true), QStringLiteral("Collapse section"));
    EXPECT_EQ(disclosureHint(false), QStringLiteral("Expand section"));
    // While busy, the given title is replaced by Working with an ellipsis; otherwise it passes
    // through unchanged.
    EXPECT_EQ(destructiveButtonTitle(QStringLiteral("Sign Out"), true), QStringLiteral("Working\u2026"));
    EXPECT_EQ(destructiveButtonTitle(QStringLiteral("Sign Out"), false), QStringLiteral("Sign Out"));
}

TEST(DesignLabels, ComposedAccessibleTexts)
{
    // valueAndHint joins its two parts with a full stop and a space.
    EXPECT_EQ(valueAndHint(disclosureValue(true, 3, QStringLiteral("task")), disclosureHint(true)),
              QStringLiteral("Expanded, 3 tasks. Collapse section"));
    EXPECT_EQ(figureName(QStringLiteral("12"), QStringLiteral("tasks")), QStringLiteral("12 tasks"));
    // True appends the external organisation marker after a comma; false leaves the name bare.
    EXPECT_EQ(groupHeadingName(QStringLiteral("Orbit"), true), QStringLiteral("Orbit, external organization"));
    EXPECT_EQ(groupHeadingName(QStringLiteral("Design"), false), QStringLiteral("Design"));
    // A name that looks like a placeholder stays as it is.
    EXPECT_EQ(newTaskInProjectHelp(QStringLiteral("Apollo %1")), QStringLiteral("New task in Apollo %1"));
}

TEST(InlineTitleText, LineFeedsBecomeSpacesAndOnlyTheEndsAreTrimmed)
{
    // Each line feed becomes one space, so two in a row leave two spaces. Whitespace, tabs
    // included, is trimmed only at the ends. An all-whitespace draft becomes empty, and markup
    // passes through unescaped.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("  Ship it \n"), QStringLiteral("Ship it")},
        {QStringLiteral("a\n\nb"), QStringLiteral("a  b")},
        {QStringLiteral(" \n\t \n"), QString()},
        {QString(), QString()},
        {QStringLiteral("<b>bold</b>"), QStringLiteral("<b>bold</b>")},
    };
    // The draft is printed with any failure so the cases can be told apart.
    for (const auto &[draft, cleaned] : cases)
        EXPECT_EQ(cleanedInlineTitle(draft), cleaned) << draft.toStdString();
}

} // namespace
