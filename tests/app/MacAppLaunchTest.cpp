/*
 * Drives MacAppLaunch::run through a recording fake of its steps and checks the order in which a
 * start calls them. The fake's disk hydration waits on an event the test sets. Each test can
 * therefore look at the calls made while the cache is still loading, and again once the launch has
 * resumed and finished.
 */
#include "app/MacAppLaunch.h"
#include "app/MacAppLaunchSteps.h"
#include "platform/async/AsyncEvent.h"
#include "platform/async/SharedTask.h"

#include <QtCore/QObject>
#include <QtCore/QStringList>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The platform services and the window host of a start, recording what they are asked in
// order; the disk cache answers only when the test lets it.
class RecordingLaunchSteps final : public MacAppLaunchSteps {
public:
    void attachServicesProvider() override { calls.append(QStringLiteral("attach services")); }
    void openInstanceEntries() override { calls.append(QStringLiteral("open instance entries")); }
    void applyStoredAppearanceAndScale() override { calls.append(QStringLiteral("appearance and scale")); }
    void queueSelection(const QString &text) override { calls.append(QStringLiteral("selection ") + text); }
    // Records "hydrate" on entry and "hydrated" only after `cacheLoaded` is set, so the gap
    // between the two shows which steps ran while the cache was still being read.
    QCoro::Task<> hydrateStoreFromDisk() override
    {
        calls.append(QStringLiteral("hydrate"));
        co_await cacheLoaded.wait();
        calls.append(QStringLiteral("hydrated"));
    }
    void prepareMainWindow() override { calls.append(QStringLiteral("prepare window")); }
    bool openMainWindow() override
    {
        calls.append(QStringLiteral("open window"));
        return windowOpens;
    }
    void finishLaunching() override { calls.append(QStringLiteral("finish launching")); }
    void startUpdateChecks() override { calls.append(QStringLiteral("start updates")); }

    QStringList calls;
    // Set to false to make the window fail to open.
    bool windowOpens = true;
    zelvor::async::AsyncEvent cacheLoaded;
};

// Starts a launch and keeps its outcome once it has one.
QCoro::Task<bool> launch(RecordingLaunchSteps &steps, QObject *owner, std::optional<QString> selection,
                         std::optional<bool> &opened)
{
    // `opened` stays empty until run gives its result, which lets a test tell a launch suspended
    // in hydration from a finished one.
    opened = co_await MacAppLaunch::run(steps, owner, std::move(selection));
    co_return true;
}

TEST(MacAppLaunchTest, TheWindowOpensOnlyOnceTheSavedWorkspaceIsInTheStore)
{
    RecordingLaunchSteps steps;
    QObject owner;
    std::optional<bool> opened;
    const auto running = zelvor::async::SharedTask<bool>::start(
        launch(steps, &owner, QStringLiteral("Call the printer people"), opened));

    // The instance's entries open before any slow work. The cache is still being read: no window
    // yet, whatever else is ready; its views load meanwhile.
    EXPECT_EQ(steps.calls,
              (QStringList{QStringLiteral("attach services"), QStringLiteral("open instance entries"),
                           QStringLiteral("appearance and scale"), QStringLiteral("selection Call the printer people"),
                           QStringLiteral("hydrate"), QStringLiteral("prepare window")}));
    EXPECT_FALSE(opened.has_value());

    // Setting the event resumes the suspended launch at once, so it has finished by the next line
    // without running the event loop.
    steps.cacheLoaded.set();
    ASSERT_TRUE(running.isFinished());
    EXPECT_EQ(opened, true);
    // Skips the first four calls. "prepare window" before "hydrated" shows the window is prepared
    // while the cache loads, while opening it waits for hydration.
    EXPECT_EQ(steps.calls.mid(4),
              (QStringList{QStringLiteral("hydrate"), QStringLiteral("prepare window"), QStringLiteral("hydrated"),
                           QStringLiteral("open window"), QStringLiteral("finish launching"),
                           QStringLiteral("start updates")}));
}

TEST(MacAppLaunchTest, AStartThatCannotOpenItsWindowOrLosesItsOwnerStopsThere)
{
    {
        RecordingLaunchSteps steps;
        steps.windowOpens = false;
        // Set before the start, so hydration never suspends and the whole launch runs to its end
        // inside start.
        steps.cacheLoaded.set();
        QObject owner;
        std::optional<bool> opened;
        const auto running = zelvor::async::SharedTask<bool>::start(launch(steps, &owner, std::nullopt, opened));
        ASSERT_TRUE(running.isFinished());
        EXPECT_EQ(opened, false);
        // "open window" is the last call: a window that fails to open leaves finishing and update
        // checks unstarted.
        EXPECT_EQ(steps.calls.last(), QStringLiteral("open window"));
        EXPECT_FALSE(steps.calls.contains(QStringLiteral("start updates")));
    }
    {
        RecordingLaunchSteps steps;
        auto owner = std::make_unique<QObject>();
        std::optional<bool> opened;
        const auto running = zelvor::async::SharedTask<bool>::start(launch(steps, owner.get(), std::nullopt, opened));
        // The owner is destroyed while the launch is suspended in hydration; on resuming, the
        // launch stops right after "hydrated" and reports false without touching the window.
        owner.reset();
        steps.cacheLoaded.set();
        ASSERT_TRUE(running.isFinished());
        EXPECT_EQ(opened, false);
        EXPECT_EQ(steps.calls.last(), QStringLiteral("hydrated"));
    }
}

} // namespace
