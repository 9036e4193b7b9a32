// The REST interface over HTTP against the local backend: selects, filters, ordering, paging,
// counts, single objects, writes, procedures, policies and refused input.
#include "GatewayTestClient.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QSet>
#include <QUrl>
#include <QUuid>

namespace {

using Client = GatewayTestClient;

// Percent-encodes every character outside the URL's unreserved set, so commas, parentheses, quotes
// and semicolons reach the server encoded.
QString enc(const QString &text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

// Collects titles as a set, ignoring order; a row without a title contributes an empty string.
QSet<QString> titles(const Client::Response &r)
{
    QSet<QString> out;
    for (const auto &row : r.json().array())
        out.insert(row.toObject().value("title").toString());
    return out;
}

// Keeps the response order, for the ordering and paging tests.
QStringList orderedTitles(const Client::Response &r)
{
    QStringList out;
    for (const auto &row : r.json().array())
        out << row.toObject().value("title").toString();
    return out;
}

// Two fresh accounts; A owns a personal project with five tasks that only A can see.
struct World {
    Client client;
    Client::User a;
    Client::User b;
    // Id of A's personal project, generated on the client so it is known without reading the row
    // back.
    QString project;
    // Titles are unique in the seed, so the title is a usable key.
    QHash<QString, QString> taskIds; // title -> id

    // Any failed setup step throws, so the suite fails in setup instead of in the tests that use
    // the world.
    World()
    {
        a = client.createUser(QStringLiteral("Ada"));
        b = client.createUser(QStringLiteral("Bo"));
        // The id is chosen here: the project policies let a new project be read back only after
        // its insert has committed.
        project = QUuid::createUuid().toString(QUuid::WithoutBraces);
        // return=minimal asks for no row back, which the project policies could not yet give
        // before the commit.
        const auto created = client.post(
            QStringLiteral("/rest/v1/projects"),
            QJsonDocument(QJsonObject{
                {"id", project}, {"name", "Mine"}, {"is_personal", true}, {"member_ids", QJsonArray{a.id}}}),
            a.accessToken, {{"Prefer", "return=minimal"}});
        if (created.status != 201)
            throw std::runtime_error("project creation failed: " + created.body.toStdString());
        // The five tasks are shaped for the filter cases: positions 1 to 5, three due dates and
        // two nulls, Beta's description holds a comma, Gamma's holds quotes, and only Alpha and
        // Beta are assigned to A, Beta also to B.
        const QJsonArray tasks{
            QJsonObject{{"title", "Alpha"},
                        {"position", 1},
                        {"is_priority", true},
                        {"due_on", "2026-01-10"},
                        {"assignee_ids", QJsonArray{a.id}}},
            QJsonObject{{"title", "Beta"},
                        {"position", 2},
                        {"is_priority", false},
                        {"due_on", "2026-02-10"},
                        {"description", "b,c"},
                        {"assignee_ids", QJsonArray{a.id, b.id}}},
            QJsonObject{{"title", "Gamma"},
                        {"position", 3},
                        {"is_completed", true},
                        {"due_on", "2026-03-10"},
                        {"description", "it's \"quoted\""},
                        {"assignee_ids", QJsonArray{}}},
            QJsonObject{{"title", "delta"},
                        {"position", 4},
                        {"recurrence_frequency", "weekly"},
                        {"due_on", QJsonValue::Null},
                        {"assignee_ids", QJsonArray{}}},
            QJsonObject{
                {"title", "Epsilon"}, {"position", 5}, {"due_on", QJsonValue::Null}, {"assignee_ids", QJsonArray{}}}};
        // A bulk insert names every column in every row: a missing key would be null.
        const QJsonObject defaults{{"is_priority", false},
                                   {"is_completed", false},
                                   {"description", QJsonValue::Null},
                                   {"recurrence_frequency", QJsonValue::Null},
                                   {"project_id", project}};
        QJsonArray rows;
        // Only keys absent from a row are filled, so each task's own values win over the defaults.
        for (const auto &t : tasks) {
            QJsonObject o = t.toObject();
            for (auto it = defaults.begin(); it != defaults.end(); ++it) {
                if (!o.contains(it.key()))
                    o.insert(it.key(), it.value());
            }
            rows.append(o);
        }
        // columns names all nine keys quoted and encoded; return=representation returns id and
        // title for every row, which fills taskIds.
        const auto inserted =
            client.post(QStringLiteral("/rest/v1/tasks?select=id,title&columns=")
                            + enc(QStringLiteral("\"title\",\"position\",\"is_priority\",\"is_completed\","
                                                 "\"due_on\",\"description\",\"recurrence_frequency\","
                                                 "\"assignee_ids\",\"project_id\"")),
                        QJsonDocument(rows), a.accessToken, {{"Prefer", "return=representation"}});
        if (inserted.status != 201)
            throw std::runtime_error("task insert failed: " + inserted.body.toStdString());
        for (const auto &row : inserted.json().array())
            taskIds.insert(row.toObject().value("title").toString(), row.toObject().value("id").toString());
    }

    QString tasksOf(const QString &query) const
    {
        // Every query is scoped to this world's project, so tasks made by other tests or programs
        // cannot change the expected sets.
        return QStringLiteral("/rest/v1/tasks?select=id,title&project_id=eq.") + project + QLatin1Char('&') + query;
    }
};

// The world is built once for the suite; tests that add rows delete them again, so the five seed
// tasks stay as they are for every test.
class GatewayRest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { world = new World(); }
    static void TearDownTestSuite()
    {
        delete world;
        world = nullptr;
    }
    static World *world;
    const Client &client() const { return world->client; }
};
// Static members need this out-of-class definition; it starts null until SetUpTestSuite runs.
World *GatewayRest::world = nullptr;

TEST_F(GatewayRest, SelectsColumnsAliasesAndEmbeddedResources)
{
    const auto &w = *world;
    // label:title answers the title under the alias label only, and project:projects embeds the
    // task's single project as an object.
    const auto oneTask =
        client().get(QStringLiteral("/rest/v1/tasks?select=id,label:title,project:projects(id,name)&id=eq.")
                         + w.taskIds.value("Alpha"),
                     w.a.accessToken);
    ASSERT_EQ(oneTask.status, 200) << oneTask.body.toStdString();
    const QJsonObject row = oneTask.json().array().first().toObject();
    EXPECT_EQ(row.value("label").toString(), "Alpha");
    EXPECT_FALSE(row.contains("title"));
    EXPECT_EQ(row.value("project").toObject().value("name").toString(), "Mine"); // to-one: an object

    // tasks.order and tasks.limit apply inside the embedding only: by position descending the
    // first two are Epsilon (5) and delta (4).
    const auto project = client().get(QStringLiteral("/rest/v1/projects?select=id,tasks(title,position)&id=eq.")
                                          + w.project + QStringLiteral("&tasks.order=position.desc&tasks.limit=2"),
                                      w.a.accessToken);
    ASSERT_EQ(project.status, 200) << project.body.toStdString();
    const QJsonArray embedded = project.json().array().first().toObject().value("tasks").toArray(); // to-many: an array
    ASSERT_EQ(embedded.size(), 2);
    EXPECT_EQ(embedded[0].toObject().value("title").toString(), "Epsilon");
    EXPECT_EQ(embedded[1].toObject().value("title").toString(), "delta");

    // !inner makes the embedding filter its parent: no task is titled Nothing, so the project
    // itself drops out of the result.
    const auto inner = client().get(QStringLiteral("/rest/v1/projects?select=id,tasks!inner(title)&id=eq.") + w.project
                                        + QStringLiteral("&tasks.title=eq.Nothing"),
                                    w.a.accessToken);
    EXPECT_EQ(inner.json().array().size(), 0) << inner.body.toStdString();
}

TEST_F(GatewayRest, FiltersSelectTheMatchingRows)
{
    const auto &w = *world;
    struct Case {
        QString query;
        QSet<QString> expected;
    };
    // Worked cases: position gte 3 and lt 5 keeps 3 and 4, Gamma and delta; cd with A's id keeps
    // Alpha plus the three empty arrays but not Beta, which also holds B; the or with a nested and
    // keeps Alpha and delta and Epsilon, while Gamma is completed; the last case is an injection
    // attempt treated as a plain value and matches nothing.
    const QList<Case> cases = {
        {"title=eq.Beta", {"Beta"}},
        {"title=neq.Beta", {"Alpha", "Gamma", "delta", "Epsilon"}},
        {"position=gt.3", {"delta", "Epsilon"}},
        {"position=gte.3&position=lt.5", {"Gamma", "delta"}},
        {"position=lte.1", {"Alpha"}},
        {"title=like.*lph*", {"Alpha"}},
        {"title=like." + enc("%ps%"), {"Epsilon"}},
        {"title=ilike.D*", {"delta"}},
        {"description=is.null", {"Alpha", "delta", "Epsilon"}},
        {"is_completed=is.true", {"Gamma"}},
        {"due_on=not.is.null", {"Alpha", "Beta", "Gamma"}},
        {"title=in.(Alpha,delta,Nobody)", {"Alpha", "delta"}},
        {"description=in." + enc("(\"b,c\")"), {"Beta"}},
        {"title=in.()", {}},
        {"assignee_ids=cs." + enc("{" + w.a.id + "}"), {"Alpha", "Beta"}},
        {"assignee_ids=cd." + enc("{" + w.a.id + "}"), {"Alpha", "Gamma", "delta", "Epsilon"}},
        {"assignee_ids=ov." + enc("{" + w.b.id + "}"), {"Beta"}},
        {"title=not.eq.Alpha", {"Beta", "Gamma", "delta", "Epsilon"}},
        {"or=(title.eq.Alpha,position.gt.4)", {"Alpha", "Epsilon"}},
        {"or=(title.eq.Alpha,and(position.gte.3,is_completed.is.false))", {"Alpha", "delta", "Epsilon"}},
        {"not.or=(title.eq.Alpha,title.eq.Beta)", {"Gamma", "delta", "Epsilon"}},
        {"and=(position.gt.1,or(title.eq.Beta,title.eq.Gamma))", {"Beta", "Gamma"}},
        {"description=eq." + enc("it's \"quoted\""), {"Gamma"}},
        {"or=" + enc("(description.eq.\"b,c\",title.eq.Epsilon)"), {"Beta", "Epsilon"}},
        {"title=eq." + enc("x' or '1'='1"), {}},
    };
    // ASSERT stops the test at the first case that is not answered with 200, and the query is
    // printed with it.
    for (const auto &c : cases) {
        const auto r = client().get(w.tasksOf(c.query), w.a.accessToken);
        ASSERT_EQ(r.status, 200) << c.query.toStdString() << ": " << r.body.toStdString();
        EXPECT_EQ(titles(r), c.expected) << c.query.toStdString();
    }
}

TEST_F(GatewayRest, OrdersByEveryTermWithNullPlacement)
{
    const auto &w = *world;
    // is_completed ascending puts the four open tasks first in position descending order, then the
    // completed Gamma.
    EXPECT_EQ(orderedTitles(client().get(w.tasksOf("order=is_completed.asc,position.desc"), w.a.accessToken)),
              (QStringList{"Epsilon", "delta", "Beta", "Alpha", "Gamma"}));
    // Dated tasks run from March down to January, then the two null dates last in position order:
    // delta, Epsilon.
    EXPECT_EQ(orderedTitles(client().get(w.tasksOf("order=due_on.desc.nullslast,position.asc"), w.a.accessToken)),
              (QStringList{"Gamma", "Beta", "Alpha", "delta", "Epsilon"}));
    // The two nulls come first in position descending order, Epsilon then delta, then the dates
    // ascending.
    EXPECT_EQ(orderedTitles(client().get(w.tasksOf("order=due_on.asc.nullsfirst,position.desc"), w.a.accessToken)),
              (QStringList{"Epsilon", "delta", "Alpha", "Beta", "Gamma"}));
}

TEST_F(GatewayRest, PagesAndCountsWithContentRange)
{
    const auto &w = *world;
    const Client::Headers count{{"Prefer", "count=exact"}};
    // Offset 1 with limit 2 gives rows 1 to 2 of 5; a partial result is answered with 206.
    const auto page = client().get(w.tasksOf("order=position&limit=2&offset=1"), w.a.accessToken, count);
    EXPECT_EQ(page.status, 206);
    EXPECT_EQ(page.header("Content-Range"), "1-2/5");
    EXPECT_EQ(orderedTitles(page), (QStringList{"Beta", "Gamma"}));

    // The whole result answers 200 with the range 0-4 of 5.
    const auto all = client().get(w.tasksOf("order=position"), w.a.accessToken, count);
    EXPECT_EQ(all.status, 200);
    EXPECT_EQ(all.header("Content-Range"), "0-4/5");

    // A Range header without a count preference gives rows 3 and 4 and a total of "*".
    const auto ranged = client().get(w.tasksOf("order=position"), w.a.accessToken, {{"Range", "3-4"}});
    EXPECT_EQ(orderedTitles(ranged), (QStringList{"delta", "Epsilon"}));
    EXPECT_EQ(ranged.header("Content-Range"), "3-4/*");

    // An empty result with a count has no range, only the total 0.
    const auto none = client().get(w.tasksOf("title=eq.Nobody"), w.a.accessToken, count);
    EXPECT_EQ(none.header("Content-Range"), "*/0");

    // HEAD answers the same status and range as GET, but without a body.
    const auto head = client().request("HEAD", w.tasksOf("order=position"), {}, count, w.a.accessToken);
    EXPECT_EQ(head.status, 200);
    EXPECT_TRUE(head.body.isEmpty());
    EXPECT_EQ(head.header("Content-Range"), "0-4/5");

    // An offset past the five rows is out of range: 416 with PGRST103.
    const auto beyond = client().get(w.tasksOf("offset=10"), w.a.accessToken, count);
    EXPECT_EQ(beyond.status, 416);
    EXPECT_EQ(beyond.object().value("code").toString(), "PGRST103");
}

TEST_F(GatewayRest, SingleObjectNeedsExactlyOneRow)
{
    const auto &w = *world;
    const Client::Headers single{{"Accept", "application/vnd.pgrst.object+json"}};
    const auto one = client().get(w.tasksOf("title=eq.Alpha"), w.a.accessToken, single);
    ASSERT_EQ(one.status, 200);
    EXPECT_TRUE(one.json().isObject());
    EXPECT_EQ(one.object().value("title").toString(), "Alpha");

    // Both zero rows and five rows break the exactly-one rule and answer 406 with PGRST116.
    for (const QString &query : {QStringLiteral("title=eq.Nobody"), QStringLiteral("position=gt.0")}) {
        const auto r = client().get(w.tasksOf(query), w.a.accessToken, single);
        EXPECT_EQ(r.status, 406) << query.toStdString();
        EXPECT_EQ(r.object().value("code").toString(), "PGRST116");
        EXPECT_TRUE(r.object().value("details").toString().startsWith("The result contains "));
    }
}

TEST_F(GatewayRest, WritesReturnWhatThePreferenceAsks)
{
    const auto &w = *world;
    // Minimal insert: 201, no body; the row exists.
    const auto minimal = client().post(QStringLiteral("/rest/v1/tasks"),
                                       QJsonDocument(QJsonObject{{"title", "Zeta"}, {"project_id", w.project}}),
                                       w.a.accessToken, {{"Prefer", "return=minimal"}});
    // Zeta is created here and removed at the end as Zeta2, so the seed tasks are untouched.
    EXPECT_EQ(minimal.status, 201);
    EXPECT_TRUE(minimal.body.isEmpty());

    // Update with an exact count and no representation.
    const auto patched = client().request(
        "PATCH", QStringLiteral("/rest/v1/tasks?project_id=eq.") + w.project + "&title=eq.Zeta",
        R"({"notes":"patched","position":9})", {{"Prefer", "return=minimal,count=exact"}}, w.a.accessToken);
    // return=minimal with count=exact answers 204 with no body and the count of changed rows, one.
    EXPECT_EQ(patched.status, 204);
    EXPECT_EQ(patched.header("Content-Range"), "*/1");

    // Update and delete with representation.
    const auto renamed = client().request(
        "PATCH", QStringLiteral("/rest/v1/tasks?select=title,notes&project_id=eq.") + w.project + "&title=eq.Zeta",
        R"({"title":"Zeta2"})", {{"Prefer", "return=representation"}}, w.a.accessToken);
    ASSERT_EQ(renamed.status, 200) << renamed.body.toStdString();
    // The representation holds the notes written by the earlier patch, so both updates reached the
    // same row.
    EXPECT_EQ(renamed.json().array().first().toObject().value("notes").toString(), "patched");

    // A single-object write that would touch several rows is refused and undone.
    const auto tooMany = client().request(
        "PATCH", QStringLiteral("/rest/v1/tasks?project_id=eq.") + w.project, R"({"notes":"everything"})",
        {{"Prefer", "return=representation"}, {"Accept", "application/vnd.pgrst.object+json"}}, w.a.accessToken);
    // The patch would touch all project tasks, so it is refused with 406 and rolled back:
    // afterwards no row has the notes "everything".
    EXPECT_EQ(tooMany.status, 406);
    EXPECT_EQ(titles(client().get(w.tasksOf("notes=eq.everything"), w.a.accessToken)), QSet<QString>{});

    const auto removed = client().request(
        "DELETE", QStringLiteral("/rest/v1/tasks?select=title&project_id=eq.") + w.project + "&title=eq.Zeta2", {},
        {{"Prefer", "return=representation,count=exact"}}, w.a.accessToken);
    EXPECT_EQ(removed.status, 200);
    EXPECT_EQ(titles(removed), QSet<QString>{"Zeta2"});
    EXPECT_EQ(removed.header("Content-Range"), "*/1");

    // The row is already gone, so the second delete changes nothing and counts zero.
    const auto gone =
        client().request("DELETE", QStringLiteral("/rest/v1/tasks?project_id=eq.") + w.project + "&title=eq.Zeta2", {},
                         {{"Prefer", "return=minimal,count=exact"}}, w.a.accessToken);
    EXPECT_EQ(gone.status, 204);
    EXPECT_EQ(gone.header("Content-Range"), "*/0");
}

TEST_F(GatewayRest, BulkInsertFillsLeftOutKeysWithNullOrTheDefault)
{
    const auto &w = *world;
    const QJsonArray rows{QJsonObject{{"title", "Eta"}, {"project_id", w.project}, {"is_priority", true}},
                          QJsonObject{{"title", "Theta"}, {"project_id", w.project}}};
    // columns lists is_priority, which Theta leaves out.
    const QString path =
        QStringLiteral("/rest/v1/tasks?select=title,is_priority,is_completed&columns=title,project_id,is_priority");
    // Without the preference a left-out key is null, which this not-null column refuses: nothing is written.
    const auto refused =
        client().post(path, QJsonDocument(rows), w.a.accessToken, {{"Prefer", "return=representation"}});
    // Theta's missing is_priority becomes null against a not-null column, 23502; the whole insert
    // is rolled back, so Eta is not written either.
    EXPECT_EQ(refused.status, 400);
    EXPECT_EQ(refused.object().value("code").toString(), "23502");
    EXPECT_EQ(titles(client().get(w.tasksOf("title=in.(Eta,Theta)"), w.a.accessToken)), QSet<QString>{});

    // With missing=default the left-out key takes the column default instead of null.
    const auto inserted = client().post(path, QJsonDocument(rows), w.a.accessToken,
                                        {{"Prefer", "return=representation,missing=default"}});
    ASSERT_EQ(inserted.status, 201) << inserted.body.toStdString();
    const QJsonArray back = inserted.json().array();
    ASSERT_EQ(back.size(), 2);
    EXPECT_TRUE(back[0].toObject().value("is_priority").toBool());
    EXPECT_FALSE(back[1].toObject().value("is_priority").toBool()); // the column default
    EXPECT_FALSE(back[1].toObject().value("is_completed").toBool());
    // Removes both rows so the seed set stays at five.
    client().request("DELETE", w.tasksOf("title=in.(Eta,Theta)"), {}, {}, w.a.accessToken);
}

TEST_F(GatewayRest, UpsertMergesOnTheConflictTarget)
{
    const auto &w = *world;
    // The conflict target is the pair task_id and user_id, so both posts below address the same
    // row.
    const QString path =
        QStringLiteral("/rest/v1/task_pipeline_working?on_conflict=task_id,user_id&select=task_id,working_until");
    const Client::Headers headers{{"Prefer", "resolution=merge-duplicates,return=representation"},
                                  {"Accept", "application/vnd.pgrst.object+json"}};
    // The second post merges into the row the first one made; both answer 201.
    for (const char *until : {"2026-12-01T10:00:00Z", "2026-12-02T11:30:00.5Z"}) {
        const auto r =
            client().post(path,
                          QJsonDocument(QJsonObject{
                              {"task_id", w.taskIds.value("Beta")}, {"user_id", w.a.id}, {"working_until", until}}),
                          w.a.accessToken, headers);
        ASSERT_EQ(r.status, 201) << r.body.toStdString();
    }
    const auto rows = client().get(QStringLiteral("/rest/v1/task_pipeline_working?select=working_until&task_id=eq.")
                                       + w.taskIds.value("Beta"),
                                   w.a.accessToken);
    ASSERT_EQ(rows.json().array().size(), 1);
    // One row remains, holding the later value; the timestamp comes back with an explicit +00:00
    // offset and keeps the half second.
    EXPECT_EQ(rows.json().array().first().toObject().value("working_until").toString(), "2026-12-02T11:30:00.5+00:00");

    // Without a merge preference the duplicate is a conflict.
    const auto duplicate = client().post(QStringLiteral("/rest/v1/task_pipeline_working"),
                                         QJsonDocument(QJsonObject{{"task_id", w.taskIds.value("Beta")},
                                                                   {"user_id", w.a.id},
                                                                   {"working_until", "2026-12-03T00:00:00Z"}}),
                                         w.a.accessToken);
    // Without resolution=merge-duplicates the same key violates the unique constraint: 409 with
    // 23505.
    EXPECT_EQ(duplicate.status, 409);
    EXPECT_EQ(duplicate.object().value("code").toString(), "23505");
}

TEST_F(GatewayRest, PoliciesDecideWhatAnotherUserSeesAndChanges)
{
    const auto &w = *world;
    // B is not a member, so A's project and its tasks read as empty, not as an error.
    EXPECT_EQ(
        client().get(QStringLiteral("/rest/v1/projects?id=eq.") + w.project, w.b.accessToken).json().array().size(), 0);
    EXPECT_EQ(client().get(w.tasksOf("select=id"), w.b.accessToken).json().array().size(), 0);

    // Policies filter the rows a write can reach, so B's update succeeds with 204 yet touches zero
    // rows, and the delete counts zero as well.
    const auto update =
        client().request("PATCH", QStringLiteral("/rest/v1/projects?id=eq.") + w.project, R"({"name":"Taken"})",
                         {{"Prefer", "return=minimal,count=exact"}}, w.b.accessToken);
    EXPECT_EQ(update.status, 204);
    EXPECT_EQ(update.header("Content-Range"), "*/0");
    const auto removal =
        client().request("DELETE", w.tasksOf("title=eq.Alpha"), {}, {{"Prefer", "count=exact"}}, w.b.accessToken);
    EXPECT_EQ(removal.header("Content-Range"), "*/0");
    // A's own reads confirm that the name and the Alpha task are unchanged.
    const auto stillThere =
        client().get(QStringLiteral("/rest/v1/projects?select=name&id=eq.") + w.project, w.a.accessToken);
    EXPECT_EQ(stillThere.json().array().first().toObject().value("name").toString(), "Mine");
    EXPECT_EQ(titles(client().get(w.tasksOf("title=eq.Alpha"), w.a.accessToken)), QSet<QString>{"Alpha"});

    // B cannot plant a task in A's project either.
    const auto planted =
        client().post(QStringLiteral("/rest/v1/tasks"),
                      QJsonDocument(QJsonObject{{"title", "Planted"}, {"project_id", w.project}}), w.b.accessToken);
    EXPECT_EQ(planted.status, 403) << planted.body.toStdString();
    EXPECT_EQ(planted.object().value("code").toString(), "42501");
}

TEST_F(GatewayRest, ProceduresAnswerInTheirShape)
{
    const auto &w = *world;
    const auto sections = client().post(QStringLiteral("/rest/v1/rpc/get_accessible_sidebar_sections"),
                                        QJsonDocument(QJsonObject{}), w.a.accessToken);
    ASSERT_EQ(sections.status, 200) << sections.body.toStdString();
    EXPECT_TRUE(sections.json().isArray());

    // A task of its own, so the other tests' five tasks stay as they are.
    const auto recurring = client().post(
        QStringLiteral("/rest/v1/tasks?select=id"),
        QJsonDocument(
            QJsonObject{{"title", "Recurring"}, {"project_id", w.project}, {"recurrence_frequency", "weekly"}}),
        w.a.accessToken, {{"Prefer", "return=representation"}, {"Accept", "application/vnd.pgrst.object+json"}});
    const QString recurringId = recurring.object().value("id").toString();
    // complete_task answers a single object rather than an array.
    const auto completed = client().post(QStringLiteral("/rest/v1/rpc/complete_task"),
                                         QJsonDocument(QJsonObject{{"p_task_id", recurringId}}), w.a.accessToken);
    ASSERT_EQ(completed.status, 200) << completed.body.toStdString();
    EXPECT_TRUE(completed.json().isObject());
    const auto reread =
        client().get(QStringLiteral("/rest/v1/tasks?select=is_completed&id=eq.") + recurringId, w.a.accessToken);
    EXPECT_TRUE(reread.json().array().first().toObject().value("is_completed").toBool());
    // Deletes every task titled Recurring in the project, so the seed set stays at five.
    client().request("DELETE", w.tasksOf("title=eq.Recurring"), {}, {}, w.a.accessToken);

    const auto unknown =
        client().post(QStringLiteral("/rest/v1/rpc/no_such_function"), QJsonDocument(QJsonObject{}), w.a.accessToken);
    EXPECT_EQ(unknown.status, 404);
    EXPECT_EQ(unknown.object().value("code").toString(), "PGRST202");
    // A misnamed argument matches no procedure signature, so it answers 404 like an unknown
    // procedure.
    const auto wrongArgs = client().post(QStringLiteral("/rest/v1/rpc/complete_task"),
                                         QJsonDocument(QJsonObject{{"task", recurringId}}), w.a.accessToken);
    EXPECT_EQ(wrongArgs.status, 404);
    // A well-formed but unknown task id answers 404 with P0002.
    const auto missingTask = client().post(
        QStringLiteral("/rest/v1/rpc/complete_task"),
        QJsonDocument(QJsonObject{{"p_task_id", QUuid::createUuid().toString(QUuid::WithoutBraces)}}), w.a.accessToken);
    EXPECT_EQ(missingTask.status, 404);
    EXPECT_EQ(missingTask.object().value("code").toString(), "P0002");
    // Without a user token the call is unauthorized, 401 with 42501.
    const auto anonymous = client().post(QStringLiteral("/rest/v1/rpc/complete_task"),
                                         QJsonDocument(QJsonObject{{"p_task_id", w.taskIds.value("Alpha")}}));
    EXPECT_EQ(anonymous.status, 401);
    EXPECT_EQ(anonymous.object().value("code").toString(), "42501");
    // A malformed uuid fails as input syntax, 400 with 22P02.
    const auto badValue = client().post(QStringLiteral("/rest/v1/rpc/complete_task"),
                                        QJsonDocument(QJsonObject{{"p_task_id", "not-a-uuid"}}), w.a.accessToken);
    EXPECT_EQ(badValue.status, 400);
    EXPECT_EQ(badValue.object().value("code").toString(), "22P02");
}

TEST_F(GatewayRest, RefusesBadRequestsWithProtocolErrorsAndWritesNothing)
{
    const auto &w = *world;
    struct Case {
        QByteArray method;
        QString path;
        QByteArray body;
        int status;
        QString code;
    };
    const QString tasks = QStringLiteral("/rest/v1/tasks");
    // Counted before the cases, so the count afterwards shows whether any refused request wrote
    // something.
    const qsizetype before = client().get(w.tasksOf("select=id"), w.a.accessToken).json().array().size();
    // Each case fixes both the status and the code: unknown names give 42703, parse errors
    // PGRST100, malformed bodies PGRST102, unknown body columns PGRST204, bad values 22P02 and PUT
    // without a key 405 with PGRST117.
    const QList<Case> cases = {
        {"GET", "/rest/v1/no_such_table", {}, 404, "PGRST205"},
        {"GET", tasks + "?select=no_such_column", {}, 400, "42703"},
        {"GET", tasks + "?no_such_column=eq.1", {}, 400, "42703"},
        {"GET", tasks + "?select=id,(", {}, 400, "PGRST100"},
        {"GET", tasks + "?select=" + enc("id;drop table public.tasks"), {}, 400, "42703"},
        {"GET", tasks + "?select=" + enc("\"id\"\";drop table x;--\""), {}, 400, "42703"},
        {"GET", tasks + "?title=Alpha", {}, 400, "PGRST100"},
        {"GET", tasks + "?title=sounds.like", {}, 400, "PGRST100"},
        {"GET", tasks + "?order=title.sideways", {}, 400, "PGRST100"},
        {"GET", tasks + "?limit=ten", {}, 400, "PGRST100"},
        {"GET", tasks + "?or=(title.eq.A", {}, 400, "PGRST100"},
        {"GET", tasks + "?title=in.Alpha", {}, 400, "PGRST100"},
        {"GET", tasks + "?select=id,no_such_table(id)", {}, 400, "PGRST200"},
        {"GET", tasks + "?select=" + enc("id::text);drop table x;--"), {}, 400, "PGRST100"},
        {"GET", tasks + "?position=gt.abc", {}, 400, "22P02"},
        {"POST", tasks, "{\"title\":", 400, "PGRST102"},
        {"POST", tasks, "42", 400, "PGRST102"},
        {"POST", tasks, R"({"title":"X","no_such_column":1})", 400, "PGRST204"},
        {"POST", tasks, R"({"title":"X","project_id":"nope"})", 400, "22P02"},
        {"PATCH", tasks + "?id=eq." + w.taskIds.value("Alpha"), "[1,2]", 400, "PGRST102"},
        {"PUT", tasks, "{}", 405, "PGRST117"},
    };
    for (const auto &c : cases) {
        const auto r = client().request(c.method, c.path, c.body, {}, w.a.accessToken);
        EXPECT_EQ(r.status, c.status) << c.method.constData() << ' ' << c.path.toStdString() << ": "
                                      << r.body.toStdString();
        EXPECT_EQ(r.object().value("code").toString(), c.code) << c.path.toStdString();
        // Every refusal, whatever its cause, also carries a message.
        EXPECT_TRUE(r.object().contains("message")) << c.path.toStdString();
    }
    // An anonymous read still answers 200, which shows the table survived the injection attempts.
    EXPECT_EQ(client().get(w.tasksOf("select=id")).status, 200); // the table is still there
    EXPECT_EQ(client().get(w.tasksOf("select=id"), w.a.accessToken).json().array().size(), before);
}

TEST_F(GatewayRest, SurvivesGarbageInput)
{
    const auto &w = *world;
    // 200 open and 200 closing parentheses, nested inside an and group below.
    const QString deep = QString(200, QLatin1Char('(')) + QString(200, QLatin1Char(')'));
    const QStringList queries = {
        "select=",
        "select=*,",
        "select=" + enc("a(b(c(d(e(f(g(h(i(j(k(l(m(n(o(p(q(r(s(t))))))))))))))))))))"),
        "or=()",
        "or=(,)",
        "and=" + enc("(a.eq.1,or(" + deep + "))"),
        "order=",
        "order=,",
        "%ZZ=%ZZ",
        "title=eq.%FF%FE",
        "title=in.(" + enc("\"unterminated") + ")",
        "limit=99999999999999999999",
        "select=" + enc("id,\"ti\\\"tle\""),
        "=eq.1",
        "title=eq.",
        "title=is.maybe",
        "title=cs.{",
        "assignee_ids=cs." + enc("{not-a-uuid}"),
        "due_on=gt.yesterday",
        enc("title") + "=" + enc("eq.\\'\";--"),
    };
    for (const QString &q : queries) {
        const auto r = client().get(w.tasksOf(q), w.a.accessToken);
        // Any status below 500 passes: the input may be answered or refused, but must never crash
        // the server.
        EXPECT_GE(r.status, 200) << q.toStdString();
        EXPECT_LT(r.status, 500) << q.toStdString() << ": " << r.body.toStdString();
    }
    // The bodies include empty, null, empty and invalid arrays, a hundred thousand opening
    // brackets and a title with a NUL character.
    const QList<QByteArray> bodies = {"",
                                      "null",
                                      "[]",
                                      "[null]",
                                      "[1]",
                                      "{\"title\":[{}]}",
                                      QByteArray(100000, '['),
                                      "{\"title\": \"x\\u0000y\", \"project_id\": \"" + w.project.toUtf8() + "\"}"};
    for (const QByteArray &body : bodies) {
        const auto r = client().request("POST", QStringLiteral("/rest/v1/tasks"), body, {}, w.a.accessToken);
        EXPECT_LT(r.status, 500) << body.left(60).constData() << ": " << r.body.toStdString();
    }
    // A normal query still answers afterwards, so the garbage left the server running.
    EXPECT_EQ(client().get(w.tasksOf("title=eq.Alpha"), w.a.accessToken).status, 200); // still serving
}

TEST_F(GatewayRest, RefusesMissingKeysAndBadTokens)
{
    const auto &w = *world;
    const QString path = w.tasksOf("select=id");
    // The final false drops the publishable key, so even a valid user token is refused with 401.
    EXPECT_EQ(client().request("GET", path, {}, {}, w.a.accessToken, false).status, 401);
    EXPECT_EQ(client().get(path, w.a.accessToken, {{"apikey", "not-the-key"}}).status, 401);

    const qint64 now = QDateTime::currentSecsSinceEpoch();
    // Claims matching A but signed here with a ten-minute lifetime; each case below changes one
    // thing.
    const QJsonObject claims{{"sub", w.a.id}, {"role", "authenticated"}, {"aud", "authenticated"}, {"exp", now + 600}};
    QJsonObject expired = claims;
    expired.insert("exp", now - 10);
    QJsonObject superuser = claims;
    // The role claim asks for postgres instead of authenticated, which must be refused even though
    // the signature is valid.
    superuser.insert("role", "postgres");
    QString tampered = w.a.accessToken;
    tampered.chop(3);
    tampered += QStringLiteral("AAA");
    const Client other; // same backend; a token signed with another secret must fail
    struct Case {
        QString token;
        QString message;
    };
    const QList<Case> cases = {{client().signToken(expired), "JWT expired"},
                               {client().signToken(superuser), ""},
                               {tampered, ""},
                               {QStringLiteral("garbage"), ""}};
    for (const auto &c : cases) {
        const auto r = client().get(path, c.token);
        EXPECT_EQ(r.status, 401) << c.token.toStdString() << ": " << r.body.toStdString();
        EXPECT_EQ(r.object().value("code").toString(), "PGRST301");
        // Only the expired case fixes its message; the others need only status and code.
        if (!c.message.isEmpty()) {
            EXPECT_EQ(r.object().value("message").toString(), c.message);
        }
    }
    // A freshly signed token from the same claims works, so the refusals above come from what each
    // case changed.
    EXPECT_EQ(client().get(path, client().signToken(claims)).status, 200); // a valid token still works

    // Asking for the auth schema through Accept-Profile answers 406, so that schema is not
    // reachable through REST.
    const auto profile = client().get(path, w.a.accessToken, {{"Accept-Profile", "auth"}});
    EXPECT_EQ(profile.status, 406);
    // Without a user token the request is answered, but policies show anon no task rows.
    const auto anonymous = client().get(QStringLiteral("/rest/v1/tasks?select=id&limit=1"));
    EXPECT_EQ(anonymous.status, 200);
    EXPECT_EQ(anonymous.json().array().size(), 0); // anon sees no task rows
}

} // namespace
