/*
 * Tests MacTaskPagePresentationMemory, which stores per-user flags for hiding task updates and
 * trackers in UserDefaults. Each setting is one JSON object keyed by the user's lower-case id
 * text. The fixture gives every test a fresh defaults file inside a temporary folder.
 */
#include "ui/taskpages/MacTaskPagePresentationMemory.h"

#include "TaskPagesFixtures.h"
#include "platform/settings/UserDefaults.h"

#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

using namespace taskpages_fixtures;
using Memory = MacTaskPagePresentationMemory;

class PresentationMemoryTest : public ::testing::Test {
protected:
    QTemporaryDir folder;
    // Members initialise in declaration order, so the folder exists before the defaults object
    // opens its file, and memory is built on the finished defaults.
    zelvor::settings::UserDefaults defaults{folder.filePath(QStringLiteral("defaults.conf"))};
    Memory memory{defaults};
    const QUuid ada = QUuid(QStringLiteral("ABCDEF01-2345-6789-ABCD-EF0123456789"));
    const QUuid bo = id(2);
};

TEST_F(PresentationMemoryTest, NothingStoredHidesNothing)
{
    EXPECT_FALSE(memory.hidesTaskUpdates(ada));
    EXPECT_FALSE(memory.hidesTrackers(ada));
}

TEST_F(PresentationMemoryTest, HidingAndShowingAgainLeavesNoEntryAndOtherUsersAlone)
{
    memory.setHidden(true, Memory::hiddenTaskUpdatesKey, Memory::userKey(bo));
    memory.setHidden(true, Memory::hiddenTaskUpdatesKey, Memory::userKey(ada));
    EXPECT_TRUE(memory.hidesTaskUpdates(ada));
    EXPECT_FALSE(memory.hidesTrackers(ada)) << "the two settings are separate";

    // Showing again removes the user's key rather than writing false, so only the other user's
    // entry is left in the stored object.
    memory.setHidden(false, Memory::hiddenTaskUpdatesKey, Memory::userKey(ada));
    EXPECT_FALSE(memory.hidesTaskUpdates(ada));
    EXPECT_TRUE(memory.hidesTaskUpdates(bo));
    EXPECT_EQ(*defaults.json(Memory::hiddenTaskUpdatesKey),
              Json::parse(R"({"00000000-0000-0000-0000-000000000002":true})"));
}

TEST_F(PresentationMemoryTest, KeysAreLowerCaseIds)
{
    EXPECT_EQ(Memory::userKey(ada), QStringLiteral("abcdef01-2345-6789-abcd-ef0123456789"));
    // Keys are compared as lower-case text, so an entry written with upper-case id text matches
    // nobody.
    defaults.setJson(Memory::hiddenTrackersKey, Json{{"ABCDEF01-2345-6789-ABCD-EF0123456789", true}});
    EXPECT_FALSE(memory.hidesTrackers(ada)) << "an upper-case entry is not the user's";
}

TEST_F(PresentationMemoryTest, ANonBooleanValueSpoilsTheWholeSettingUntilTheNextWrite)
{
    // One non-boolean value makes the whole object read as hiding nothing, even for a user whose
    // entry is true. The next setHidden replaces the object, keeping only the new entry.
    defaults.setJson(Memory::hiddenTrackersKey, Json{{Memory::userKey(bo).toStdString(), true}, {"x", "yes"}});
    EXPECT_FALSE(memory.hidesTrackers(bo));

    memory.setHidden(true, Memory::hiddenTrackersKey, Memory::userKey(ada));
    EXPECT_EQ(*defaults.json(Memory::hiddenTrackersKey), (Json{{Memory::userKey(ada).toStdString(), true}}));
}

TEST_F(PresentationMemoryTest, SurvivesANewDefaultsObjectOverTheSameFile)
{
    memory.setHidden(true, Memory::hiddenTaskUpdatesKey, Memory::userKey(ada));
    // sync writes to the file, so a second UserDefaults on the same path reads the flag back.
    defaults.sync();
    zelvor::settings::UserDefaults relaunched(folder.filePath(QStringLiteral("defaults.conf")));
    EXPECT_TRUE(Memory(relaunched).hidesTaskUpdates(ada));
}
