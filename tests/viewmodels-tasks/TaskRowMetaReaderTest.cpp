/*
 * Checks what TaskRowMetaReader reads for one completed task: a list row names its completer,
 * while a board card names the task's project and colour, never the completer, and keeps only the
 * assignees the directory knows. The fixture builds a DirectoryStore over a client that never
 * reaches a backend. It merges one profile by hand and prefetches completion actors through a stub
 * fetcher, so each read below runs without a network.
 */
#include "services-directory/OfflineClient.h"
#include "services-directory/StubProfileSource.h"

#include "platform/async/BlockingWait.h"
#include "services/directory/AvatarImageCache.h"
#include "services/directory/DirectoryStore.h"
#include "viewmodels/tasks/TaskRowMetaReader.h"

#include <QtNetwork/QNetworkAccessManager>

#include <gtest/gtest.h>

using zelvor::async::blockingWait;

namespace {

// Answers every completer asked for with one known person.
class OneCompleter final : public TaskCompletionActorFetching {
public:
    // Takes the actor by value and moves it into the member, so the fixture's const `completer` is
    // copied once and stays as it was.
    explicit OneCompleter(TaskCompletionActor actor) : m_actor(std::move(actor)) { }
    // The ids and user passed in are ignored, so whatever `completedBy` a task holds, the prefetch
    // gets back exactly this one actor.
    QCoro::Task<QList<TaskCompletionActor>> fetchActors(QList<QUuid>, QUuid) override { co_return {m_actor}; }

private:
    TaskCompletionActor m_actor;
};

// A directory that knows one profile and who completed `completed`, over a client that never
// reaches a backend.
class TaskRowMetaReaderTest : public ::testing::Test {
protected:
    // Members are built in declaration order: `completer` first, then `client`, `network` and
    // `avatars`. So `services()` can copy the completer and take the cache's address before
    // `directory` is constructed.
    TaskRowMetaReaderTest() : client(offlineClient()), avatars(network), directory(*client, services())
    {
        known.id = QUuid::createUuid();
        known.name = QStringLiteral("Known Person");
        directory.mergeProfiles({known});
        completed.id = QUuid::createUuid();
        completed.projectId = QUuid::createUuid();
        completed.isCompleted = true;
        completed.completedBy = completer.id;
        // One random, unknown assignee next to `known` lets the card check show that assignees
        // missing from the directory are dropped.
        completed.assigneeIds = QList<QUuid>{QUuid::createUuid(), known.id};
        // blockingWait runs each coroutine to its end, so the directory already holds the
        // completer before any test body reads it.
        blockingWait(directory.authorizeCompletionActors(QUuid::createUuid()));
        blockingWait(directory.prefetchCompletionActors({completed}));
    }

    DirectoryStore::Services services()
    {
        DirectoryStore::Services s;
        // The stub source starts with an empty state, so the only profile in the directory is
        // `known`, merged in the constructor.
        s.profiles = std::make_unique<StubProfileSource>(std::make_shared<StubProfileSource::State>());
        s.completionActorFetcher = std::make_unique<OneCompleter>(completer);
        s.avatars = &avatars;
        s.deviceTimeZoneId = [] { return QStringLiteral("Europe/Berlin"); };
        return s;
    }

    // Declared first among the members so it exists before `services()` hands a copy to
    // OneCompleter during construction.
    const TaskCompletionActor completer{QUuid::createUuid(), QStringLiteral("Finisher"), std::nullopt};
    std::unique_ptr<zelvor::backend::BackendClient> client;
    QNetworkAccessManager network;
    AvatarImageCache avatars;
    DirectoryStore directory;
    Profile known;
    TaskItem completed;
};

} // namespace

TEST_F(TaskRowMetaReaderTest, ABoardCardNamesItsProjectButNeverTheCompleter)
{
    // The plain `read` keeps the completer that the card read below must leave out.
    ASSERT_EQ(TaskRowMetaReader::read(directory, completed).completionActor, completer)
        << "a list row names who completed the task";

    Project colored;
    colored.id = completed.projectId;
    colored.name = QStringLiteral("Relaunch");
    colored.color = QStringLiteral("bg-teal-500");
    Project plain = colored;
    plain.color.reset();
    Project elsewhere;
    elsewhere.id = QUuid::createUuid();
    elsewhere.name = QStringLiteral("Elsewhere");

    struct Case {
        const char *name;
        QHash<QUuid, Project> projects;
        std::optional<Project> project;
        std::optional<QString> projectColor;
    };
    // The hashes decide each case. The task's project held with a colour gives both project and
    // colour. Held without one gives a project and no colour. Held only under another id gives
    // neither, which shows the lookup goes by `completed.projectId` and does not take whatever
    // project is present.
    const Case cases[] = {
        {"project held, with a colour", {{colored.id, colored}, {elsewhere.id, elsewhere}}, colored, colored.color},
        {"project held, no colour", {{plain.id, plain}}, plain, std::nullopt},
        {"project not held", {{elsewhere.id, elsewhere}}, std::nullopt, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const TaskRowMeta meta = TaskRowMetaReader::readCard(directory, completed, c.projects);
        EXPECT_EQ(meta.project, c.project);
        EXPECT_EQ(meta.projectColor, c.projectColor);
        EXPECT_FALSE(meta.completionActor);
        // The task has two assignees, but only `known` was merged into the directory.
        ASSERT_EQ(meta.assignees.size(), 1) << "only the assignees the directory knows";
        EXPECT_EQ(meta.assignees.first().id, known.id);
        EXPECT_EQ(meta.statusUpdateCount, 0);
    }
}
