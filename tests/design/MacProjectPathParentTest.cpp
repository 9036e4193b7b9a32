// The parent a project's path names, by both derivations: the one the project header and the
// calendar's pills use, and the one that follows the project pickers' grouping. They differ where
// the grouping differs.
#include "design/MacProjectPathParent.h"
#include "models/Project.h"
#include "models/SidebarSection.h"

#include <gtest/gtest.h>

namespace project_path_parent_test {

using Kind = MacProjectPathParent::Kind;
using Parent = std::optional<MacProjectPathParent>;

// A fixed id, so that sections can list the project by its string form.
const QUuid listedId = QUuid(QStringLiteral("{3f2b1c4d-0000-4000-8000-00000000abcd}"));

// Every built project shares listedId, so each case decides membership only through the sections
// it passes.
Project project(std::optional<QString> organization, const QString &name = QStringLiteral("Website"),
                bool personal = false)
{
    Project row;
    row.id = listedId;
    row.name = name;
    row.organizationName = std::move(organization);
    row.isPersonal = personal;
    return row;
}

// The id comes from the lowered label, and the organisation defaults to the one most cases use for
// the viewer.
SidebarSection section(const QString &label, qint64 position, QStringList projectIds,
                       const QString &organization = QStringLiteral("Acme"))
{
    SidebarSection row;
    row.id = label.toLower();
    row.organizationName = organization;
    row.label = label;
    row.projectIds = std::move(projectIds);
    row.position = position;
    return row;
}

// The braceless form, in the lowercase hex QUuid writes; one case lists its upper-case form to
// show that matching ignores case.
const QString lowerId = listedId.toString(QUuid::WithoutBraces);

TEST(MacProjectPathParent, BothDerivationsOverTheirEdgeCases)
{
    using Sections = std::optional<QList<SidebarSection>>;
    // Absent sections, as opposed to the present but unrelated list below.
    const Sections none;
    // One section in the viewer's organisation that lists no project.
    const Sections unrelated = QList<SidebarSection>{section("Design", 0, {})};
    struct Case {
        const char *what;
        Project project;
        std::optional<QString> viewer;
        Sections sections;
        // The expected projectPathParent result; an empty optional means the path names no parent.
        Parent path;
        // The expected pickerGroupPathParent result.
        Parent picker;
    };
    // Both derivations give no parent for a personal project, whether flagged or named with the
    // personal prefix. Both trim the project's organisation but compare it case-sensitively. They
    // part where a project is in no section: the path names Projects, while the picker puts it in
    // the first section.
    const QList<Case> cases{
        {"a personal project by its flag", project("Acme", "Garden", true), "Acme", unrelated, {}, {}},
        {"a personal project by its name", project("Acme", "__personal__Maya"), "Acme", unrelated, {}, {}},
        {"the same organisation with spaces around it", project(" Acme\n"), "Acme", none,
         MacProjectPathParent{"Projects", Kind::projects}, MacProjectPathParent{"Projects", Kind::projects}},
        {"an organisation that differs only in case is another", project("acme"), "Acme", none,
         MacProjectPathParent{"acme", Kind::externalOrganization},
         MacProjectPathParent{"acme", Kind::externalOrganization}},
        {"an absent viewer organisation falls back to the first section's", project("Other"), std::nullopt, unrelated,
         MacProjectPathParent{"Other", Kind::externalOrganization}, MacProjectPathParent{"Design", Kind::section}},
        {"an empty viewer organisation does not fall back",
         project("Other"),
         "",
         unrelated,
         {},
         MacProjectPathParent{"Design", Kind::section}},
        {"an empty viewer organisation without sections",
         project("Other"),
         "",
         none,
         {},
         MacProjectPathParent{"Projects", Kind::projects}},
        {"a section listing the id in upper case", project("Acme"), "Acme",
         QList<SidebarSection>{section("Design", 0, {}), section("Marketing", 1, {lowerId.toUpper()})},
         MacProjectPathParent{"Marketing", Kind::section}, MacProjectPathParent{"Marketing", Kind::section}},
        {"two sections listing it: the given order against the position order", project("Acme"), "Acme",
         QList<SidebarSection>{section("Later", 1, {lowerId}), section("Earlier", 0, {lowerId})},
         MacProjectPathParent{"Later", Kind::section}, MacProjectPathParent{"Earlier", Kind::section}},
        {"no section lists it", project("Acme"), "Acme", unrelated, MacProjectPathParent{"Projects", Kind::projects},
         MacProjectPathParent{"Design", Kind::section}},
    };
    // With an absent viewer organisation the path calls the project external, and with an empty
    // one it names nothing, while the picker still uses the sections, or Projects without them.
    // For a project in two sections, the path takes the first in list order and the picker the
    // lowest position.
    for (const Case &c : cases) {
        EXPECT_EQ(projectPathParent(c.project, c.viewer, c.sections), c.path) << c.what;
        EXPECT_EQ(pickerGroupPathParent(c.project, c.viewer, c.sections), c.picker) << c.what;
    }
}

// Section and external labels lead with their kind's name; the Projects kind shows its label
// alone.
TEST(MacProjectPathParent, DescriptiveLabels)
{
    EXPECT_EQ((MacProjectPathParent{"Marketing", Kind::section}.descriptiveLabel()), "Section Marketing");
    EXPECT_EQ((MacProjectPathParent{"Orbit", Kind::externalOrganization}.descriptiveLabel()),
              "External organization Orbit");
    EXPECT_EQ((MacProjectPathParent{"Projects", Kind::projects}.descriptiveLabel()), "Projects");
}

} // namespace project_path_parent_test
