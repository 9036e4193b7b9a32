/*
 * Checks how activity events and status updates for one task become a single feed.
 * activitySentence turns a stored action phrase into a readable sentence, taking the actor's name
 * from a profile directory. buildTaskUpdateFeed filters the events to the task, turns them into
 * system rows and merges them with status update rows, newest first. The helpers build events and
 * updates that share one actor and one task, so each case changes only what it tests.
 */
#include "services/domain/TaskUpdateFeed.h"

#include <gtest/gtest.h>

namespace task_update_feed_test {

// These ids are random per run; the cases only compare them for equality.
const QUuid actor = QUuid::createUuid();
const QUuid taskId = QUuid::createUuid();

// A directory holding just the shared actor. Passing std::nullopt gives that profile no name.
QHash<QUuid, Profile> directoryWithActor(std::optional<QString> name = QStringLiteral("Dana"))
{
    Profile p;
    p.id = actor;
    p.name = std::move(name);
    return {{actor, p}};
}

// By default this builds a dated event about the shared task. Cases override the time, target type
// or target to exercise filtering.
ActivityEvent event(const QString &action, std::optional<Timestamp> at = Timestamp::fromSeconds(1000),
                    ActivityEvent::TargetType type = ActivityEvent::TargetType::task, QUuid target = taskId)
{
    ActivityEvent e;
    e.id = QUuid::createUuid();
    e.userId = actor;
    e.action = action;
    e.targetType = type;
    e.targetId = target;
    e.targetName = QStringLiteral("Task");
    e.createdAt = at;
    return e;
}

// Builds a status update by the shared actor; the task can be set to another id.
StatusUpdate statusUpdate(std::optional<Timestamp> at, QUuid task = taskId)
{
    StatusUpdate u;
    u.id = QUuid::createUuid();
    u.taskId = task;
    u.userId = actor;
    u.message = QStringLiteral("On track");
    u.createdAt = at;
    return u;
}

// An action phrase as stored, and the sentence expected for it.
struct SentenceCase {
    const char16_t *action;
    const char16_t *sentence;
};

class ActivitySentenceTest : public ::testing::TestWithParam<SentenceCase> { };

TEST_P(ActivitySentenceTest, ReadsTheStoredActionBack)
{
    const SentenceCase &c = GetParam();
    // Each phrase is read with the actor named in the directory, so every expected sentence begins
    // with that name. Phrases that match no rule are kept verbatim after the name.
    EXPECT_EQ(activitySentence(event(QString::fromUtf16(c.action)), directoryWithActor()),
              QString::fromUtf16(c.sentence));
}

INSTANTIATE_TEST_SUITE_P(
    Vocabulary, ActivitySentenceTest,
    ::testing::Values(SentenceCase{u"created task", u"Dana created this task"},
                      SentenceCase{u"completed task", u"Dana completed this task"},
                      SentenceCase{u"reopened task", u"Dana reopened this task"},
                      SentenceCase{u"deleted", u"Dana deleted this task"},
                      SentenceCase{u"deleted task", u"Dana deleted this task"},
                      SentenceCase{u"moved task", u"Dana moved this task to another project"},
                      SentenceCase{u"pinged assignees on", u"Dana pinged the assignees for an update"},
                      SentenceCase{u"added to pipeline", u"Dana added this task to a pipeline"},
                      SentenceCase{u"ranked in pipeline", u"Dana added this task to a pipeline"},
                      SentenceCase{u"unranked from pipeline", u"Dana removed this task from a pipeline"},
                      SentenceCase{u"focused", u"Dana added this task to Focus"},
                      SentenceCase{u"removed from focus", u"Dana removed this task from Focus"},
                      SentenceCase{u"marked priority on", u"Dana marked this task as important"},
                      SentenceCase{u"removed priority from", u"Dana removed this task from Important"},
                      SentenceCase{u"set due date on", u"Dana set a due date on this task"},
                      SentenceCase{u"removed due date from", u"Dana removed the due date from this task"},
                      SentenceCase{u"set recurrence to weekly", u"Dana set this task to repeat weekly"},
                      SentenceCase{u"removed recurrence from", u"Dana removed recurrence from this task"},
                      SentenceCase{u"assigned themselves to", u"Dana assigned themselves to this task"},
                      SentenceCase{u"assigned Sam Lee to", u"Dana assigned Sam Lee to this task"},
                      SentenceCase{u"removed themselves from", u"Dana removed themselves from this task"},
                      SentenceCase{u"removed Sam from", u"Dana removed Sam from this task"},
                      SentenceCase{u"added link: example.com/docs", u"Dana added a link (example.com/docs)"},
                      SentenceCase{u"removed link: Spec", u"Dana removed a link (Spec)"},
                      SentenceCase{u"added note: call back", u"Dana added a note (call back)"},
                      SentenceCase{u"removed note: call back", u"Dana removed a note (call back)"},
                      SentenceCase{u"renamed task to: Ship it", u"Dana renamed this task to \u201CShip it\u201D"},
                      SentenceCase{u"added subtask: Draft", u"Dana added subtask \u201CDraft\u201D"},
                      SentenceCase{u"removed subtask: Draft", u"Dana removed subtask \u201CDraft\u201D"},
                      SentenceCase{u"renamed subtask to: Final", u"Dana renamed a subtask to \u201CFinal\u201D"},
                      SentenceCase{u"completed subtask: Final", u"Dana completed subtask \u201CFinal\u201D"},
                      SentenceCase{u"reopened subtask: Final", u"Dana reopened subtask \u201CFinal\u201D"},
                      SentenceCase{u"added attachment: report.pdf", u"Dana added attachment \u201Creport.pdf\u201D"},
                      SentenceCase{u"removed attachment: report.pdf",
                                   u"Dana removed attachment \u201Creport.pdf\u201D"},
                      // Rule 10 catches variable parts that end in " from" before their own rules.
                      SentenceCase{u"removed note: away from", u"Dana removed note: away from this task"},
                      SentenceCase{u"removed subtask: move from", u"Dana removed subtask: move from this task"},
                      // A line break inside the variable part matches no rule.
                      SentenceCase{u"renamed task to: a\nb", u"Dana renamed task to: a\nb"},
                      SentenceCase{u"renamed task to: ab\n", u"Dana renamed task to: ab\n"},
                      SentenceCase{u"assigned to", u"Dana assigned to"},
                      SentenceCase{u"archived the moon", u"Dana archived the moon"}));

TEST(ActivitySentence, UnknownOrNamelessActorsAreSomeone)
{
    // An empty directory and a profile without a name both read as "Someone".
    EXPECT_EQ(activitySentence(event(QStringLiteral("created task")), {}), QStringLiteral("Someone created this task"));
    EXPECT_EQ(activitySentence(event(QStringLiteral("created task")), directoryWithActor(std::nullopt)),
              QStringLiteral("Someone created this task"));
}

TEST(BuildTaskUpdateFeed, KeepsOnlyThisTasksDatedRowsAndEveryStatusUpdate)
{
    // An event whose id has been removed; it must not reach the feed.
    ActivityEvent noId = event(QStringLiteral("created task"));
    noId.id.reset();
    // Only the last event qualifies. The others target a project, a user or another task, have no
    // time, or have no id.
    const QList<ActivityEvent> activity{
        event(QStringLiteral("created project"), Timestamp::fromSeconds(10), ActivityEvent::TargetType::project),
        event(QStringLiteral("added team member"), Timestamp::fromSeconds(10), ActivityEvent::TargetType::user),
        event(QStringLiteral("completed task"), Timestamp::fromSeconds(10), ActivityEvent::TargetType::task,
              QUuid::createUuid()),
        event(QStringLiteral("created task"), std::nullopt),
        noId,
        event(QStringLiteral("completed task"), Timestamp::fromSeconds(20)),
    };
    // This status update belongs to a different task, yet it is expected as the first row, so
    // updates are not filtered by task.
    const StatusUpdate otherTask = statusUpdate(Timestamp::fromSeconds(30), QUuid::createUuid());

    const QList<TaskUpdateFeedRow> feed = buildTaskUpdateFeed(taskId, activity, {otherTask}, directoryWithActor());
    ASSERT_EQ(feed.size(), 2);
    EXPECT_EQ(feed[0], TaskUpdateFeedRow::update(otherTask));
    ASSERT_TRUE(feed[1].isSystem());
    EXPECT_EQ(feed[1].systemRow()->label, QStringLiteral("Dana completed this task"));
    // A system row's id is "sys-" followed by the event id, upper case and without braces.
    EXPECT_EQ(feed[1].id(), QStringLiteral("sys-") + activity[5].id->toString(QUuid::WithoutBraces).toUpper());
}

TEST(BuildTaskUpdateFeed, NewestFirstSentencesBeforeUpdatesAtEqualTimesUndatedUpdatesLast)
{
    const StatusUpdate undated = statusUpdate(std::nullopt);
    const StatusUpdate tie = statusUpdate(Timestamp::fromSeconds(50));
    const StatusUpdate newest = statusUpdate(Timestamp::fromSeconds(90));
    const ActivityEvent early = event(QStringLiteral("created task"), Timestamp::fromSeconds(1));
    const ActivityEvent atTie = event(QStringLiteral("completed task"), Timestamp::fromSeconds(50));

    // Expected order: the newest update at 90, then at the tie at 50 the system row before the
    // update, then the early event, and the undated update last.
    const QList<TaskUpdateFeedRow> feed =
        buildTaskUpdateFeed(taskId, {early, atTie}, {undated, tie, newest}, directoryWithActor());
    QStringList ids;
    for (const TaskUpdateFeedRow &row : feed)
        ids.append(row.id());
    // Update rows use the bare upper-case id, without the "sys-" prefix.
    const auto upper = [](const QUuid &id) { return id.toString(QUuid::WithoutBraces).toUpper(); };
    EXPECT_EQ(ids,
              QStringList({upper(newest.id), "sys-" + upper(*atTie.id), upper(tie.id), "sys-" + upper(*early.id),
                           upper(undated.id)}));
}

TEST(BuildTaskUpdateFeed, EmptyInputsGiveAnEmptyFeed)
{
    EXPECT_TRUE(buildTaskUpdateFeed(taskId, {}, {}, {}).isEmpty());
}

} // namespace task_update_feed_test
