// The sidebar's grouping rules and its row model, without the backend.
#include "viewmodels/projects/ProjectSidebarGrouping.h"
#include "viewmodels/projects/ProjectSectionEditor.h"
#include "viewmodels/projects/ProjectsRegroupAnimation.h"
#include "viewmodels/projects/ProjectsSidebarRowModel.h"
#include "viewmodels/projects/ProjectsViewModel.h"

#include <QtTest/QAbstractItemModelTester>

#include <gtest/gtest.h>

namespace {

// Builds a project with a fresh random id so no two rows share a key; the organisation defaults to
// "Acme", and passing std::nullopt leaves it unset, while the other flags keep their defaults.
Project project(const QString &name, std::optional<QString> organization = QStringLiteral("Acme"))
{
    Project row;
    row.id = QUuid::createUuid();
    row.name = name;
    row.organizationName = std::move(organization);
    return row;
}

QStringList names(const QList<Project> &projects)
{
    QStringList result;
    for (const Project &row : projects)
        result.append(row.name);
    return result;
}

// Flattens each group to "id|label|names", adding "|ext" only for external groups; for example, a
// section "first" labelled "FIRST" holding Loose, B and A becomes "first|FIRST|Loose,B,A".
QStringList summary(const QList<ProjectsGroup> &groups)
{
    QStringList result;
    for (const ProjectsGroup &group : groups)
        result.append(group.id + u'|' + group.label + u'|' + names(group.projects).join(u',')
                      + (group.isExternal ? QStringLiteral("|ext") : QString()));
    return result;
}

// The label is the upper-cased id so expectations can tell the two apart; project ids are stored
// upper-case without braces, so the tests below only pass if the grouping matches them against
// Project::id regardless of case and braces.
SidebarSection section(const QString &id, qint64 position, const QList<Project> &projects)
{
    SidebarSection row;
    row.id = id;
    row.label = id.toUpper();
    row.position = position;
    for (const Project &listed : projects)
        row.projectIds.append(listed.id.toString(QUuid::WithoutBraces).toUpper());
    return row;
}

} // namespace

TEST(ProjectSidebarGroupingTest, ListsOnlyActiveTeamProjectsAndSplitsByOrganisationAsWritten)
{
    Project archived = project(QStringLiteral("Archived"));
    archived.isArchived = true;
    Project personal = project(QStringLiteral("Personal"));
    personal.isPersonal = true;
    // Archived, personal and "__personal__ bucket" are expected to be left out everywhere; "acme"
    // and " Acme " are not equal to "Acme" as written, so they land in external.
    const QList<Project> projects{project(QStringLiteral("Own")),
                                  project(QStringLiteral("No organisation"), std::nullopt),
                                  archived,
                                  personal,
                                  project(QStringLiteral("__personal__ bucket")),
                                  project(QStringLiteral("Lower case"), QStringLiteral("acme")),
                                  project(QStringLiteral("Spaced"), QStringLiteral(" Acme "))};

    const auto split = ProjectSidebarGrouping::split(projects, QStringLiteral("Acme"));
    EXPECT_EQ(names(split.local), (QStringList{"Own", "No organisation"}));
    EXPECT_EQ(names(split.external), (QStringList{"Lower case", "Spaced"}));

    // With no organisation to compare against, every listed project counts as local and nothing is
    // external.
    const auto withoutOrganisation = ProjectSidebarGrouping::split(projects, std::nullopt);
    EXPECT_EQ(names(withoutOrganisation.local), (QStringList{"Own", "No organisation", "Lower case", "Spaced"}));
    EXPECT_TRUE(withoutOrganisation.external.isEmpty());
}

TEST(ProjectSidebarGroupingTest, ExternalGroupsFollowTrimmedNamesCaseInsensitivelyWithBlankNamesLast)
{
    // Groups are expected to be sorted as Alpha, Mu, zeta: ids take the trimmed lower-case name
    // and labels the trimmed original. Blank names ("  " and "") share "external-unknown" at the
    // end. Z1 and Z2 keep their input order.
    const QList<Project> external{
        project(QStringLiteral("Z1"), QStringLiteral("zeta")),    project(QStringLiteral("B1"), QStringLiteral("  ")),
        project(QStringLiteral("A1"), QStringLiteral(" Alpha ")), project(QStringLiteral("Z2"), QStringLiteral("zeta")),
        project(QStringLiteral("B2"), QStringLiteral("")),        project(QStringLiteral("M1"), QStringLiteral("Mu"))};
    EXPECT_EQ(summary(ProjectSidebarGrouping::externalGroups(external)),
              (QStringList{"external-alpha|Alpha|A1|ext", "external-mu|Mu|M1|ext", "external-zeta|zeta|Z1,Z2|ext",
                           "external-unknown|Shared with you|B1,B2|ext"}));
    EXPECT_TRUE(ProjectSidebarGrouping::externalGroups({}).isEmpty());
}

TEST(ProjectSidebarGroupingTest, SectionGroupsPlaceEachProjectOnceAndUnsectionedOnesAtTheTopOfTheFirst)
{
    const Project a = project(QStringLiteral("A"));
    const Project b = project(QStringLiteral("B"));
    const Project c = project(QStringLiteral("C"));
    const Project loose = project(QStringLiteral("Loose"));
    const QList<Project> local{a, b, c, loose};
    // Listed by position, not by list order; B is in both sections and shows under the first.
    const QList<SidebarSection> sections{section(QStringLiteral("later"), 2, {b, c}),
                                         section(QStringLiteral("first"), 1, {b, a}),
                                         section(QStringLiteral("empty"), 3, {})};

    // Sections sort by position (1, 2, 3), not by list order. B goes only to "first", its earliest
    // section. Loose, which no section lists, comes ahead of first's own B,A. C is left for
    // "later". The true flag keeps the empty section.
    EXPECT_EQ(summary(ProjectSidebarGrouping::localSectionGroups(local, sections, true)),
              (QStringList{"first|FIRST|Loose,B,A", "later|LATER|C", "empty|EMPTY|"}));
    // With false, the section with no projects is dropped.
    EXPECT_EQ(summary(ProjectSidebarGrouping::localSectionGroups(local, sections, false)),
              (QStringList{"first|FIRST|Loose,B,A", "later|LATER|C"}));
    // Without sections, all local projects fall into one "local-flat" group in input order.
    EXPECT_EQ(summary(ProjectSidebarGrouping::localSectionGroups(local, {}, true)),
              (QStringList{"local-flat|Projects|A,B,C,Loose"}));
    // No projects yields no groups, even when empty sections are shown.
    EXPECT_TRUE(ProjectSidebarGrouping::localSectionGroups({}, {}, true).isEmpty());
}

TEST(ProjectSidebarGroupingTest, MergedSectionIdsKeepTheDestinationAndAddOnlyNewIdsIgnoringCase)
{
    // "a1" keeps its destination spelling; "A1" is dropped as a case-insensitive duplicate, "b2"
    // is added, and "B2" then duplicates it.
    EXPECT_EQ(ProjectSectionEditor::mergeProjectIds({"a1"}, {"A1", "b2", "B2"}), (QList<QString>{"a1", "b2"}));
    EXPECT_EQ(ProjectSectionEditor::mergeProjectIds({}, {"X"}), (QList<QString>{"X"}));
}

TEST(ProjectSidebarGroupingTest, RegroupAnimationIsTheStandardCurveOrShortAndLinearWithReducedMotion)
{
    // The curve lists two control points and then the end point (1, 1), the six-number form that
    // Qt Quick's Easing.Bezier takes.
    const ProjectsRegroupAnimation standard = ProjectsRegroupAnimation::forMotion(false);
    EXPECT_EQ(standard.durationMs, 190);
    EXPECT_EQ(standard.bezierCurve(), (QList<qreal>{0.4, 0.0, 0.2, 1.0, 1.0, 1.0}));
    const ProjectsRegroupAnimation reduced = ProjectsRegroupAnimation::forMotion(true);
    EXPECT_EQ(reduced.durationMs, 80);
    EXPECT_TRUE(reduced.isLinear);
    EXPECT_TRUE(reduced.bezierCurve().isEmpty());
}

TEST(ProjectSidebarGroupingTest, RowModelChangesLinesByKey)
{
    ProjectsSidebarRowModel model;
    // Fatal mode aborts the test on the first model-consistency violation raised by any setRows
    // call below.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    const Project a = project(QStringLiteral("A"));
    const Project b = project(QStringLiteral("B"));
    // Rows are keyed "group:<id>" or "project:<uuid>"; setRows is expected to match old and new
    // rows by this key.
    const auto heading = [](const QString &id) {
        return ProjectsSidebarRow{"group:" + id, id, id, false, 0, {}, 0, 0};
    };
    const auto line = [](const QString &group, const Project &row, int open) {
        return ProjectsSidebarRow{"project:" + row.id.toString(), group, group, false, 0, row, open, 0};
    };
    model.setRows({heading("s1"), line("s1", a, 1), line("s1", b, 0), heading("s2")});

    // Persistent indexes on A (row 1) and B (row 2) show whether the update moves existing rows or
    // replaces them.
    QList<QPersistentModelIndex> kept{model.index(1), model.index(2)};
    int resets = 0;
    // Counting resets checks that setRows applies the change as moves and data changes rather than
    // a full reset.
    QObject::connect(&model, &QAbstractItemModel::modelReset, [&resets] { ++resets; });
    // B moves to the second section, A's count changes.
    model.setRows({heading("s1"), line("s1", a, 2), heading("s2"), line("s2", b, 0)});
    // Traced: A stays at row 1 with count 2, and B moves from row 2 to row 3 under s2.
    EXPECT_EQ(resets, 0);
    EXPECT_EQ(kept[0].row(), 1);
    EXPECT_EQ(kept[0].data(ProjectsSidebarRowModel::activeTaskCountRole).toInt(), 2);
    EXPECT_EQ(kept[1].row(), 3);
    EXPECT_EQ(kept[1].data(ProjectsSidebarRowModel::groupIdRole).toString(), QStringLiteral("s2"));

    // Rows whose keys disappear are removed, leaving only the s2 heading.
    model.setRows({heading("s2")});
    EXPECT_EQ(model.rowCount(), 1);
    EXPECT_TRUE(model.index(0).data(ProjectsSidebarRowModel::isHeadingRole).toBool());
}
