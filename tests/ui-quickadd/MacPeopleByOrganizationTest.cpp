/*
 * Tests how people are split into team and external lists by organisation. The table fixes one set
 * of people with matching, other, lower-case, missing and empty organisations. It varies the
 * viewer's organisation and the context organisation. A separate test checks sorting by display
 * name and empty input.
 */
#include "ui/taskrows/MacPeopleByOrganization.h"

#include "QuickAddRows.h"

#include <gtest/gtest.h>

namespace {

// Shows each person by name, else email, else "-", so names() also tells nameless people apart.
QStringList names(const QList<Profile> &people)
{
    QStringList out;
    for (const Profile &p : people)
        out.append(p.name.value_or(p.email.value_or(QStringLiteral("-"))));
    return out;
}

struct SplitCase {
    const char *what;
    std::optional<QString> viewer;
    std::optional<QString> context;
    QStringList team;
    QStringList external;
};

class SplitTable : public testing::TestWithParam<SplitCase> { };

TEST_P(SplitTable, ChoosesTheOrganisationAndMatchesItExactly)
{
    const SplitCase &c = GetParam();
    const QList<Profile> people{person("Acme Ann"), person("Beta Bo", QStringLiteral("Beta")),
                                person("Lower Lu", QStringLiteral("acme")), person("None Ned", std::nullopt),
                                person("Empty Em", QString())};
    // The split matches organisation names exactly, so Lower Lu's "acme" never joins an "Acme"
    // team.
    const MacQuickAddPeople split = splitPeopleByOrganization(people, c.viewer, c.context);
    EXPECT_EQ(names(split.team), c.team) << c.what;
    EXPECT_EQ(names(split.external), c.external) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, SplitTable,
                         testing::Values(SplitCase{"same organisation",
                                                   QStringLiteral("Acme"),
                                                   QStringLiteral("Acme"),
                                                   {"Acme Ann"},
                                                   {"Beta Bo", "Empty Em", "Lower Lu", "None Ned"}},
                                         SplitCase{"another organisation's project",
                                                   QStringLiteral("Acme"),
                                                   QStringLiteral("Beta"),
                                                   {"Beta Bo"},
                                                   {"Acme Ann", "Empty Em", "Lower Lu", "None Ned"}},
                                         SplitCase{"no project",
                                                   QStringLiteral("Acme"),
                                                   std::nullopt,
                                                   {"Acme Ann"},
                                                   {"Beta Bo", "Empty Em", "Lower Lu", "None Ned"}},
                                         SplitCase{"no viewer organisation: only people without one are team",
                                                   std::nullopt,
                                                   QStringLiteral("Beta"),
                                                   {"Empty Em", "None Ned"},
                                                   {"Acme Ann", "Beta Bo", "Lower Lu"}},
                                         SplitCase{"empty viewer organisation",
                                                   QString(),
                                                   QStringLiteral("Beta"),
                                                   {"Empty Em", "None Ned"},
                                                   {"Acme Ann", "Beta Bo", "Lower Lu"}}));

TEST(PeopleByOrganization, SortsByDisplayNameStably)
{
    const QList<Profile> people{
        person("bob"),   person("Alice"), person("  ", QStringLiteral("Acme"), QStringLiteral("zed@x.io")),
        person(nullptr), person("Carol"), person("carol")};
    const MacQuickAddPeople split = splitPeopleByOrganization(people, QStringLiteral("Acme"), std::nullopt);
    // Sorting ignores case and is stable: Carol stays before carol as in the input, and bob sits
    // between Alice and Carol. The two people without a usable name come after all named ones.
    EXPECT_EQ(names(split.team), (QStringList{"Alice", "bob", "Carol", "carol", "-", "  "}));
    EXPECT_TRUE(split.external.isEmpty());
    // No people gives empty team and external lists.
    EXPECT_TRUE(splitPeopleByOrganization({}, QStringLiteral("Acme"), std::nullopt).isEmpty());
}

} // namespace
