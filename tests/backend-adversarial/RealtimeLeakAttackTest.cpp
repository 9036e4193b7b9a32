/*
 * Tests that realtime change events carry no row data a subscriber may not see. subscribe joins
 * one channel with postgres_changes bindings on public.tasks and waits for the join reply and the
 * system message, so the subscription is live before any row changes. Each test then changes rows
 * with direct SQL, follows with a change on a marker row the subscriber may see, and reads events
 * until the marker's event. Everything read before the marker is what leaked, so an empty or
 * exactly expected list means nothing else was delivered.
 */
#include "../realtime/RawRealtimeSocket.h"
#include "AttackWorkspace.h"

#include <gtest/gtest.h>

// Realtime filter and state leaks: a subscriber learns of a change only when he may see the row
// as the change recorded it, and a delete tells nothing but the key of the removed row.

namespace {

class RealtimeLeakAttack : public ::testing::Test {
protected:
    static void SetUpTestSuite() { scene = std::make_unique<AttackWorkspace>(); }
    static void TearDownTestSuite() { scene.reset(); }

    // The socket authenticates with the anonymous key in its query; an empty token sends no
    // access_token, so the join has no user at all.
    static std::unique_ptr<RawRealtimeSocket> subscribe(const QString &token, const QJsonArray &bindings)
    {
        auto socket =
            std::make_unique<RawRealtimeSocket>(scene->backend, "apikey=" + scene->backend.anonKey + "&vsn=2.0.0");
        QJsonObject payload{{"config", QJsonObject{{"postgres_changes", bindings}}}};
        if (!token.isEmpty())
            payload.insert("access_token", token);
        // A join message is the array of join ref, message ref, topic, event and payload; the
        // reply is then matched on message ref "1".
        socket->send(QJsonArray{"1", "1", "realtime:attack", "phx_join", payload});
        const auto reply = socket->next("phx_reply", "1");
        EXPECT_TRUE(reply && reply->payload.value("status").toString() == "ok");
        // The system message confirms the postgres_changes bindings; waiting for it keeps row
        // changes from racing the subscription.
        EXPECT_TRUE(socket->next("system"));
        return socket;
    }
    // Without a filter the binding listens to every row of the table for that event.
    static QJsonObject binding(const QString &event, const QString &filter = {})
    {
        QJsonObject b{{"event", event}, {"schema", "public"}, {"table", "tasks"}};
        if (!filter.isEmpty())
            b.insert("filter", filter);
        return b;
    }
    // Every change event's data up to (and without) the one for which isEnd holds.
    static QList<QJsonObject> receivedUntil(RawRealtimeSocket &socket,
                                            const std::function<bool(const QJsonObject &)> &isEnd)
    {
        QList<QJsonObject> seen;
        // If next yields no more events before the closing change, the wait records a failure and
        // returns what it saw so far.
        while (const auto change = socket.next("postgres_changes")) {
            const QJsonObject data = change->payload.value("data").toObject();
            if (isEnd(data))
                return seen;
            seen << data;
        }
        ADD_FAILURE() << "the closing change never arrived";
        return seen;
    }
    // Inserts and updates carry the row in record and deletes in old_record, so checking both lets
    // one predicate end the wait for any event kind.
    static std::function<bool(const QJsonObject &)> rowIs(const QString &id)
    {
        return [id](const QJsonObject &data) {
            return data.value("record").toObject().value("id").toString() == id
                || data.value("old_record").toObject().value("id").toString() == id;
        };
    }

    static inline std::unique_ptr<AttackWorkspace> scene;
};

} // namespace

TEST_F(RealtimeLeakAttack, ADeleteAnswersNoFilterOnColumnsOtherThanItsKey)
{
    // The hidden task lies in the victim's personal project and the filter guesses its title; a
    // delete matching that filter would tell the colleague that the title existed.
    const QString hidden = scene->backend.createTask(scene->victimPersonal, "guessed secret title");
    const QString marker = scene->backend.createTask(scene->teamProject, "marker");
    auto socket = subscribe(scene->colleague.accessToken,
                            {binding("DELETE", "title=eq.guessed secret title"), binding("DELETE", "id=eq." + marker)});
    scene->backend.sql("delete from public.tasks where id = '" + hidden + "'");
    // The marker is deleted second and its event is the only one allowed through; anything seen
    // before it is a leak.
    scene->backend.sql("delete from public.tasks where id = '" + marker + "'");

    const auto seen = receivedUntil(*socket, rowIs(marker));
    EXPECT_TRUE(seen.isEmpty()) << QJsonDocument(seen.value(0)).toJson().constData();
}

TEST_F(RealtimeLeakAttack, ADeleteCarriesOnlyTheKey)
{
    const QString task = scene->backend.createTask(scene->teamProject, "visible then gone");
    auto socket = subscribe(scene->colleague.accessToken, {binding("DELETE", "id=eq." + task)});
    scene->backend.sql("delete from public.tasks where id = '" + task + "'");
    const auto change = socket->next("postgres_changes");
    ASSERT_TRUE(change);
    const QJsonObject data = change->payload.value("data").toObject();
    // Comparing the whole old_record with an object holding only id fails if any other column is
    // present.
    EXPECT_EQ(data.value("old_record").toObject(), (QJsonObject{{"id", task}}));
    EXPECT_FALSE(QJsonDocument(data).toJson().contains("visible then gone"));
}

TEST_F(RealtimeLeakAttack, ASocketWithoutAUserTokenReceivesNoChangesAtAll)
{
    // The "*" binding covers inserts, updates and deletes, so any of the three changes below would
    // be delivered if the anonymous socket were served.
    auto anonymous = subscribe(QString(), {binding("*")});
    auto member = subscribe(scene->colleague.accessToken, {binding("DELETE")});
    const QString task = scene->backend.createTask(scene->teamProject, "seen by members only");
    scene->backend.sql("update public.tasks set title = 'still members only' where id = '" + task + "'");
    scene->backend.sql("delete from public.tasks where id = '" + task + "'");
    // The member's copy of the last change went out in the same delivery as the anonymous one would.
    receivedUntil(*member, rowIs(task));
    EXPECT_FALSE(anonymous->next("postgres_changes"));
}

TEST_F(RealtimeLeakAttack, AChangeIsJudgedOnTheRowAsItWasRecorded)
{
    // The task starts in the victim's personal project, so its insert and the first update are
    // recorded while the colleague may not see it.
    const QString task = scene->backend.createTask(scene->victimPersonal, "private plan");
    auto colleague = subscribe(scene->colleague.accessToken, {binding("*")});
    // One commit: the private edit is read and delivered only after the task moved to the team.
    scene->backend.sql(
        QStringLiteral("update public.tasks set notes = 'private draft' where id = '%1'; "
                       "update public.tasks set project_id = '%2', notes = 'for the team' where id = '%1'")
            .arg(task, scene->teamProject));
    // The marker insert after the commit ends the read.
    const QString marker = scene->backend.createTask(scene->teamProject, "marker");

    const auto seen = receivedUntil(*colleague, rowIs(marker));
    QStringList notes;
    for (const QJsonObject &data : seen) {
        EXPECT_FALSE(QJsonDocument(data).toJson().contains("private draft"));
        if (data.value("record").toObject().value("id").toString() == task)
            notes << data.value("record").toObject().value("notes").toString();
    }
    // Exactly one update of the task reaches the colleague: the one recorded after the move to the
    // team project, with its team notes.
    EXPECT_EQ(notes, QStringList{"for the team"});
}
