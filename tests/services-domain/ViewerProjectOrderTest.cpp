/*
 * Checks the order of projects for a viewer. Projects whose organisation equals the viewer's
 * exactly, or is empty, come first, then all others. Each group is sorted by name ignoring case,
 * and ties keep input order. Every case runs both through sortedByViewerProjectOrder and through
 * std::stable_sort with the pairwise comparator viewerProjectOrder, and both must give the same
 * names.
 */
#include "services/domain/ViewerProjectOrder.h"

#include "DomainRows.h"

#include <gtest/gtest.h>

namespace viewer_project_order_test {

// Reduces a list to its names so orders compare as plain strings.
QStringList names(const QList<Project> &projects)
{
    QStringList out;
    for (const Project &p : projects)
        out.append(p.name);
    return out;
}

// One table row: a label printed on failure, the viewer's organisation, the input projects and the
// expected name order.
struct OrderCase {
    const char *what;
    std::optional<QString> viewer;
    QList<Project> input;
    QStringList expected;
};

class ViewerProjectOrderTable : public testing::TestWithParam<OrderCase> { };

TEST_P(ViewerProjectOrderTable, SortsOwnFirstThenByNameStably)
{
    const OrderCase &c = GetParam();
    EXPECT_EQ(names(sortedByViewerProjectOrder(c.input, c.viewer)), c.expected) << c.what;
    // The comparator and the keyed sort agree.
    QList<Project> byComparator = c.input;
    // std::stable_sort keeps equal names in input order, as the keyed sort does. Without that
    // stability the equal-name case could reorder.
    std::stable_sort(byComparator.begin(), byComparator.end(),
                     [&](const Project &a, const Project &b) { return viewerProjectOrder(a, b, c.viewer); });
    EXPECT_EQ(names(byComparator), c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ViewerProjectOrderTable,
    testing::Values(
        OrderCase{"no viewer organisation: plain name order",
                  std::nullopt,
                  {projectRow("Zeta", QStringLiteral("Other")), projectRow("alpha", QStringLiteral("Acme"))},
                  {QStringLiteral("alpha"), QStringLiteral("Zeta")}},
        OrderCase{"empty organisation counts as own",
                  QStringLiteral("Acme"),
                  {projectRow("Beta", QStringLiteral("Other")), projectRow("Zed", QString())},
                  {QStringLiteral("Zed"), QStringLiteral("Beta")}},
        OrderCase{"case and trailing space make a project outside",
                  QStringLiteral("Acme"),
                  {projectRow("A1", QStringLiteral("acme")), projectRow("A2", QStringLiteral("Acme ")),
                   projectRow("Z", QStringLiteral("Acme"))},
                  {QStringLiteral("Z"), QStringLiteral("A1"), QStringLiteral("A2")}},
        OrderCase{"lower case sorts by letter, not by case",
                  QStringLiteral("Acme"),
                  {projectRow("Beta"), projectRow("alpha")},
                  {QStringLiteral("alpha"), QStringLiteral("Beta")}},
        OrderCase{"names equal but for case keep input order",
                  QStringLiteral("Acme"),
                  {projectRow("roadmap"), projectRow("Roadmap"), projectRow("roadmap")},
                  {QStringLiteral("roadmap"), QStringLiteral("Roadmap"), QStringLiteral("roadmap")}},
        OrderCase{"other organisations mix by name only",
                  QStringLiteral("Acme"),
                  {projectRow("Bee", QStringLiteral("Zeta Org")), projectRow("Cat", QStringLiteral("Beta Org")),
                   projectRow("Ant", QStringLiteral("Zeta Org"))},
                  {QStringLiteral("Ant"), QStringLiteral("Bee"), QStringLiteral("Cat")}}));

} // namespace viewer_project_order_test
