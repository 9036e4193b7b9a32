/*
 * Tests UserDefaults backed by a file in a temporary folder. Values keep their type and exact
 * content across a reopen, including awkward strings and reals at full precision. Missing or
 * wrongly typed values read as empty optionals, and every set or remove emits changed. The default
 * file path follows XDG_CONFIG_HOME. Values are written in an inner scope or after sync, then read
 * through a second object on the same path.
 */
#include "platform/settings/UserDefaults.h"
#include "support/QtTestApp.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <limits>

using namespace zelvor::settings;

namespace {

class UserDefaultsTest : public ::testing::Test {
protected:
    // A Qt application is created once for the whole suite, before any test runs.
    static void SetUpTestSuite() { ensureQtApp(); }

    // Each test gets a fresh temporary folder, so files never carry over between tests.
    QString path() const { return folder.filePath("zelvor.conf"); }

    QTemporaryDir folder;
};

TEST_F(UserDefaultsTest, ValuesSurviveAReopenWithTheirTypes)
{
    // The JSON values include an array of strings and an object whose key contains a comma.
    const Json collapsed = Json::array({"F3A1C5B2-0000-4000-8000-000000000001", "team"});
    const Json hidden = Json::object({{"B1D6", true}, {"a,b", false}});
    {
        UserDefaults defaults(path());
        defaults.setString("zelvor.appearancePreference", "dark");
        defaults.setReal("zelvor.macInterfaceSize", 1.15);
        defaults.setBoolean("mac.flag", true);
        // A value beyond the 32-bit range checks that integers keep 64 bits.
        defaults.setInteger("mac.count", -9'000'000'000LL);
        defaults.setJson("mac.sidebar.collapsedSections", collapsed);
        defaults.setJson("mac.taskPages.hiddenTaskUpdates.v1", hidden);
    }
    ASSERT_TRUE(QFile::exists(path()));

    UserDefaults reopened(path());
    EXPECT_EQ(reopened.string("zelvor.appearancePreference"), QString("dark"));
    EXPECT_EQ(reopened.real("zelvor.macInterfaceSize"), 1.15);
    EXPECT_EQ(reopened.boolean("mac.flag"), true);
    EXPECT_EQ(reopened.integer("mac.count"), -9'000'000'000LL);
    EXPECT_EQ(reopened.json("mac.sidebar.collapsedSections"), collapsed);
    EXPECT_EQ(reopened.json("mac.taskPages.hiddenTaskUpdates.v1"), hidden);
}

TEST_F(UserDefaultsTest, AwkwardStringsRoundTripExactly)
{
    // The texts include an empty string, commas, quotes, a @Variant( prefix, a newline, non-ASCII
    // characters, surrounding spaces, separators, a backslash and brackets. Each is stored under
    // text.N and compared after reopening.
    const QStringList texts = {"",      "a, b, c",    "\"quoted\"",        "@Variant(x)", "line\nbreak",
                               "é ✓ 👍", "  padded  ", "semi;colon=equals", "back\\slash", "[group]"};
    {
        UserDefaults defaults(path());
        for (int i = 0; i < texts.size(); ++i) {
            defaults.setString(QString("text.%1").arg(i), texts[i]);
        }
    }
    UserDefaults reopened(path());
    for (int i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(reopened.string(QString("text.%1").arg(i)), texts[i]) << i;
    }
}

TEST_F(UserDefaultsTest, RealsKeepFullPrecision)
{
    UserDefaults defaults(path());
    // Each value, from 0.1 + 0.2 to the largest double, is synced, read through a second object
    // and compared with ==, so any rounding in storage fails.
    for (const double value : {0.1 + 0.2, 1e-300, -123456.789, std::numeric_limits<double>::max()}) {
        defaults.setReal("x", value);
        defaults.sync();
        UserDefaults reopened(path());
        EXPECT_EQ(reopened.real("x"), value);
    }
}

TEST_F(UserDefaultsTest, MissingOrUnreadableValuesGiveNothing)
{
    UserDefaults defaults(path());
    defaults.setString("word", "dark");
    // Text that is not valid JSON must make json return nothing rather than throw.
    defaults.setString("json", "{not json");
    EXPECT_FALSE(defaults.string("missing").has_value());
    EXPECT_FALSE(defaults.boolean("missing").has_value());
    // A stored word read through the boolean, real or integer getter gives nothing, while contains
    // still sees the key.
    EXPECT_FALSE(defaults.boolean("word").has_value());
    EXPECT_FALSE(defaults.real("word").has_value());
    EXPECT_FALSE(defaults.integer("word").has_value());
    EXPECT_FALSE(defaults.json("json").has_value());
    EXPECT_FALSE(defaults.contains("missing"));
    EXPECT_TRUE(defaults.contains("word"));
}

TEST_F(UserDefaultsTest, RemoveForgetsAndEveryChangeIsAnnounced)
{
    UserDefaults defaults(path());
    QSignalSpy changes(&defaults, &UserDefaults::changed);
    defaults.setBoolean("mac.flag", false);
    EXPECT_EQ(defaults.boolean("mac.flag"), false);
    defaults.remove("mac.flag");
    EXPECT_FALSE(defaults.contains("mac.flag"));
    // Two signals, one for the set and one for the remove. The second carries the key name as its
    // first argument.
    ASSERT_EQ(changes.size(), 2);
    EXPECT_EQ(changes.at(1).at(0).toString(), "mac.flag");
}

TEST_F(UserDefaultsTest, DefaultFileLivesInTheXdgConfigFolder)
{
    // The variable is set before defaultFilePath is read and cleared afterwards so it does not
    // affect later tests.
    qputenv("XDG_CONFIG_HOME", folder.path().toUtf8());
    EXPECT_EQ(UserDefaults::defaultFilePath(), folder.path() + "/zelvor/zelvor.conf");
    qunsetenv("XDG_CONFIG_HOME");
}

} // namespace
