/*
 * Runs the search model against the live demo backend, where tasks written straight to the server
 * are missing from Maya's loaded store. Each test adds tasks under a unique marker, builds a model
 * whose debounce timer moves only when the test advances it, then waits on the event loop for the
 * server answer; TearDown asks the backend to remove the tasks whose titles match the marker
 * pattern.
 */
#include "viewmodels-tasks/TaskPageSession.h"

#include "platform/async/ManualTimerSource.h"
#include "platform/foundation/UuidText.h"
#include "support/QtTestApp.h"
#include "viewmodels/search/MacSearchModel.h"

#include <gtest/gtest.h>

using zelvor::testing::DemoBackend;

namespace {

QStringList titlesOf(const QList<MacSearchResult> &results)
{
    QStringList titles;
    for (const MacSearchResult &result : results)
        titles.append(result.taskHit() ? result.taskHit()->task.title : result.projectHit()->name);
    return titles;
}

} // namespace

// Maya's loaded workspace, and tasks a colleague adds afterwards that her store does not hold:
// only the server leg can find those. The debounce runs on timers the test moves.
class MacSearchModelServerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ensureQtApp(); }

    void SetUp() override { maya.loadWorkspace(); }

    void TearDown() override
    {
        auto admin = DemoBackend::service();
        zelvor::testing::run(
            admin->from(QStringLiteral("tasks")).remove().like(QStringLiteral("title"), marker + u'*').execute());
    }

    // Added behind the store's back.
    TaskItem addUnseen(const QString &title)
    {
        // Prefixing the marker keeps each test's rows apart from other runs and lets TearDown find
        // them.
        return zelvor::testing::run(maya.tasks.createTask(marker + u' ' + title, maya.project(DemoBackend::marketing),
                                                          {}, 0, std::nullopt, std::nullopt, std::nullopt));
    }

    std::unique_ptr<MacSearchModel> makeModel()
    {
        TaskPageEnvironment environment = maya.environment();
        // Swaps in the manual timers so no server search starts until the test advances them.
        environment.timers = timers;
        return std::make_unique<MacSearchModel>(maya.userId, maya.store->makeTaskStoreSource(maya.userId), environment);
    }

    static bool answered(const MacSearchModel &model)
    {
        // Polls the event loop until an answer arrives or the session's timeout passes, returning
        // false on timeout.
        return QTest::qWaitFor([&] { return model.hasServerAnswer(); }, TaskPageSession::eventTimeoutMs);
    }

    // A fixed prefix and the first eight characters of a lowercase UUID, new for each test's
    // fixture.
    const QString marker = QStringLiteral("srch") + UuidText::lower(QUuid::createUuid()).left(8);
    std::shared_ptr<zelvor::async::ManualTimerSource> timers = std::make_shared<zelvor::async::ManualTimerSource>();
    TaskPageSession maya{QStringLiteral("maya"), DemoBackend::maya};
};

TEST_F(MacSearchModelServerTest, OneServerSearchFollowsABurstOfKeystrokesAndItsRowsAreMerged)
{
    const TaskItem unseen = addUnseen(QStringLiteral("Café menu"));
    addUnseen(QStringLiteral("Cafe menu"));
    const auto model = makeModel();

    model->setQuery(marker);
    // Worked timing: 179 ms after the first query the second arrives and restarts the wait; 179 ms
    // later there is still no answer and one timer pending; one more millisecond ends the wait
    // counted from the second query, so a single search runs.
    timers->advance(std::chrono::milliseconds(179));
    model->setQuery(marker + QStringLiteral(" caf\u00E9"));
    timers->advance(std::chrono::milliseconds(179));
    EXPECT_FALSE(model->hasServerAnswer());
    EXPECT_EQ(timers->activeTimerCount(), 1);
    timers->advance(std::chrono::milliseconds(1));
    ASSERT_TRUE(answered(*model));

    EXPECT_FALSE(model->serverFailure());
    // Both titles contain the marker, but only the one the final query matches comes back, and the
    // total counts it alone.
    EXPECT_EQ(titlesOf(model->taskResults()), QStringList{unseen.title});
    EXPECT_EQ(model->taskMatchTotal(), 1);
}

TEST_F(MacSearchModelServerTest, AQueryWithAStarFindsTheTitlesThatHoldIt)
{
    // More false hits than the server answers with, were "*" read as a wildcard.
    for (int i = 0; i < MacSearchModel::serverTaskLimit + 2; ++i)
        addUnseen(QStringLiteral("release %1 notes").arg(i));
    const TaskItem starred = addUnseen(QStringLiteral("release *beta* notes"));
    const auto model = makeModel();

    model->setQuery(marker + QStringLiteral(" release *beta*"));
    timers->advance(MacSearchModel::debounce);
    ASSERT_TRUE(answered(*model));
    EXPECT_EQ(titlesOf(model->taskResults()), QStringList{starred.title});
}

TEST_F(MacSearchModelServerTest, AnAnswerForAnEarlierQueryIsDropped)
{
    const TaskItem first = addUnseen(QStringLiteral("alpha brief"));
    const TaskItem second = addUnseen(QStringLiteral("omega brief"));
    const auto model = makeModel();

    model->setQuery(marker + QStringLiteral(" alpha"));
    // Advancing by exactly the debounce sends the alpha search.
    timers->advance(MacSearchModel::debounce);
    // The first search is on its way when the text changes: its answer must not land.
    model->setQuery(marker + QStringLiteral(" omega"));
    EXPECT_FALSE(model->hasServerAnswer());
    timers->advance(MacSearchModel::debounce);
    ASSERT_TRUE(answered(*model));
    EXPECT_EQ(titlesOf(model->taskResults()), QStringList{second.title});
    // Keeps first referenced; it exists only so the dropped alpha search has a task to find.
    static_cast<void>(first);
}
