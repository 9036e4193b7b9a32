/*
 * Runs the realtime services end to end against the local demo backend. The signed-in client
 * reaches both REST and the realtime socket through a TcpRelay, so a test can cut every connection
 * at once. A service client makes the extra writes the tests need and does the cleanup. Tests
 * write rows, spin the event loop until the service's signals arrive, and then check event kinds
 * and order, connection states, log lines, and the authorization epoch and working revision
 * counters. Every task title carries a per-test random marker, so TearDown deletes only this
 * test's rows.
 */
#include "SessionBackendFixture.h"
#include "SessionTestDoubles.h"

#include "support/TcpRelay.h"

#include "platform/async/ManualTimerSource.h"
#include "platform/async/SystemTimerSource.h"
#include "platform/backend/RealtimeChannel.h"
#include "platform/foundation/UuidText.h"
#include "services/session/MacActivityRealtimeService.h"
#include "services/session/TasksRealtimeService.h"

using namespace session_testing;
using namespace zelvor::backend;
using namespace zelvor::backend::testing;
using zelvor::testing::TcpRelay;
using Json = nlohmann::ordered_json;
using State = TaskRealtimeConnectionState;

namespace {

// UUIDs go into JSON rows for the backend as lower-case text.
std::string text(const QUuid &id)
{
    return UuidText::lowerUtf8(id);
}

class RealtimeServicesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        identifyApplication();
        relay = std::make_unique<TcpRelay>(DemoBackend::url());
        // Both endpoints point at the relay, so dropAll cuts REST calls and the realtime socket
        // alike.
        client = std::make_unique<BackendClient>(
            BackendClient::Endpoints{relay->url(), DemoBackend::anonKey(), relay->url()}, testOptions(), nullptr,
            std::make_shared<SystemClock>());
        user = signIn(*client);
        admin = serviceClient();
        // Looks up one non-personal project the user is a member of, where the tests insert their
        // tasks; the test cannot go on without exactly one.
        const auto projects = run(client->from(QStringLiteral("projects"))
                                      .select(QStringLiteral("id"))
                                      .eq(QStringLiteral("is_personal"), false)
                                      .contains(QStringLiteral("member_ids"), {user})
                                      .limit(1)
                                      .execute());
        ASSERT_EQ(projects.body.size(), 1u);
        project = QString::fromStdString(projects.body.toJson()[0]["id"].get<std::string>());
        // The first eight hex digits of a fresh UUID make a short prefix that differs between
        // runs, so cleanup can match titles by it.
        marker = QUuid::createUuid().toString(QUuid::Id128).left(8);
    }

    void TearDown() override
    {
        // The services are destroyed first, so their channels are gone before cleanup deletes
        // rows.
        service.reset();
        activity.reset();
        // admin is null when SetUp stopped before making it. The like pattern removes every task
        // whose title begins with the marker.
        if (admin)
            run(admin->from(QStringLiteral("tasks")).remove().like(QStringLiteral("title"), marker + u'*').execute());
    }

    // Builds the tasks service on real timers and records every event, working event and state.
    // The state reads connecting right after start. The first reconciliation request, sent after
    // the channel subscribes, comes with connected, so tests that call this begin with
    // reconciliations() at 1.
    void startTasks()
    {
        service = std::make_unique<TasksRealtimeService>(*client, std::make_shared<zelvor::async::SystemTimerSource>());
        QObject::connect(service.get(), &TasksRealtimeService::events, service.get(),
                         [this](const TaskRealtimeEvent &e) { events.push_back(e); });
        QObject::connect(service.get(), &TasksRealtimeService::pipelineWorkingEvents, service.get(),
                         [this](const PipelineWorkingRealtimeEvent &e) { workingEvents.push_back(e); });
        QObject::connect(service.get(), &TasksRealtimeService::connectionStateChanged, service.get(),
                         [this](State s) { states.push_back(s); });
        service->start(user);
        ASSERT_EQ(service->connectionState(), State::connecting);
        ASSERT_TRUE(waitUntil([&] { return reconciliations() == 1; }));
        EXPECT_EQ(service->connectionState(), State::connected);
    }

    // Reconcile requests, authorization events and row events share one vector, so every count
    // filters by kind.
    int count(TaskRealtimeEvent::Kind kind) const
    {
        return static_cast<int>(
            std::count_if(events.begin(), events.end(), [&](const auto &e) { return e.kind == kind; }));
    }
    // Writes a column's own value back: a change on the feed that leaves the demo data as it was.
    void touch(const QString &table, const QString &id, const char *column)
    {
        // single() requires the id to match exactly one row before its value is written back.
        const auto row =
            run(admin->from(table).select(QString::fromLatin1(column)).eq(QStringLiteral("id"), id).single().execute());
        run(admin->from(table).update({{column, row.body.toJson()[column]}}).eq(QStringLiteral("id"), id).execute());
    }

    // Reconciliation requests arrive as events of this kind on the same events signal.
    int reconciliations() const { return count(TaskRealtimeEvent::Kind::reconcileRequested); }

    QUuid insertTask(const QString &title)
    {
        // Inserted as the user into the shared project, with the marker prefix for cleanup; the
        // returned row gives the new id.
        const auto row =
            run(client->from(QStringLiteral("tasks"))
                    .insert({{"title", (marker + title).toStdString()}, {"project_id", project.toStdString()}})
                    .select(QStringLiteral("id"))
                    .single()
                    .execute());
        return *UuidText::parse(QString::fromStdString(row.body.toJson()["id"].get<std::string>()));
    }

    std::unique_ptr<TcpRelay> relay;
    std::unique_ptr<BackendClient> client;
    std::unique_ptr<BackendClient> admin;
    std::unique_ptr<TasksRealtimeService> service;
    std::unique_ptr<MacActivityRealtimeService> activity;
    std::vector<TaskRealtimeEvent> events;
    std::vector<PipelineWorkingRealtimeEvent> workingEvents;
    std::vector<State> states;
    QUuid user;
    QString project;
    QString marker;
};

} // namespace

TEST_F(RealtimeServicesTest, TaskInsertsUpdatesAndDeletesBecomeEvents)
{
    startTasks();
    // The topic is the service's channel name plus the user's UUID in upper case.
    EXPECT_EQ(service->channel()->topic(), QStringLiteral("realtime:rt-tasks:") + UuidText::upper(user));
    const QUuid id = insertTask(QStringLiteral("fresh"));
    ASSERT_TRUE(waitUntil([&] { return count(TaskRealtimeEvent::Kind::upserted) == 1; }));
    run(client->from(QStringLiteral("tasks"))
            .update({{"title", (marker + "renamed").toStdString()}})
            .eq(QStringLiteral("id"), id)
            .execute());
    ASSERT_TRUE(waitUntil([&] { return count(TaskRealtimeEvent::Kind::upserted) == 2; }));
    run(client->from(QStringLiteral("tasks")).remove().eq(QStringLiteral("id"), id).execute());
    ASSERT_TRUE(waitUntil([&] { return count(TaskRealtimeEvent::Kind::deleted) == 1; }));

    // Reconciliation events sit among the row events, so only upserts and deletes are kept, to
    // check their order of insert, rename and delete and what each carries.
    std::vector<const TaskRealtimeEvent *> rows;
    for (const auto &e : events) {
        if (e.kind == TaskRealtimeEvent::Kind::upserted || e.kind == TaskRealtimeEvent::Kind::deleted)
            rows.push_back(&e);
    }
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]->task->id, id);
    EXPECT_EQ(rows[0]->task->title, marker + QStringLiteral("fresh"));
    EXPECT_EQ(rows[1]->task->title, marker + QStringLiteral("renamed"));
    EXPECT_EQ(rows[2]->deletedId, id);
}

TEST_F(RealtimeServicesTest, ProjectAndProfileChangesRequestOneDebouncedReconciliation)
{
    // Debounce time is the test's to move, so a slow machine cannot split the burst.
    auto timers = std::make_shared<zelvor::async::ManualTimerSource>();
    service = std::make_unique<TasksRealtimeService>(*client, timers);
    QObject::connect(service.get(), &TasksRealtimeService::events, service.get(),
                     [this](const TaskRealtimeEvent &e) { events.push_back(e); });
    LogCapture logs;
    service->start(user);
    ASSERT_TRUE(waitUntil([&] { return logs.contains(QStringLiteral("subscribed to tasks realtime channel")); }));
    // Subscribing asks for a reconciliation, but only once 200 ms have passed on the manual clock.
    EXPECT_EQ(reconciliations(), 0) << "not before the debounce pause";
    // The request is sent inside advance(), so it can be checked at once without waiting.
    timers->advance(std::chrono::milliseconds(200));
    EXPECT_EQ(reconciliations(), 1);
    EXPECT_TRUE(logs.contains(QStringLiteral("requesting authoritative task reconciliation after channel subscribed")));

    // Three profile writes and one project write each ask for a reconciliation within one burst.
    for (int i = 0; i < 3; ++i)
        touch(QStringLiteral("profiles"), UuidText::lower(user), "timezone");
    touch(QStringLiteral("projects"), project, "notes");
    // A task change after them marks that the burst has arrived: the feed keeps commit order.
    insertTask(QStringLiteral("sentinel"));
    // Once the sentinel's upsert has arrived, every earlier change has too, and from here the
    // clock moves only by the test's hand.
    ASSERT_TRUE(waitUntil([&] { return count(TaskRealtimeEvent::Kind::upserted) == 1; }));
    // The manual clock has not moved since the burst arrived, so 199 ms gives nothing and one more
    // millisecond gives exactly one request for all four changes.
    timers->advance(std::chrono::milliseconds(199));
    EXPECT_EQ(reconciliations(), 1);
    timers->advance(std::chrono::milliseconds(1));
    EXPECT_EQ(reconciliations(), 2) << "a burst gives one request";
    EXPECT_TRUE(
        logs.contains(QStringLiteral("requesting authoritative task reconciliation after project access changed")))
        << "named after the last request";
    // A further second of clock time shows no second request was left over from the burst.
    timers->advance(std::chrono::milliseconds(1000));
    EXPECT_EQ(reconciliations(), 2);

    touch(QStringLiteral("profiles"), UuidText::lower(user), "timezone");
    // With no sentinel to wait for, the armed debounce timer shows that the single profile change
    // has arrived.
    ASSERT_TRUE(waitUntil([&] { return timers->activeTimerCount() == 1; }));
    timers->advance(std::chrono::milliseconds(200));
    EXPECT_EQ(reconciliations(), 3);
    EXPECT_TRUE(
        logs.contains(QStringLiteral("requesting authoritative task reconciliation after profile access changed")));
}

TEST_F(RealtimeServicesTest, NotificationsReconcileOrRevokeAccess)
{
    startTasks();
    LogCapture logs;
    // Inserts a notification for the user through the service client. The message carries the
    // marker so these rows can be removed at the end, and a dedupe key is set only when given.
    const auto notify = [&](const std::optional<std::string> &dedupe) {
        Json row = {{"user_id", text(user)}, {"message", (marker + " notice").toStdString()}};
        if (dedupe)
            row["dedupe_key"] = *dedupe;
        run(admin->from(QStringLiteral("notifications")).insert(row).execute());
    };
    // A notification without a dedupe key is ordinary and only asks for a reconciliation.
    notify(std::nullopt);
    ASSERT_TRUE(waitUntil([&] { return reconciliations() == 2; }));
    EXPECT_TRUE(
        logs.contains(QStringLiteral("requesting authoritative task reconciliation after notification inserted")));

    const quint64 epoch = service->authorizationEpoch();
    std::optional<quint64> epochSeenByConsumer;
    // Reads the epoch from inside the handler for the authorizationInvalidated event, which shows
    // whether the increment comes before the emit.
    QObject::connect(service.get(), &TasksRealtimeService::events, service.get(), [&](const TaskRealtimeEvent &e) {
        if (e.kind == TaskRealtimeEvent::Kind::authorizationInvalidated)
            epochSeenByConsumer = service->authorizationEpoch();
    });
    // A debounced request still waiting when the revocation arrives, which the revocation must
    // drop.
    service->requestReconciliation(QStringLiteral("pending before the revocation"));
    notify("access-revoked:" + marker.toStdString());
    ASSERT_TRUE(waitUntil([&] { return count(TaskRealtimeEvent::Kind::authorizationInvalidated) == 1; }));
    EXPECT_EQ(service->authorizationEpoch(), epoch + 1);
    EXPECT_EQ(epochSeenByConsumer, epoch + 1) << "the epoch grows before the event is sent";
    EXPECT_TRUE(logs.contains(QStringLiteral("workspace authorization invalidated by structural notification")));
    // Gives queued events up to 400 ms to run, so a surviving request would show up as a third
    // reconciliation.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 400);
    EXPECT_EQ(reconciliations(), 2) << "the pending request was dropped";
    // TearDown removes only tasks, so the notification rows are deleted here by their marker.
    run(admin->from(QStringLiteral("notifications")).remove().like(QStringLiteral("message"), marker + u'*').execute());
}

TEST_F(RealtimeServicesTest, WorkingMarksAdvanceTheGateBeforeTheirEvents)
{
    startTasks();
    const QUuid taskId = insertTask(QStringLiteral("in the pipeline"));
    // The gate's revision before any working mark changes.
    const quint64 before = service->pipelineWorkingRevisionGate().revision;
    std::vector<quint64> gateAtEvent;
    // Records the gate as each working event arrives, to show the gate moved before the signal was
    // sent.
    QObject::connect(service.get(), &TasksRealtimeService::pipelineWorkingEvents, service.get(),
                     [&](const PipelineWorkingRealtimeEvent &) {
                         gateAtEvent.push_back(service->pipelineWorkingRevisionGate().revision);
                     });

    // Written by the user, with a working_until far in the future.
    run(client->from(QStringLiteral("task_pipeline_working"))
            .insert({{"task_id", text(taskId)}, {"user_id", text(user)}, {"working_until", "2030-01-01T00:00:00Z"}})
            .execute());
    ASSERT_TRUE(waitUntil([&] { return workingEvents.size() == 1; }));
    ASSERT_EQ(workingEvents[0].kind, PipelineWorkingRealtimeEvent::Kind::upserted);
    EXPECT_EQ(workingEvents[0].working->taskId, taskId);
    EXPECT_EQ(gateAtEvent, std::vector<quint64>{before + 1});

    run(client->from(QStringLiteral("task_pipeline_working")).remove().eq(QStringLiteral("task_id"), taskId).execute());
    ASSERT_TRUE(waitUntil([&] { return workingEvents.size() == 2; }));
    EXPECT_EQ(workingEvents[1].kind, PipelineWorkingRealtimeEvent::Kind::deleted);
    EXPECT_EQ(workingEvents[1].taskId, taskId);
    EXPECT_EQ(workingEvents[1].userId, user);
    // Each change, the insert and the delete, adds one to the gate.
    EXPECT_EQ(service->pipelineWorkingRevisionGate().revision, before + 2);
    // At least one more reconciliation request follows these changes.
    ASSERT_TRUE(waitUntil([&] { return reconciliations() >= 2; }));
}

TEST_F(RealtimeServicesTest, StartStopAndResumeFollowTheirUser)
{
    startTasks();
    auto *channel = service->channel();
    service->start(user);
    EXPECT_EQ(service->channel(), channel) << "a second start for the same user changes nothing";

    // resume is ignored for any user but the current one.
    service->resume(QUuid::createUuid());
    QCoreApplication::processEvents(QEventLoop::AllEvents, 400);
    EXPECT_EQ(reconciliations(), 1) << "resume for another user does nothing";
    // The capture starts after the first subscription, so any subscribe line it sees would mean a
    // new join.
    LogCapture logs;
    service->resume(user);
    ASSERT_TRUE(waitUntil([&] { return reconciliations() == 2; }));
    EXPECT_TRUE(logs.contains(QStringLiteral("requesting authoritative task reconciliation after app foreground")));
    EXPECT_FALSE(logs.contains(QStringLiteral("subscribed to tasks realtime channel")))
        << "a subscribed channel is left alone";

    // This request is still in its debounce pause when stop is called.
    service->requestReconciliation(QStringLiteral("pending at stop"));
    service->stop();
    EXPECT_EQ(service->connectionState(), State::stopped);
    EXPECT_FALSE(service->channel());
    QCoreApplication::processEvents(QEventLoop::AllEvents, 400);
    EXPECT_EQ(reconciliations(), 2) << "a stop drops the pending request";
    // After stop no row reaches the events; the upsert count was already 0 before this insert.
    insertTask(QStringLiteral("after stop"));
    QCoreApplication::processEvents(QEventLoop::AllEvents, 500);
    EXPECT_EQ(count(TaskRealtimeEvent::Kind::upserted), 0);
    // A second stop on a stopped service keeps the state and does not move the epoch.
    const quint64 epoch = service->authorizationEpoch();
    service->stop();
    EXPECT_EQ(service->connectionState(), State::stopped);
    EXPECT_EQ(service->authorizationEpoch(), epoch);
}

TEST_F(RealtimeServicesTest, DroppedSocketRecoversAndRequestsAReconciliation)
{
    startTasks();
    // Earlier states are cleared, so only the states after the drop are checked.
    states.clear();
    LogCapture logs;
    // Cuts every relayed connection, the realtime socket included.
    relay->dropAll();
    ASSERT_TRUE(waitUntil([&] { return std::find(states.begin(), states.end(), State::recovering) != states.end(); }));
    // Reconnecting runs on real time, hence the longer 15 s wait. The second reconciliation is the
    // one sent after the channel rejoins.
    ASSERT_TRUE(waitUntil([&] { return reconciliations() == 2; }, 15'000));
    EXPECT_EQ(states.back(), State::connected);
    EXPECT_TRUE(
        logs.contains(QStringLiteral("requesting authoritative task reconciliation after realtime reconnected")));
    // The rejoined channel still delivers.
    insertTask(QStringLiteral("after the drop"));
    ASSERT_TRUE(waitUntil([&] { return count(TaskRealtimeEvent::Kind::upserted) == 1; }));
}

TEST_F(RealtimeServicesTest, ActivityChannelPublishesRowsAndDeletions)
{
    // The activity service runs on real timers and is held by the fixture, so TearDown destroys
    // it.
    activity =
        std::make_unique<MacActivityRealtimeService>(*client, std::make_shared<zelvor::async::SystemTimerSource>());
    std::vector<MacActivityRealtimeEvent> received;
    QObject::connect(activity.get(), &MacActivityRealtimeService::events, activity.get(),
                     [&](const MacActivityRealtimeEvent &e) { received.push_back(e); });
    LogCapture logs;
    activity->start(user);
    // The channel exists as soon as start returns, and a second start for the same user keeps that
    // same object.
    auto *channel = activity->channel();
    activity->start(user);
    EXPECT_EQ(activity->channel(), channel);
    EXPECT_EQ(channel->topic(), QStringLiteral("realtime:rt-activity:") + UuidText::upper(user));
    ASSERT_TRUE(waitUntil([&] { return logs.contains(QStringLiteral("macOS subscribed to activity realtime")); }));

    // Inserted as the user with a random target id; the new row's id is what the activity event
    // must carry.
    const auto row = run(client->from(QStringLiteral("activity_log"))
                             .insert({{"action", (marker + " created").toStdString()},
                                      {"target_type", "task"},
                                      {"target_id", text(QUuid::createUuid())},
                                      {"target_name", "Brief"}})
                             .select(QStringLiteral("id"))
                             .single()
                             .execute());
    const QUuid id = *UuidText::parse(QString::fromStdString(row.body.toJson()["id"].get<std::string>()));
    ASSERT_TRUE(waitUntil([&] { return received.size() == 1; }));
    EXPECT_EQ(received[0].kind, MacActivityRealtimeEvent::Kind::upserted);
    EXPECT_EQ(received[0].event->id, id);

    // Deleted through the service client. TearDown does not touch activity rows, so this delete
    // also cleans up.
    run(admin->from(QStringLiteral("activity_log")).remove().eq(QStringLiteral("id"), id).execute());
    ASSERT_TRUE(waitUntil([&] { return received.size() == 2; }));
    EXPECT_EQ(received[1].kind, MacActivityRealtimeEvent::Kind::deleted);
    EXPECT_EQ(received[1].deletedId, id);

    activity->stop();
    // stop clears both the channel and the current user.
    EXPECT_FALSE(activity->channel());
    EXPECT_FALSE(activity->currentUserId());
}
