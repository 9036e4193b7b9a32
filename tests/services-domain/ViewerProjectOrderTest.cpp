#include "services/domain/ViewerProjectOrder.h"

#include <gtest/gtest.h>

namespace {

Project orderedProject(const char *name, std::optional<QString> organization)
{
    Project p;
    p.id = QUuid::createUuid();
    p.name = QString::fromUtf8(name);
    p.organizationName = std::move(organization);
    return p;
}

QStringList namesOf(const QList<Project> &projects)
{
    QStringList names;
    for (const Project &p : projects)
        names.append(p.name);
    return names;
}

struct OrderCase {
    const char *what;
    std::optional<QString> viewer;
    QList<Project> input;
    QStringList expected;
};

class ViewerProjectOrderTest : public ::testing::TestWithParam<OrderCase> { };

TEST_P(ViewerProjectOrderTest, SortsOwnProjectsFirstThenByName)
{
    const OrderCase &c = GetParam();
    QList<Project> projects = c.input;
    sortByViewerProjectOrder(projects, c.viewer, QLocale(QLocale::English));
    EXPECT_EQ(namesOf(projects), c.expected) << c.what;

    // The comparator agrees with the cached-key sort.
    QCollator collator(QLocale(QLocale::English));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    QList<Project> compared = c.input;
    std::stable_sort(compared.begin(), compared.end(),
                     [&](const Project &a, const Project &b) { return viewerProjectOrder(a, b, c.viewer, collator); });
    EXPECT_EQ(namesOf(compared), c.expected) << c.what;
}

const QString acme = QStringLiteral("Acme");

INSTANTIATE_TEST_SUITE_P(
    Cases, ViewerProjectOrderTest,
    ::testing::Values(OrderCase{"no viewer organisation: plain name order",
                                std::nullopt,
                                {orderedProject("Zed", QStringLiteral("Other")), orderedProject("Bee", acme)},
                                {"Bee", "Zed"}},
                      OrderCase{"an empty organisation name sorts with the viewer's own",
                                acme,
                                {orderedProject("Zed", QString()), orderedProject("Alpha", QStringLiteral("Other"))},
                                {"Zed", "Alpha"}},
                      OrderCase{"organisation names compare exactly",
                                QStringLiteral("acme"),
                                {orderedProject("A", acme), orderedProject("B", QStringLiteral("acme"))},
                                {"B", "A"}},
                      OrderCase{"a trailing space makes it another organisation",
                                QStringLiteral("Acme "),
                                {orderedProject("A", acme), orderedProject("B", std::nullopt)},
                                {"B", "A"}},
                      OrderCase{"names compare case-insensitively",
                                acme,
                                {orderedProject("Beta", acme), orderedProject("alpha", acme)},
                                {"alpha", "Beta"}},
                      OrderCase{"names equal but for case keep their order",
                                acme,
                                {orderedProject("roadmap", acme), orderedProject("Roadmap", acme)},
                                {"roadmap", "Roadmap"}},
                      OrderCase{"other organisations are ordered by name alone",
                                acme,
                                {orderedProject("Zulu", QStringLiteral("Beta Org")),
                                 orderedProject("Mike", QStringLiteral("Zeta Org")), orderedProject("Kilo", acme)},
                                {"Kilo", "Mike", "Zulu"}}));

} // namespace
