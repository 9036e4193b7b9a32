/*
 * Tests the logging layer. It covers how the subsystem is chosen from the bundle identifier and
 * that each logger is named subsystem dot category. It checks that a category is created once even
 * when threads race for it, and how formatLogMessage fills placeholders with or without brace
 * annotations.
 */
#include "platform/foundation/ApplicationIdentity.h"
#include "platform/logging/AppLog.h"
#include "platform/logging/LogCategory.h"
#include "platform/logging/LogFormat.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using namespace zelvor::logging;

namespace {

// The subsystem is read once per process, so the bundle identifier is set before any test runs.
const bool bundleIdentifierSet = [] {
    ApplicationIdentity::setIdentifier("com.zelvor.mac.desktop");
    return true;
}();

TEST(LoggingTest, SubsystemIsTheBundleIdentifierOrTheFallback)
{
    // An empty identifier falls back to a fixed subsystem, while a non-empty one is used as given.
    EXPECT_EQ(AppLog::subsystemFor(""), "com.zelvor.ios");
    EXPECT_EQ(AppLog::subsystemFor("com.zelvor.mac"), "com.zelvor.mac");
}

TEST(LoggingTest, LoggersAreNamedSubsystemDotCategory)
{
    ASSERT_TRUE(bundleIdentifierSet);
    EXPECT_EQ(AppLog::subsystem(), "com.zelvor.mac");
    // Named accessors, categories made by name and LogCategory::get with an explicit subsystem
    // must all follow the same naming.
    const std::vector<std::pair<const QLoggingCategory *, const char *>> loggers = {
        {&AppLog::directory(), "com.zelvor.mac.DirectoryStore"},
        {&AppLog::avatarImageCache(), "com.zelvor.mac.AvatarImageCache"},
        {&AppLog::activityLog(), "com.zelvor.mac.ActivityLog"},
        {&AppLog::auth(), "com.zelvor.mac.Auth"},
        {&AppLog::ui(), "com.zelvor.mac.UI"},
        {&AppLog::push(), "com.zelvor.mac.Push"},
        {&AppLog::category("tasks-realtime"), "com.zelvor.mac.tasks-realtime"},
        {&LogCategory::get("com.zelvor.mac", "cache"), "com.zelvor.mac.cache"},
    };
    for (const auto &[logger, name] : loggers) {
        EXPECT_STREQ(logger->categoryName(), name);
    }
    // A later change of the identifier does not move existing or new loggers.
    ApplicationIdentity::setIdentifier("other.app");
    EXPECT_EQ(AppLog::subsystem(), "com.zelvor.mac");
    EXPECT_STREQ(AppLog::category("Later").categoryName(), "com.zelvor.mac.Later");
}

TEST(LoggingTest, EachCategoryIsMadeOnceEvenUnderRacingFirstUses)
{
    // Eight threads ask for the same subsystem and category at once. Each returned pointer must
    // equal the first, so only one category object exists.
    std::vector<const QLoggingCategory *> seen(8, nullptr);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < seen.size(); ++i) {
        threads.emplace_back([&seen, i] { seen[i] = &LogCategory::get("race.subsystem", "Category"); });
    }
    for (auto &thread : threads) {
        thread.join();
    }
    for (const auto *category : seen) {
        EXPECT_EQ(category, seen.front());
    }
    // A named accessor and category with the same name must share one object.
    EXPECT_EQ(&AppLog::ui(), &AppLog::category("UI"));
}

TEST(LoggingTest, MessagesFillPlaceholdersInOrder)
{
    // Each case is a pattern, its arguments in order and the expected text. Arguments are strings
    // inserted unchanged, so %.2f with 0.50 gives 0.50. Brace annotations are dropped, private
    // arguments print as <private> and %% becomes one percent sign. The .* form takes a single
    // argument, and a placeholder with no argument left stays in the text.
    const std::vector<std::tuple<const char *, QStringList, const char *>> cases = {
        {"macOS moved task to %{public}s", {"Done"}, "macOS moved task to Done"},
        {"cache saved %{public}ld active, %{public}ld working, %{public}ld bytes",
         {"3", "0", "512"},
         "cache saved 3 active, 0 working, 512 bytes"},
        {"load failed: %{public}s", {"timed out"}, "load failed: timed out"},
        {"token %{private}s for %@", {"secret-value", "user"}, "token <private> for user"},
        {"100%% of %d", {"7"}, "100% of 7"},
        {"missing %{public}s and %{public}s", {"one"}, "missing one and %{public}s"},
        {"no placeholders", {}, "no placeholders"},
        {"progress %.2f", {"0.50"}, "progress 0.50"},
        {"next boundary in %{public}.*fs", {"3600"}, "next boundary in 3600s"},
        {"warm %{bool,public}d, rows %{public}ld", {"1", "57"}, "warm 1, rows 57"},
    };
    for (const auto &[pattern, arguments, expected] : cases) {
        // The pattern is printed on failure so the failing case is named.
        EXPECT_EQ(formatLogMessage(QString::fromUtf8(pattern), arguments), QString::fromUtf8(expected)) << pattern;
    }
}

} // namespace
