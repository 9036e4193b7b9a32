/*
 * Drives performTaskDuplication through fake neighbouring services and checks its order of work.
 * That order is the title and sign-in checks, loading the source assignees' profiles, inserting
 * the copy, logging activity and notifying assignees. The fake records every call and runs a hook
 * inside each awaited step. A test can change the user id or authorization epoch at exactly that
 * point and see whether the duplication fails, writes nothing, or reports the copy as created
 * before the session changed. The fixture awaits the coroutine synchronously via blockingWait.
 */
#include "services/domain/TaskDuplication.h"

#include "DomainRows.h"
#include "RecordingActivityLog.h"

#include "platform/async/BlockingWait.h"
#include "support/QtTestApp.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The neighbouring services of a duplication, with hooks that let a test change the session at
// each wait.
class FakeDuplicationServices final : public TaskDuplicationServices {
public:
    // Defaults give a signed-in user and epoch 1. Clearing userId or raising epoch simulates a
    // sign-out or session change.
    std::optional<QUuid> userId = QUuid::createUuid();
    quint64 epoch = 1;
    QList<Profile> assignable;
    QHash<QUuid, Profile> profiles;
    std::function<void()> duringProfileLoad = [] {};
    std::function<void()> duringInsert = [] {};
    std::function<void()> duringNotify = [] {};
    // When set, loadMissingProfiles throws it after recording the call and running its hook.
    std::exception_ptr profileLoadError;

    RecordingActivityLog log;
    QList<QSet<QUuid>> profileLoads;
    struct Insert {
        QString title;
        QList<QUuid> assignees;
    };
    QList<Insert> inserts;
    QList<QList<QUuid>> notified;

    std::optional<QUuid> currentUserId() const override { return userId; }
    quint64 authorizationEpoch() const override { return epoch; }

    QCoro::Task<> loadMissingProfiles(QSet<QUuid> ids) override
    {
        profileLoads.append(ids);
        duringProfileLoad();
        if (profileLoadError)
            std::rethrow_exception(profileLoadError);
        co_return;
    }
    QList<Profile> assignableProfiles(const Project &) const override { return assignable; }
    QHash<QUuid, Profile> profilesById() const override { return profiles; }

    // Returns the source with a fresh id and the given title and assignees, after recording the
    // insert and running duringInsert.
    QCoro::Task<TaskItem> createDuplicate(TaskItem source, QString title, Project, QList<QUuid> assignees) override
    {
        inserts.append({title, assignees});
        duringInsert();
        TaskItem stored = source;
        stored.id = QUuid::createUuid();
        stored.title = title;
        stored.assigneeIds = assignees;
        co_return stored;
    }

    ActivityLogWriter &activityLog() override { return log; }

    // Only the new assignee list is recorded, and duplication is expected to pass recurring as
    // false.
    QCoro::Task<> notifyAssignmentChanges(TaskItem, QList<QUuid>, QList<QUuid> next, QUuid, bool recurring) override
    {
        EXPECT_FALSE(recurring);
        notified.append(next);
        duringNotify();
        co_return;
    }
};

class TaskDuplicationTest : public ::testing::Test {
protected:
    // Creates the Qt application object once for the whole suite.
    static void SetUpTestSuite() { ensureQtApp(); }

    TaskDuplicationOutcome duplicate(const QString &title)
    {
        return zelvor::async::blockingWait(performTaskDuplication(source, title, project, services));
    }

    // Returns the caught error for inspection. If nothing is thrown, the test fails and a
    // logic_error is thrown, since there is no Error value to return.
    template <typename Error>
    Error duplicateExpectingError(const QString &title)
    {
        try {
            duplicate(title);
        } catch (const Error &error) {
            return error;
        }
        ADD_FAILURE() << "no error";
        throw std::logic_error("no error");
    }

    // Registers the profile in the fake directory returned by profilesById and hands it back.
    Profile person(const char *name)
    {
        Profile p = profileRow(QString::fromUtf8(name));
        services.profiles.insert(p.id, p);
        return p;
    }

    FakeDuplicationServices services;
    Project project = projectRow("Launch");
    TaskItem source = [] {
        TaskItem t;
        t.id = QUuid::createUuid();
        t.title = QStringLiteral("Source");
        return t;
    }();
};

TEST_F(TaskDuplicationTest, BlankTitleFailsFirstEvenWhenSignedOut)
{
    services.userId.reset();
    // The title check precedes the sign-in check: with no user, a blank title still reports
    // emptyTitle, and no profiles are loaded.
    const TaskDuplicationError error = duplicateExpectingError<TaskDuplicationError>(QStringLiteral(" \n\t"));
    EXPECT_EQ(error.kind(), TaskDuplicationError::Kind::emptyTitle);
    EXPECT_STREQ(error.what(), "Enter a task title.");
    EXPECT_TRUE(services.profileLoads.isEmpty());
}

TEST_F(TaskDuplicationTest, SignedOutFailsBeforeAnyWork)
{
    services.userId.reset();
    EXPECT_STREQ(duplicateExpectingError<TaskDuplicationError>(QStringLiteral("Copy")).what(),
                 "Sign in again to duplicate this task.");
    EXPECT_TRUE(services.profileLoads.isEmpty());
}

TEST_F(TaskDuplicationTest, CreatesWithTrimmedTitleAndAssignableAssigneesThenLogsAndNotifies)
{
    const Profile kept = person("Kept");
    const Profile dropped = person("Dropped");
    const QUuid actor = *services.userId;
    // Kept and the actor are assignable, while Dropped is in the directory but not assignable.
    services.assignable = {kept, profileRow(QStringLiteral("Me"), std::nullopt, std::nullopt, std::nullopt, actor)};
    source.assigneeIds = QList<QUuid>{dropped.id, kept.id, actor};

    const TaskDuplicationOutcome outcome = duplicate(QStringLiteral("  Copy of  source \n"));

    ASSERT_TRUE(outcome.createdRow().has_value());
    const TaskItem &stored = outcome.createdRow()->task;
    // The created row carries the user and epoch taken when the duplication started.
    EXPECT_EQ(outcome.createdRow()->session, (TaskDuplicationSessionSnapshot{actor, 1}));
    // All source assignees are loaded in one request, including those filtered out later.
    EXPECT_EQ(services.profileLoads, (QList<QSet<QUuid>>{{dropped.id, kept.id, actor}}));
    ASSERT_EQ(services.inserts.size(), 1);
    // Only the ends of the title are trimmed, and the double inner space is kept.
    EXPECT_EQ(services.inserts[0].title, QStringLiteral("Copy of  source"));
    EXPECT_EQ(services.inserts[0].assignees, (QList<QUuid>{kept.id, actor}));
    // The creation is logged first, then one row per kept assignee in order, with the actor named
    // as themselves. Every row targets the stored copy under its trimmed title.
    EXPECT_EQ(services.log.actions(), QStringList({"created task", "assigned Kept to", "assigned themselves to"}));
    for (const RecordingActivityLog::Row &row : services.log.rows) {
        EXPECT_EQ(row.userId, actor);
        EXPECT_EQ(row.targetType, ActivityEvent::TargetType::task);
        EXPECT_EQ(row.targetId, stored.id);
        EXPECT_EQ(row.targetName, QStringLiteral("Copy of  source"));
    }
    EXPECT_EQ(services.notified, (QList<QList<QUuid>>{{kept.id, actor}}));
}

TEST_F(TaskDuplicationTest, PersonalProjectsCarryNoAssignees)
{
    const Profile kept = person("Kept");
    services.assignable = {kept};
    source.assigneeIds = QList<QUuid>{kept.id};
    // A project named with the __personal__ prefix takes no assignees, so only the creation is
    // logged.
    project = projectRow("__personal__me");

    ASSERT_TRUE(duplicate(QStringLiteral("Copy")).createdRow().has_value());
    EXPECT_TRUE(services.inserts[0].assignees.isEmpty());
    EXPECT_EQ(services.log.actions(), QStringList({"created task"}));
}

TEST_F(TaskDuplicationTest, SessionChangeWhileProfilesLoadWritesNothing)
{
    // Raising the epoch while profiles load is noticed before the insert, so the duplication fails
    // and nothing is written.
    services.duringProfileLoad = [this] { ++services.epoch; };
    EXPECT_STREQ(duplicateExpectingError<TaskDuplicationError>(QStringLiteral("Copy")).what(),
                 "Your session changed before the task was created.");
    EXPECT_TRUE(services.inserts.isEmpty());
    EXPECT_TRUE(services.log.rows.isEmpty());
}

TEST_F(TaskDuplicationTest, ProfileLoadFailurePassesThrough)
{
    services.profileLoadError = std::make_exception_ptr(std::runtime_error("directory reset"));
    // The loader's own exception reaches the caller unchanged.
    EXPECT_STREQ(duplicateExpectingError<std::runtime_error>(QStringLiteral("Copy")).what(), "directory reset");
    EXPECT_TRUE(services.inserts.isEmpty());
}

TEST_F(TaskDuplicationTest, SessionChangeAfterTheInsertIsReportedAndLogsNothing)
{
    // A different user after the insert leaves the copy stored, but the outcome reports the
    // change, and there is no logging or notification.
    services.duringInsert = [this] { services.userId = QUuid::createUuid(); };
    EXPECT_TRUE(duplicate(QStringLiteral("Copy")).isCreatedBeforeSessionChanged());
    EXPECT_TRUE(services.log.rows.isEmpty());
    EXPECT_TRUE(services.notified.isEmpty());
}

TEST_F(TaskDuplicationTest, SessionChangeDuringNotifyKeepsWhatWasStarted)
{
    // The session changes only during notification, so the creation row already written stays, and
    // the outcome still reports the change.
    services.duringNotify = [this] { ++services.epoch; };
    EXPECT_TRUE(duplicate(QStringLiteral("Copy")).isCreatedBeforeSessionChanged());
    EXPECT_EQ(services.log.actions(), QStringList({"created task"}));
}

TEST(DuplicateAssigneeIds, KeepsSourceOrderAndRepeats)
{
    const QUuid a = QUuid::createUuid(), b = QUuid::createUuid(), c = QUuid::createUuid();
    // Source order and repeats survive filtering: {a, c, b, a} against assignable {a, b} gives {a,
    // b, a}. With the third argument true, no assignees are kept at all.
    EXPECT_EQ(duplicateAssigneeIds({a, c, b, a}, {a, b}, false), (QList<QUuid>{a, b, a}));
    EXPECT_TRUE(duplicateAssigneeIds({a}, {a}, true).isEmpty());
}

} // namespace
