// The completion actor cache against a fetcher of our own that records what it is asked and
// answers as each test needs, including answers that arrive after the owner changed.
#include "support/DemoBackend.h"
#include "support/QtTestApp.h"

#include "platform/async/AsyncEvent.h"
#include "platform/foundation/UuidText.h"
#include "services/tasks/TaskCompletionActorCache.h"
#include "services/tasks/TaskCompletionActorFetching.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using zelvor::testing::run;

namespace completion_actor_cache_test {

// Implements TaskCompletionActorFetching for these tests. Each call is recorded first, then may
// wait on gate. It throws when its zero-based call index equals failingCall, and otherwise returns
// answer(ids), or one actor per id named with the id's upper-case text.
struct ScriptedFetcher : TaskCompletionActorFetching {
    struct Call {
        QList<QUuid> ids;
        QUuid owner;
    };

    QCoro::Task<QList<TaskCompletionActor>> fetchActors(QList<QUuid> ids, QUuid owner) override
    {
        calls.append({ids, owner});
        // The index is taken before any wait, so failingCall selects a call by the order it
        // arrived, not the order it finishes.
        const int index = calls.size() - 1;
        if (gate)
            co_await gate->wait();
        if (index == failingCall)
            throw std::runtime_error("endpoint failed");
        co_return answer ? answer(ids) : namedAfterThemselves(ids);
    }

    static QList<TaskCompletionActor> namedAfterThemselves(const QList<QUuid> &ids)
    {
        QList<TaskCompletionActor> actors;
        for (const QUuid &id : ids)
            actors.append({id, UuidText::upper(id), std::nullopt});
        return actors;
    }

    QList<Call> calls;
    int failingCall = -1;
    std::function<QList<TaskCompletionActor>(const QList<QUuid> &)> answer;
    // When set, every call suspends until the test sets the event. This lets the cache be rebound
    // while a fetch is still pending.
    zelvor::async::AsyncEvent *gate = nullptr;
};

// Lets a test start a prefetch and hold it. changed stays unset until prefetch finishes, then
// receives its result.
QCoro::Task<> prefetchInto(TaskCompletionActorCache *cache, QList<TaskItem> tasks, std::optional<bool> *changed)
{
    *changed = co_await cache->prefetch(std::move(tasks));
}

TaskItem completedBy(const QUuid &who)
{
    TaskItem task;
    task.id = QUuid::createUuid();
    task.isCompleted = true;
    task.completedBy = who;
    return task;
}

// Every task gets a fresh random completer, so count tasks mean count distinct ids. When ids is
// given, it collects them in task order.
QList<TaskItem> completedByMany(int count, QList<QUuid> *ids = nullptr)
{
    QList<TaskItem> tasks;
    for (int i = 0; i < count; ++i) {
        tasks.append(completedBy(QUuid::createUuid()));
        if (ids)
            ids->append(*tasks.last().completedBy);
    }
    return tasks;
}

// cache holds a reference to fetcher, and members are initialised in declaration order, so fetcher
// must stay declared first.
class CompletionActorCacheTest : public ::testing::Test {
protected:
    void SetUp() override { ensureQtApp(); }
    // Binds the cache and sets isAuthorized directly; tests of the unauthorised path skip this.
    void authorize(const QUuid &owner)
    {
        cache.setOwner(owner);
        cache.isAuthorized = true;
    }

    ScriptedFetcher fetcher;
    TaskCompletionActorCache cache{fetcher};
    const QUuid owner = QUuid::createUuid();
};

// 250 distinct completers, each listed twice, go out as chunks of 100, 100 and 50 ids. All chunks
// carry the bound owner and are in UuidText order across chunk boundaries.
TEST_F(CompletionActorCacheTest, UnknownCompletersAreFetchedInSortedChunksOfAHundredAndAppliedOnce)
{
    authorize(owner);
    QList<QUuid> ids;
    const QList<TaskItem> tasks = completedByMany(250, &ids);
    EXPECT_TRUE(run(cache.prefetch(tasks + tasks)));

    ASSERT_EQ(fetcher.calls.size(), 3);
    EXPECT_EQ(fetcher.calls[0].ids.size(), 100);
    EXPECT_EQ(fetcher.calls[2].ids.size(), 50);
    QList<QUuid> sent;
    for (const auto &call : fetcher.calls) {
        sent += call.ids;
        EXPECT_EQ(call.owner, owner);
    }
    EXPECT_TRUE(std::is_sorted(sent.begin(), sent.end(),
                               [](const QUuid &a, const QUuid &b) { return UuidText::compare(a, b) < 0; }));
    EXPECT_EQ(cache.actorsById.size(), 250);
    EXPECT_TRUE(cache.inflightActorIds.isEmpty());

    EXPECT_FALSE(run(cache.prefetch(tasks)));
    EXPECT_EQ(fetcher.calls.size(), 3) << "cached people are not asked for again";
}

// failingCall = 1 makes the second chunk throw, and no third call follows. Nothing from the
// successful first chunk is kept.
TEST_F(CompletionActorCacheTest, AFailedChunkAppliesNothingAndLeavesTheIdsToAskAgain)
{
    authorize(owner);
    const QList<TaskItem> tasks = completedByMany(250);
    fetcher.failingCall = 1;
    EXPECT_THROW(run(cache.prefetch(tasks)), std::runtime_error);
    EXPECT_TRUE(cache.actorsById.isEmpty());
    EXPECT_TRUE(cache.inflightActorIds.isEmpty());
    EXPECT_TRUE(cache.missingActorIds.isEmpty());

    fetcher.failingCall = -1;
    EXPECT_TRUE(run(cache.prefetch(tasks)));
    // The retry sends all three chunks again: 2 calls from the failed attempt plus 3 gives 5.
    EXPECT_EQ(fetcher.calls.size(), 5);
    EXPECT_EQ(cache.actorsById.size(), 250);
}

// answer ignores the ids and returns a whitespace-only name, an id that was never asked about, and
// two entries for twin.
TEST_F(CompletionActorCacheTest, BlankNamesAndStrangersAreNotStoredAndTheLaterTwinWins)
{
    authorize(owner);
    const QUuid blank = QUuid::createUuid();
    const QUuid twin = QUuid::createUuid();
    const QUuid absent = QUuid::createUuid();
    fetcher.answer = [&](const QList<QUuid> &) {
        return QList<TaskCompletionActor>{{blank, QStringLiteral("   "), std::nullopt},
                                          {QUuid::createUuid(), QStringLiteral("Stranger"), std::nullopt},
                                          {twin, QStringLiteral("First"), std::nullopt},
                                          {twin, QStringLiteral(" Second "), QStringLiteral("a.png")}};
    };
    EXPECT_TRUE(run(cache.prefetch({completedBy(blank), completedBy(twin), completedBy(absent)})));
    // Only twin is stored, and the later of its two entries wins with its spaces kept. The
    // whitespace-only name was treated as blank even so.
    EXPECT_EQ(cache.actorsById.keys(), QList<QUuid>{twin});
    EXPECT_EQ(cache.actorsById.value(twin).name, QStringLiteral(" Second "));
    // blank and the unanswered absent id become missing. The unrequested id is neither stored nor
    // marked missing.
    EXPECT_EQ(cache.missingActorIds, (QSet<QUuid>{blank, absent}));

    EXPECT_FALSE(run(cache.prefetch({completedBy(blank), completedBy(absent)})));
    // Missing ids are not fetched again, so the call count stays at 1.
    EXPECT_EQ(fetcher.calls.size(), 1) << "missing people are not asked for again";
}

TEST_F(CompletionActorCacheTest, LookupsBeforeTheFirstSignInWaitForIt)
{
    TaskItem open = completedBy(QUuid::createUuid());
    open.isCompleted = false;
    TaskItem noCompleter = completedBy(QUuid::createUuid());
    noCompleter.completedBy.reset();
    const TaskItem early = completedBy(QUuid::createUuid());
    // With no owner yet, only a completed task with a completer is queued, keyed by task id. An
    // open task and one without completedBy are dropped.
    EXPECT_FALSE(run(cache.prefetch({early, open, noCompleter})));
    EXPECT_EQ(cache.pendingAuthorizationTasks.keys(), QList<QUuid>{early.id});
    EXPECT_TRUE(fetcher.calls.isEmpty());

    // setOwner returns true only when the owner actually changes.
    EXPECT_TRUE(cache.setOwner(owner));
    EXPECT_FALSE(cache.setOwner(owner));
    EXPECT_FALSE(run(cache.prefetch({}))) << "bound but not yet authorised: still queued";
    cache.isAuthorized = true;
    // Once authorised, even an empty prefetch drains the queue and sends the queued completer.
    EXPECT_TRUE(run(cache.prefetch({})));
    ASSERT_EQ(fetcher.calls.size(), 1);
    EXPECT_EQ(fetcher.calls[0].ids, QList<QUuid>{*early.completedBy});
}

// Binding a different owner clears stored actors and the pending queue.
TEST_F(CompletionActorCacheTest, AnotherUserEmptiesEverythingAndSignOutQueuesNothing)
{
    authorize(owner);
    run(cache.prefetch({completedBy(QUuid::createUuid())}));
    ASSERT_FALSE(cache.actorsById.isEmpty());
    cache.isAuthorized = false;
    run(cache.prefetch({completedBy(QUuid::createUuid())}));
    ASSERT_FALSE(cache.pendingAuthorizationTasks.isEmpty());

    EXPECT_TRUE(cache.setOwner(QUuid::createUuid()));
    EXPECT_TRUE(cache.actorsById.isEmpty());
    EXPECT_TRUE(cache.pendingAuthorizationTasks.isEmpty());

    // Signing out: a withdrawal and an empty owner.
    ++cache.generation;
    cache.isAuthorized = false;
    cache.reset(std::nullopt, false);
    // After the sign-out steps, a prefetch neither fetches nor queues the task.
    EXPECT_FALSE(run(cache.prefetch({completedBy(QUuid::createUuid())})));
    EXPECT_TRUE(cache.pendingAuthorizationTasks.isEmpty());
}

// The first owner's fetch is held at the gate while the cache is rebound to next and another id is
// put in flight.
TEST_F(CompletionActorCacheTest, AnAnswerThatArrivesAfterTheOwnerChangedIsDropped)
{
    authorize(owner);
    zelvor::async::AsyncEvent gate;
    fetcher.gate = &gate;
    const TaskItem task = completedBy(QUuid::createUuid());
    std::optional<bool> changed;
    QCoro::Task<> pending = prefetchInto(&cache, QList<TaskItem>{task}, &changed);
    ASSERT_TRUE(cache.inflightActorIds.contains(*task.completedBy));

    const QUuid next = QUuid::createUuid();
    authorize(next);
    cache.inflightActorIds.insert(QUuid::createUuid()); // the new owner's own fetch
    gate.set();
    run(std::move(pending));
    // Once released, the stale answer is discarded. prefetch reports false, nothing is stored, and
    // only the stale request's own id leaves inflightActorIds.
    EXPECT_EQ(changed, false);
    EXPECT_TRUE(cache.actorsById.isEmpty());
    EXPECT_EQ(cache.inflightActorIds.size(), 1) << "the new owner's fetch is left alone";
}

} // namespace completion_actor_cache_test
