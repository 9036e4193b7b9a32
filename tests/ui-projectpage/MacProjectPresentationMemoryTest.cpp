/*
 * Checks how the project page remembers collapsed sections for each pair of ids. A pair maps to a
 * key of both UUIDs in lower case, joined by a colon. All pairs share one JSON dictionary under a
 * single defaults key, each holding sorted section names. Each test gets a fresh temporary folder
 * behind the defaults, so nothing is stored at the start.
 */
#include "ui/projectpage/MacProjectPresentationMemory.h"

#include "ProjectPageFixtures.h"
#include "platform/settings/UserDefaults.h"

#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

using namespace projectpage_fixtures;
using Memory = MacProjectPresentationMemory;
using Section = MacProjectPresentationMemory::Section;

class ProjectPresentationMemoryTest : public ::testing::Test {
protected:
    QTemporaryDir folder;
    zelvor::settings::UserDefaults defaults{folder.filePath(QStringLiteral("defaults.conf"))};
    Memory memory{defaults};
    // Written in upper case so the key check shows the lowering.
    const QUuid ada = QUuid(QStringLiteral("ABCDEF01-2345-6789-ABCD-EF0123456789"));
    const QUuid bo = id(2);
    const QUuid website = id(10);
    const QUuid launch = id(11);
};

TEST_F(ProjectPresentationMemoryTest, AFirstVisitHasEverySectionExpanded)
{
    EXPECT_TRUE(memory.collapsedSections(ada, website).isEmpty());
}

TEST_F(ProjectPresentationMemoryTest, CollapsedSectionsAreStoredSortedUnderTheLowerCasePairKey)
{
    memory.setCollapsedSections({Section::tasks}, ada, website);
    // The second write replaces the first set; it is not merged with it.
    memory.setCollapsedSections({Section::tasks, Section::milestones}, ada, website);

    EXPECT_EQ(Memory::collapsedSectionsKey(ada, website),
              QStringLiteral("abcdef01-2345-6789-abcd-ef0123456789:00000000-0000-0000-0000-000000000010"));
    // Stored sorted: "milestones" before "tasks", whatever the set's order.
    EXPECT_EQ(*defaults.json(Memory::defaultsKey),
              Json::parse(R"({"abcdef01-2345-6789-abcd-ef0123456789:00000000-0000-0000-0000-000000000010":
                                ["milestones","tasks"]})"));
    EXPECT_EQ(memory.collapsedSections(ada, website), (QSet<Section>{Section::tasks, Section::milestones}));
}

TEST_F(ProjectPresentationMemoryTest, PairsAreSeparateAndExpandingTheLastSectionRemovesTheEntry)
{
    memory.setCollapsedSections({Section::trackers}, ada, website);
    memory.setCollapsedSections({Section::tasks}, bo, website);
    memory.setCollapsedSections({Section::milestones}, ada, launch);
    EXPECT_EQ(memory.collapsedSections(bo, website), QSet<Section>{Section::tasks});
    EXPECT_EQ(memory.collapsedSections(ada, launch), QSet<Section>{Section::milestones});

    // Writing an empty set removes that pair's entry.
    memory.setCollapsedSections({}, ada, website);
    memory.setCollapsedSections({}, bo, website);
    memory.setCollapsedSections({}, ada, launch);
    EXPECT_EQ(*defaults.json(Memory::defaultsKey), Json::object()) << "the key stays, holding an empty dictionary";
}

TEST_F(ProjectPresentationMemoryTest, MalformedStoredValues)
{
    const std::string key = Memory::collapsedSectionsKey(ada, website).toStdString();
    const std::string other = Memory::collapsedSectionsKey(bo, website).toStdString();
    struct Case {
        const char *name;
        Json stored;
        QSet<Section> read;
    };
    const Case cases[] = {
        {"an unknown name is skipped", Json{{key, {"tasks", "sidebar"}}}, {Section::tasks}},
        {"a number anywhere spoils every entry", Json{{key, {"tasks"}}, {other, 3}}, {}},
        {"a non-string in a list spoils every entry", Json{{key, {"tasks", 1}}}, {}},
        {"an array in place of the dictionary", Json::array({"tasks"}), {}},
    };
    for (const Case &c : cases) {
        defaults.setJson(Memory::defaultsKey, c.stored);
        EXPECT_EQ(memory.collapsedSections(ada, website), c.read) << c.name;
    }

    // After a malformed store, a write discards the existing entries and keeps only the new pair.
    defaults.setJson(Memory::defaultsKey, Json{{key, {"tasks"}}, {other, 3}});
    memory.setCollapsedSections({Section::trackers}, bo, website);
    EXPECT_EQ(*defaults.json(Memory::defaultsKey), (Json{{other, {"trackers"}}})) << "the next write starts afresh";
}
