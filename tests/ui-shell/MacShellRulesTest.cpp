/*
 * Unit tests of the Mac shell's plain rules: which sidebar surfaces show and how their ids are
 * spelled, project link slugs, sidebar phrases and dialog texts, the account header, the name
 * sheet's confirmation, context menus, and the per-user memory of collapsed sections. Menu tests
 * build items over a fake projects source whose sections and rights are changed between calls, so
 * later expectations in a test depend on the changes made before them. Memory tests read the raw
 * JSON stored under the memory's key to check its exact shape, not only what reads back.
 */
#include "FakeSidebarProjects.h"
#include "ShellFixtures.h"

#include "design/SymbolTable.h"
#include "models/SmartFilter.h"
#include "platform/foundation/UuidText.h"
#include "platform/settings/UserDefaults.h"
#include "ui/shell/MacAccountHeader.h"
#include "ui/shell/MacNameSheetState.h"
#include "ui/shell/MacProjectLink.h"
#include "ui/shell/MacSectionNaming.h"
#include "ui/shell/MacSidebarDialogTexts.h"
#include "ui/shell/MacSidebarMemory.h"
#include "ui/shell/MacSidebarMenus.h"
#include "ui/shell/MacSidebarPhrases.h"
#include "ui/shell/MacSurface.h"

#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

using namespace shell_fixtures;

namespace {

// Keeps the surfaces' order, so comparing the lists checks order as well as membership.
QStringList ids(const QList<MacSurface> &surfaces)
{
    QStringList result;
    for (const MacSurface &surface : surfaces)
        result.append(surface.id());
    return result;
}

TEST(MacSurface, VisibleSurfacesFollowTheFlagAndTheMap)
{
    using Map = QMap<QString, bool>;
    // Asserted rather than expected because every case below is derived from this order; if it
    // changed, those comparisons would only repeat the same mismatch.
    const QStringList all = ids(MacSurface::sidebarOrder());
    ASSERT_EQ(
        all,
        QStringList({"myHome", "checkIns", "tasks", "assigned", "statusUpdates", "pipeline", "unassigned", "thisWeek",
                     "overdue", "teamCalendar", "important", "stale", "trackers", "activity", "notifications"}));
    // Removes the hidden ids and keeps the rest in sidebar order, matching the order
    // visibleSurfaces is expected to return.
    const auto without = [&](QStringList hidden) {
        QStringList rest = all;
        for (const QString &id : hidden)
            rest.removeAll(id);
        return rest;
    };
    // An empty optional stands for a flag or map that was never provided, which is a different
    // input from false or an empty map.
    struct Case {
        std::optional<bool> checkIns;
        std::optional<Map> map;
        QStringList expected;
    };
    // The map keys are not the surface ids: "all" hides tasks, "calendar" hides teamCalendar and
    // "status-updates" hides statusUpdates. The case with myHome and check-ins set to false still
    // expects every surface, so those keys hide nothing, and only the checkIns flag hides
    // checkIns.
    const Case cases[] = {
        {std::nullopt, std::nullopt, all},
        {true, Map{}, all},
        {false, std::nullopt, without({"checkIns"})},
        {std::nullopt, Map{{"all", false}}, without({"tasks"})},
        {std::nullopt, Map{{"calendar", false}, {"status-updates", false}}, without({"teamCalendar", "statusUpdates"})},
        {std::nullopt, Map{{"myHome", false}, {"check-ins", false}, {"assigned", true}}, all},
        {std::nullopt, Map{{"assigned", false}, {"pipeline", false}}, without({"assigned", "pipeline"})},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ids(MacSurface::visibleSurfaces(c.checkIns, c.map)), c.expected);
}

TEST(MacSurface, ProjectSurfacesCompareByIdAndSpellItInCapitals)
{
    // A fixed lower-case uuid, so the expected id shows the capitals that the surface spells it
    // in.
    const QUuid id = QUuid::fromString(QStringLiteral("{0f8fad5b-d9cb-469f-a165-70867728950e}"));
    const MacSurface surface = MacSurface::project(id);
    EXPECT_EQ(surface.id(), QStringLiteral("project-0F8FAD5B-D9CB-469F-A165-70867728950E"));
    EXPECT_EQ(surface, MacSurface::project(id));
    EXPECT_NE(surface, MacSurface::project(QUuid::createUuid()));
    EXPECT_NE(surface, MacSurface(MacSurface::Kind::myHome));
    // fromId has to parse the capitalised form back into an equal project surface.
    EXPECT_EQ(MacSurface::fromId(surface.id()), surface);
    EXPECT_EQ(MacSurface(MacSurface::Kind::pipeline).symbolName(), QStringLiteral("list.number"));
}

// Every surface's symbol, and every symbol of the smart filters the task pages show when empty,
// has a glyph.
TEST(MacSurface, EverySymbolIsInTheSymbolTable)
{
    // The sidebar order plus one project surface covers each kind of surface.
    QList<MacSurface> surfaces = MacSurface::sidebarOrder();
    surfaces.append(MacSurface::project(QUuid::createUuid()));
    for (const MacSurface &surface : surfaces)
        EXPECT_TRUE(symbol_table::glyph(surface.symbolName())) << surface.id().toStdString();
    for (const SmartFilter &filter : SmartFilter::all()) {
        EXPECT_TRUE(symbol_table::glyph(filter.symbolName())) << filter.symbolName().toStdString();
        EXPECT_TRUE(symbol_table::glyph(filter.emptyStateSymbolName())) << filter.emptyStateSymbolName().toStdString();
    }
}

TEST(MacProjectLink, SlugsAndLinks)
{
    // Letters are lower-cased; runs of spaces, dashes and underscores become one dash and are
    // trimmed at both ends; other punctuation and non-ASCII letters are dropped without leaving a
    // dash, as "a.b/c" gives "abc" and "Straße 5" gives "strae-5". A name without ASCII letters or
    // digits slugs to empty, and "计划 2" keeps only "2".
    const std::pair<const char *, const char *> cases[] = {
        {"Marketing Plan 2024", "marketing-plan-2024"},
        {"  Q3 -- Launch__Plan  ", "q3-launch-plan"},
        {"Straße 5", "strae-5"},
        {"Café déjà vu", "caf-dj-vu"},
        {"a.b/c", "abc"},
        {"___", ""},
        {"", ""},
        {"Проект", ""},
        {"计划 2", "2"},
    };
    for (const auto &[name, slug] : cases)
        EXPECT_EQ(MacProjectLink::slug(QString::fromUtf8(name)), QString::fromUtf8(slug)) << name;

    // The link is the base address, then "/project/", then the slug.
    EXPECT_EQ(MacProjectLink::link(QStringLiteral("https://app.example"), QStringLiteral("Road Map")),
              QStringLiteral("https://app.example/project/road-map"));
    // A name without an ASCII letter or digit has no address worth copying.
    EXPECT_EQ(MacProjectLink::link(QStringLiteral("https://app.example"), QStringLiteral("Проект")), std::nullopt);
}

TEST(MacSidebarPhrases, CountsTooltipsAndAccessibility)
{
    using namespace MacSidebarPhrases;
    // Each count picks the singular or plural noun on its own, and zero takes the plural.
    EXPECT_EQ(sectionCountsSummary(0, 0), QStringLiteral("0 overdue tasks, 0 open tasks"));
    EXPECT_EQ(sectionCountsSummary(1, 1), QStringLiteral("1 overdue task, 1 open task"));
    // Arguments are name, external flag, overdue count, open count and expanded flag: an expanded
    // section offers "Collapse", a collapsed one "Expand", and an external one gets a leading
    // sentence.
    EXPECT_EQ(sectionHeaderHelp(QStringLiteral("Marketing"), false, 2, 1, true),
              QStringLiteral("2 overdue tasks, 1 open task. Collapse Marketing."));
    EXPECT_EQ(sectionHeaderHelp(QStringLiteral("globex"), true, 0, 3, false),
              QStringLiteral("External organization. 0 overdue tasks, 3 open tasks. Expand globex."));
    EXPECT_EQ(sectionAccessibilityLabel(QStringLiteral("Globex"), true),
              QStringLiteral("Globex, external organization"));
    // The first flag false reads "Collapsed"; large counts are written without digit grouping.
    EXPECT_EQ(sectionAccessibilityValue(false, 0, 12345),
              QStringLiteral("Collapsed, 0 overdue tasks, 12345 open tasks"));
    // Arguments run open count, then overdue count, while the text puts overdue first; zero
    // overdue leaves that part out entirely.
    EXPECT_EQ(rowAccessibilityValue(0, 0), QStringLiteral("0 open tasks"));
    EXPECT_EQ(rowAccessibilityValue(4, 1), QStringLiteral("1 overdue task, 4 open tasks"));
}

TEST(MacSidebarDialogTexts, DeletionTextsAndNamingIds)
{
    using MacSidebarDialogTexts::sectionDeletionMessage;
    using Deletion = MacSidebarProjects::SectionDeletion;
    // A zero count of moved projects leaves out the second sentence; a count of 1 or more names
    // the destination section and picks the singular or plural noun.
    EXPECT_EQ(sectionDeletionMessage(Deletion{"s", "Ops", 0, "Design"}),
              QStringLiteral("This will delete the \"Ops\" section for everyone in your organization."));
    EXPECT_EQ(sectionDeletionMessage(Deletion{"s", "Ops", 1, "Design"}),
              QStringLiteral("This will delete the \"Ops\" section for everyone in your organization. 1 project will "
                             "move to \"Design\"."));
    EXPECT_EQ(sectionDeletionMessage(Deletion{"s", "Ops", 3, "Design"}),
              QStringLiteral("This will delete the \"Ops\" section for everyone in your organization. 3 projects will "
                             "move to \"Design\"."));
    // A known name is wrapped in typographic quotes; with no name the title falls back to a
    // generic question.
    EXPECT_EQ(MacSidebarDialogTexts::projectDeletionTitle(QStringLiteral("Road Map")),
              QStringLiteral("Delete \u201CRoad Map\u201D?"));
    EXPECT_EQ(MacSidebarDialogTexts::projectDeletionTitle(std::nullopt), QStringLiteral("Delete project?"));

    // A rename sheet's id is "rename:" followed by the section id, so sheets for different
    // sections differ, while the add sheet has a single fixed id.
    EXPECT_EQ(MacSectionNaming::rename(SidebarSection{"abc", "Acme", "Ops", {}, 0}).id(), QStringLiteral("rename:abc"));
    EXPECT_EQ(MacSectionNaming::add().id(), QStringLiteral("add"));
}

TEST(MacAccountHeader, TextsBeforeAndAfterTheProfileLoads)
{
    // Builds a signed-in state around an optional profile, so the texts can be checked before and
    // after the profile arrives.
    const auto signedIn = [](std::optional<Profile> profile) {
        MacAccountHeader::State state;
        state.isSignedIn = true;
        state.profile = std::move(profile);
        return state;
    };
    MacAccountHeader header;
    // Before a profile arrives, the header shows a placeholder name, "?" as initials and no
    // organization.
    header.setState(signedIn(std::nullopt));
    EXPECT_EQ(header.name(), QStringLiteral("Signed in"));
    EXPECT_EQ(header.initials(), QStringLiteral("?"));
    EXPECT_TRUE(header.organization().isEmpty());
    EXPECT_EQ(header.profileAccessibilityLabel(), QStringLiteral("Profile settings for signed in user"));

    Profile maya;
    maya.name = QStringLiteral("Maya Lindqvist");
    maya.organizationName = QStringLiteral("  ");
    int changes = 0;
    QObject::connect(&header, &MacAccountHeader::changed, [&changes] { ++changes; });
    // Setting an equal state a second time must not emit changed again; the count of 1 relies on
    // the header comparing against the state it already holds.
    header.setState(signedIn(maya));
    header.setState(signedIn(maya));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(header.name(), QStringLiteral("Maya Lindqvist"));
    // The initials come from the first letters of the two name words.
    EXPECT_EQ(header.initials(), QStringLiteral("ML"));
    // Shown as stored: a name of spaces is still a line.
    EXPECT_EQ(header.organization(), QStringLiteral("  "));
    EXPECT_EQ(header.profileAccessibilityLabel(), QStringLiteral("Profile settings for Maya Lindqvist"));

    // A null organization name reads back as empty, unlike the string of spaces above.
    maya.organizationName = QString();
    header.setState(signedIn(maya));
    EXPECT_TRUE(header.organization().isEmpty());
}

TEST(MacNameSheetState, ConfirmsOnlyANameThatIsNotBlank)
{
    MacNameSheetState sheet;
    int confirmations = 0;
    QObject::connect(&sheet, &MacNameSheetState::confirmed, [&] { ++confirmations; });
    // sectionSheet(false) supplies the new-section title and the "Add" button text.
    sheet.present(MacSidebarDialogTexts::sectionSheet(false), QString());
    EXPECT_EQ(sheet.title(), QStringLiteral("New section"));
    EXPECT_EQ(sheet.confirmTitle(), QStringLiteral("Add"));
    // Whitespace-only names count as blank, and confirming while blank emits nothing, which the
    // zero count after the loop checks.
    for (const QString &blank : {QString(), QStringLiteral("   "), QStringLiteral(" \n\t ")}) {
        sheet.setName(blank);
        EXPECT_FALSE(sheet.canConfirm());
        sheet.confirm();
    }
    EXPECT_EQ(confirmations, 0);
    // Surrounding spaces do not block confirming, because the blank check looks past whitespace,
    // but the draft itself is not trimmed.
    sheet.setName(QStringLiteral("  Ops "));
    sheet.confirm();
    EXPECT_EQ(confirmations, 1);
    // The draft keeps what was typed.
    EXPECT_EQ(sheet.name(), QStringLiteral("  Ops "));
}

// --- Menus ---

struct MenuFixture : ::testing::Test {
    FakeSidebarProjects projects;
    Project roadMap = project("Road Map");

    void SetUp() override
    {
        // Three sections in order, so s1 is first, s2 is in the middle and s3 is last; tests below
        // rely on these positions and shrink the list to test a single section.
        projects.fakeSections = {SidebarSection{"s1", "Acme", "Design", {}, 0},
                                 SidebarSection{"s2", "Acme", "Ops", {}, 1},
                                 SidebarSection{"s3", "Acme", "Sales", {}, 2}};
    }

    // Turns dividers into "--" so a menu's layout can be compared as one list of strings.
    static QStringList titles(const QList<MacSidebarMenuItem> &items)
    {
        QStringList result;
        for (const MacSidebarMenuItem &item : items) {
            if (item.kind == MacSidebarMenuItem::Kind::divider)
                result.append(QStringLiteral("--"));
            else
                result.append(item.title);
        }
        return result;
    }
    // A group that holds only the road map project; isExternal marks a group belonging to another
    // organization.
    MacSidebarProjects::Group group(const QString &id, bool isExternal = false) const
    {
        return {id, QStringLiteral("Label"), {roadMap}, isExternal};
    }
};

TEST_F(MenuFixture, ProjectMenuLeavesOutWhatDoesNotApply)
{
    // Built from the middle section, so the menu offers a move to either other section.
    const QList<MacSidebarMenuItem> full = MacSidebarMenus::projectMenu(roadMap, group("s2"), projects);
    EXPECT_EQ(titles(full),
              QStringList({"Add Task", "--", "Rename Project", "Copy Link", "--", "Move to", "--", "Archive Project",
                           "Delete Project"}));
    // The Move to submenu lists the other sections in capitals, leaving out the project's own
    // section, and each item's argument carries the target section id.
    EXPECT_EQ(titles(full[5].children), QStringList({"DESIGN", "SALES"}));
    EXPECT_EQ(full[5].children[1].argument, QStringLiteral("s3"));
    EXPECT_TRUE(full.last().isDestructive);

    // A project in an external organization's group offers nothing but adding a task.
    EXPECT_EQ(titles(MacSidebarMenus::projectMenu(roadMap, group("external-globex", true), projects)),
              QStringList({"Add Task"}));

    // With a single section there is nowhere to move, so Move to disappears.
    projects.fakeSections.resize(1);
    EXPECT_FALSE(titles(MacSidebarMenus::projectMenu(roadMap, group("s1"), projects)).contains("Move to"));

    // The sections still number one here, so Move to would be absent regardless of rights; this
    // expectation checks which other items stay when the user cannot manage.
    projects.canManage = false;
    EXPECT_EQ(
        titles(MacSidebarMenus::projectMenu(roadMap, group("s1"), projects)),
        QStringList({"Add Task", "--", "Rename Project", "Copy Link", "--", "Archive Project", "Delete Project"}));

    // A name without a slug offers no link rather than one that ends in "/project/".
    Project cyrillic = project("Проект");
    EXPECT_FALSE(titles(MacSidebarMenus::projectMenu(cyrillic, group("s1"), projects)).contains("Copy Link"));
}

// Every item of the fullest project and section menus, submenus included, draws a known symbol.
TEST_F(MenuFixture, EveryMenuSymbolIsInTheSymbolTable)
{
    // Gathers the fullest menus: the middle section's project and section menus plus the flat
    // local group's section menu.
    QList<MacSidebarMenuItem> items = MacSidebarMenus::projectMenu(roadMap, group("s2"), projects);
    items += MacSidebarMenus::sectionMenu(group("s2"), projects);
    items += MacSidebarMenus::sectionMenu(group("local-flat"), projects);
    int symbols = 0;
    // Children are appended while the loop runs, so nested submenus at any depth are visited; the
    // loop goes by index because the list grows, and the item is copied since appending can move
    // the list's storage.
    for (int index = 0; index < items.size(); ++index) {
        const MacSidebarMenuItem item = items[index];
        items += item.children;
        if (item.symbol.isEmpty())
            continue;
        ++symbols;
        EXPECT_TRUE(symbol_table::glyph(item.symbol)) << item.title.toStdString() << ' ' << item.symbol.toStdString();
    }
    // A lower bound on symbols checked, so the test cannot pass by finding no symbols at all.
    EXPECT_GE(symbols, 12);
}

TEST_F(MenuFixture, SectionMenuFollowsPositionAndRights)
{
    // The first section can only move down and the last can only move up.
    EXPECT_EQ(titles(MacSidebarMenus::sectionMenu(group("s1"), projects)),
              QStringList({"New Project", "New Personal Project", "--", "Move down", "--", "Rename section",
                           "Add section", "--", "Delete section"}));
    EXPECT_EQ(titles(MacSidebarMenus::sectionMenu(group("s3"), projects)),
              QStringList({"New Project", "New Personal Project", "--", "Move up", "--", "Rename section",
                           "Add section", "--", "Delete section"}));
    EXPECT_EQ(titles(MacSidebarMenus::sectionMenu(group("local-flat"), projects)),
              QStringList({"New Project", "New Personal Project", "--", "Add section"}));
    // An external organization's group gets no section menu at all.
    EXPECT_TRUE(MacSidebarMenus::sectionMenu(group("external-globex", true), projects).isEmpty());

    // With one section there is neither move item, which leaves two dividers next to each other
    // and no deletion item.
    projects.fakeSections.resize(1);
    EXPECT_EQ(titles(MacSidebarMenus::sectionMenu(group("s1"), projects)),
              QStringList({"New Project", "New Personal Project", "--", "--", "Rename section", "Add section"}));

    // Without manage rights no section menu is offered, not even for the flat local group.
    projects.canManage = false;
    EXPECT_TRUE(MacSidebarMenus::sectionMenu(group("s1"), projects).isEmpty());
    EXPECT_TRUE(MacSidebarMenus::sectionMenu(group("local-flat"), projects).isEmpty());
}

// --- Collapsed-section memory ---

struct MemoryFixture : ::testing::Test {
    // A fresh temporary folder per test keeps each test's defaults file apart; the members are
    // declared in this order because each one is built from the one before it.
    QTemporaryDir folder;
    zelvor::settings::UserDefaults defaults{folder.filePath(QStringLiteral("defaults.conf"))};
    MacSidebarMemory memory{defaults};
    QUuid mia = QUuid::createUuid();
    QUuid noah = QUuid::createUuid();

    // Reads the raw stored JSON under the memory's key, or an empty Json when nothing is stored.
    Json stored() const { return defaults.json(MacSidebarMemory::defaultsKey).value_or(Json()); }
};

TEST_F(MemoryFixture, KeepsASortedSetPerUserUnderTheUpperCaseId)
{
    EXPECT_TRUE(memory.collapsedSections(mia).isEmpty());
    // The set is passed unsorted and is expected to be stored as a sorted array under the
    // upper-case form of the user's id.
    memory.setCollapsedSections({QStringLiteral("b"), QStringLiteral("a")}, mia);
    memory.setCollapsedSections({QStringLiteral("x")}, noah);
    EXPECT_EQ(stored()[UuidText::upperUtf8(mia)], Json::array({"a", "b"}));
    EXPECT_EQ(memory.collapsedSections(mia), QSet<QString>({"a", "b"}));
    EXPECT_EQ(memory.collapsedSections(noah), QSet<QString>({"x"}));

    // An empty set removes the user's key, and once the last user is gone the stored value is an
    // empty object, not missing.
    memory.setCollapsedSections({}, mia);
    EXPECT_FALSE(stored().contains(UuidText::upperUtf8(mia)));
    memory.setCollapsedSections({}, noah);
    EXPECT_EQ(stored(), Json::object());
}

TEST_F(MemoryFixture, AStoredValueOfTheWrongShapeReadsAsNothingAndIsReplaced)
{
    // Noah's entry is a number instead of an array, and that one wrong entry makes the whole
    // stored object read as nothing, so even Mia's well-formed array reads empty; the next write
    // replaces the object, dropping Mia's entry.
    defaults.setJson(MacSidebarMemory::defaultsKey,
                     Json{{UuidText::upperUtf8(mia), Json::array({"a"})}, {UuidText::upperUtf8(noah), 3}});
    EXPECT_TRUE(memory.collapsedSections(mia).isEmpty());
    memory.setCollapsedSections({QStringLiteral("c")}, noah);
    EXPECT_EQ(stored(), (Json{{UuidText::upperUtf8(noah), Json::array({"c"})}}));

    // A lower-case key is another key.
    defaults.setJson(MacSidebarMemory::defaultsKey,
                     Json{{mia.toString(QUuid::WithoutBraces).toLower().toStdString(), Json::array({"a"})}});
    EXPECT_TRUE(memory.collapsedSections(mia).isEmpty());
}

} // namespace
