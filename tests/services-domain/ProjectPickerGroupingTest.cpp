/*
 * Checks how projects are sorted into picker groups. makeSectionGroups places the user's own
 * projects into sidebar sections. makeProjectPickerGroups separates personal, own-organization and
 * external projects around those section groups. filterProjectPickerGroups narrows finished groups
 * by a search query. Small builders create projects and sections with fresh ids, so each test sets
 * only the fields it checks, and two helpers reduce results to name or id lists for comparison.
 */
#include "services/domain/ProjectPickerGrouping.h"

#include "platform/foundation/UuidText.h"

#include <gtest/gtest.h>

namespace {

// Every project gets a new random id, so two calls never collide. The personal flag is written
// only when requested, leaving the type's default otherwise.
Project project(const char *name, std::optional<QString> organization = QStringLiteral("Acme"), bool personal = false)
{
    Project p;
    p.id = QUuid::createUuid();
    p.name = QString::fromUtf8(name);
    p.organizationName = std::move(organization);
    if (personal)
        p.isPersonal = true;
    return p;
}

// Sections always belong to organization Acme. Project ids are stored as UUID text in lower or
// upper case, which lets a test show that matching does not depend on the case of stored ids.
SidebarSection section(const char *id, const char *label, qint64 position, const QList<Project> &projects,
                       bool upperCaseIds = false)
{
    SidebarSection s;
    s.id = QString::fromUtf8(id);
    s.label = QString::fromUtf8(label);
    s.organizationName = QStringLiteral("Acme");
    s.position = position;
    for (const Project &p : projects)
        s.projectIds.append(upperCaseIds ? UuidText::upper(p.id) : UuidText::lower(p.id));
    return s;
}

QStringList names(const QList<Project> &projects)
{
    QStringList result;
    for (const Project &p : projects)
        result.append(p.name);
    return result;
}

QStringList groupIds(const QList<ProjectPickerGroup> &groups)
{
    QStringList result;
    for (const ProjectPickerGroup &g : groups)
        result.append(g.id);
    return result;
}

TEST(MakeSectionGroups, WithoutSectionsOwnProjectsFormOneFlatGroup)
{
    const QList<Project> own{project("A"), project("B")};
    // Passing no section list at all yields one section-kind group holding the own projects in
    // input order.
    const QList<ProjectPickerGroup> groups = makeSectionGroups(own, std::nullopt, false);
    ASSERT_EQ(groups.size(), 1);
    EXPECT_EQ(groups[0].id, QStringLiteral("local-flat"));
    EXPECT_EQ(groups[0].label, QStringLiteral("Projects"));
    EXPECT_EQ(groups[0].kind, ProjectPickerGroup::Kind::section);
    EXPECT_EQ(names(groups[0].projects), QStringList({"A", "B"}));

    // With nothing to show, the result is empty even when empty sections are requested, because
    // the section list itself is empty.
    EXPECT_TRUE(makeSectionGroups({}, QList<SidebarSection>{}, true).isEmpty());
}

TEST(MakeSectionGroups, UnsectionedProjectsLeadTheFirstSectionAndEachProjectIsShownOnce)
{
    const Project a = project("A"), b = project("B"), c = project("C"), loose = project("Loose");
    // Sections are given out of position order, and s-first and s-tie share position 1 and keep
    // their input order. s-late lists A and C after s-tie has already shown them, so with empty
    // sections hidden it disappears. B is matched although s-first stores its id in upper case.
    const QList<SidebarSection> sections{
        section("s-late", "Late", 5, {c, a}),
        section("s-first", "First", 1, {b}, /*upperCaseIds=*/true),
        section("s-tie", "Tie", 1, {a, c}),
    };
    const QList<ProjectPickerGroup> groups = makeSectionGroups({a, b, c, loose}, sections, false);
    ASSERT_EQ(groupIds(groups), QStringList({"s-first", "s-tie"}));
    // Loose belongs to no section and is placed before B at the head of the first section.
    EXPECT_EQ(names(groups[0].projects), QStringList({"Loose", "B"}));
    EXPECT_EQ(names(groups[1].projects), QStringList({"A", "C"}));
}

TEST(MakeSectionGroups, SectionsWithoutOwnProjectsAreShownOnlyWhenAskedFor)
{
    const Project own = project("Own");
    const Project personal = project("__personal__x", std::nullopt, true);
    QList<SidebarSection> sections{section("s-1", "One", 0, {own}), section("s-2", "Ghosts", 1, {personal})};
    // The Ghosts section gets a personal project that is missing from the own list, plus a random
    // id that matches no project, so it resolves to no own project.
    sections[1].projectIds.append(QUuid::createUuid().toString(QUuid::WithoutBraces));

    // The last argument decides whether such sections are shown: false drops s-2, while true keeps
    // it with an empty project list.
    EXPECT_EQ(groupIds(makeSectionGroups({own}, sections, false)), QStringList({"s-1"}));
    const QList<ProjectPickerGroup> all = makeSectionGroups({own}, sections, true);
    ASSERT_EQ(groupIds(all), QStringList({"s-1", "s-2"}));
    EXPECT_TRUE(all[1].projects.isEmpty());
}

TEST(MakeProjectPickerGroups, SplitsPersonalOwnAndExternalProjects)
{
    const Project mine = project("Mine", QStringLiteral("Acme"));
    const Project noOrg = project("NoOrg", std::nullopt);
    const Project personal = project("__personal__bucket", QStringLiteral("Acme"));
    const Project flagged = project("Private", QStringLiteral("Acme"), true);
    const Project lower = project("Lower", QStringLiteral("acme"));
    const Project globex = project("Globex", QStringLiteral(" Globex \n"));
    const Project lowerAgain = project("LowerAgain", QStringLiteral("acme"));

    // The current organization "Acme " is compared after trimming, so Mine matches, and NoOrg,
    // having no organization, counts as own. A project is personal either by the __personal__ name
    // prefix or by its flag, whatever its organization. Lower-case acme is a different
    // organization, because the comparison is case-sensitive.
    const ProjectPickerGrouping grouping = makeProjectPickerGroups(
        {mine, personal, lower, noOrg, globex, flagged, lowerAgain}, QStringLiteral("Acme "), std::nullopt, {}, false);

    EXPECT_EQ(names(grouping.localProjects), QStringList({"Mine", "NoOrg"}));
    ASSERT_EQ(grouping.externalOrganizations.size(), 2);
    // External organizations come in the order first seen: Lower precedes Globex in the input, and
    // LowerAgain joins the existing acme entry.
    EXPECT_EQ(grouping.externalOrganizations[0].organizationName, QStringLiteral("acme"));
    EXPECT_EQ(names(grouping.externalOrganizations[0].projects), QStringList({"Lower", "LowerAgain"}));
    // The organization name is trimmed, so " Globex \n" becomes Globex.
    EXPECT_EQ(grouping.externalOrganizations[1].organizationName, QStringLiteral("Globex"));

    // Groups run personal first, then the own flat group, then one external group per
    // organization, whose id is external- followed by the lower-cased name.
    ASSERT_EQ(groupIds(grouping.groups), QStringList({"personal", "local-flat", "external-acme", "external-globex"}));
    EXPECT_EQ(grouping.groups[0].label, QStringLiteral("Personal"));
    EXPECT_EQ(grouping.groups[0].kind, ProjectPickerGroup::Kind::personal);
    EXPECT_EQ(names(grouping.groups[0].projects), QStringList({"__personal__bucket", "Private"}));
    EXPECT_EQ(grouping.groups[3].label, QStringLiteral("Globex"));
    EXPECT_EQ(grouping.groups[3].kind, ProjectPickerGroup::Kind::external);
    // sectionGroups holds only the own-project groups, here the single local-flat group.
    EXPECT_EQ(grouping.sectionGroups, QList<ProjectPickerGroup>{grouping.groups[1]});
}

TEST(MakeProjectPickerGroups, OrganisationsDifferingInCaseGetSeparateGroupsWithOneId)
{
    const ProjectPickerGrouping grouping =
        makeProjectPickerGroups({project("X", QStringLiteral("Globex")), project("Y", QStringLiteral("GLOBEX"))},
                                QStringLiteral("Acme"), std::nullopt, {}, false);
    // Globex and GLOBEX stay apart, but lower-casing gives both groups the same id, so group ids
    // are not unique here.
    EXPECT_EQ(groupIds(grouping.groups), QStringList({"external-globex", "external-globex"}));
}

TEST(MakeProjectPickerGroups, WithoutCurrentOrganisationEveryProjectIsOwn)
{
    const ProjectPickerGrouping grouping =
        makeProjectPickerGroups({project("X", QStringLiteral("Globex")), project("Y", QStringLiteral("Acme"))},
                                QStringLiteral("  "), std::nullopt, {}, false);
    EXPECT_TRUE(grouping.externalOrganizations.isEmpty());
    EXPECT_EQ(names(grouping.localProjects), QStringList({"X", "Y"}));
}

TEST(FilterProjectPickerGroups, MatchesLabelsWholeAndProjectsByDisplayName)
{
    const QList<ProjectPickerGroup> groups{
        {QStringLiteral("personal"),
         QStringLiteral("Personal"),
         {project("__personal__a", std::nullopt), project("__personal__b", std::nullopt)},
         ProjectPickerGroup::Kind::personal},
        {QStringLiteral("s-1"),
         QStringLiteral("Marketing"),
         {project("Launch"), project("Website")},
         ProjectPickerGroup::Kind::section},
        {QStringLiteral("s-2"),
         QStringLiteral("Ops"),
         {project("Payroll"), project("Hiring")},
         ProjectPickerGroup::Kind::section},
    };

    // A query of only whitespace returns the groups unchanged.
    EXPECT_EQ(filterProjectPickerGroups(groups, QStringLiteral("  \n")), groups);

    // The query is trimmed and matched without regard to case. A match on a group label keeps the
    // whole group with all its projects.
    const QList<ProjectPickerGroup> market = filterProjectPickerGroups(groups, QStringLiteral(" MARKET "));
    ASSERT_EQ(groupIds(market), QStringList({"s-1"}));
    EXPECT_EQ(market[0].projects.size(), 2);

    const QList<ProjectPickerGroup> per = filterProjectPickerGroups(groups, QStringLiteral("per"));
    ASSERT_EQ(groupIds(per), QStringList({"personal"}));
    EXPECT_EQ(per[0].projects.size(), 2);

    // When no label matches, a group keeps only the projects whose names match, and groups left
    // without projects are dropped.
    const QList<ProjectPickerGroup> pay = filterProjectPickerGroups(groups, QStringLiteral("pay"));
    ASSERT_EQ(groupIds(pay), QStringList({"s-2"}));
    EXPECT_EQ(names(pay[0].projects), QStringList({"Payroll"}));
}

} // namespace
