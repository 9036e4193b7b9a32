/*
 * Exercises the REST query builder against the demo backend. It covers filters, ordering, paging,
 * counts, quoting of odd values, array operators, embedded resources, write return modes, upsert
 * and remote procedures, plus how backend errors map onto BackendError. The fixture signs in as
 * the manager, picks one active shared project, and tags every inserted task title with a random
 * marker. insertTasks puts rows in with the marker, scratch reads back only marked rows, and
 * titles strips the marker so expectations can use the short names. TearDown deletes every marked
 * task.
 */
#include "BackendTestClients.h"

#include "platform/backend/BackendError.h"

using namespace zelvor::backend;
using namespace zelvor::backend::testing;
using nlohmann::ordered_json;

namespace {

QString text(const ordered_json &value)
{
    // Reads a JSON string as a QString; get<std::string> throws if the value is not a string.
    return QString::fromStdString(value.get<std::string>());
}

// Signed in as the demo workspace's manager, with a scratch set of tasks in one of the
// manager's projects that is removed again after each test.
class RestBackendTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        client = makeClient();
        const auto &pm = DemoBackend::personWithRole(QStringLiteral("pm"));
        userId = run(client->auth().signInWithPassword(pm.email, pm.password)).user.id;
        // limit(1) plus single() turns the first matching project into one object. If no project
        // matches, single() fails, as the zero-row test below shows.
        const auto project = run(client->from(QStringLiteral("projects"))
                                     .select(QStringLiteral("id"))
                                     .eq(QStringLiteral("is_personal"), false)
                                     .eq(QStringLiteral("is_archived"), false)
                                     .contains(QStringLiteral("member_ids"), {userId})
                                     .limit(1)
                                     .single()
                                     .execute());
        projectId = text(project.body.toJson()["id"]);
        // Eight characters of a random UUID keep this run's titles apart from any other rows.
        marker = QUuid::createUuid().toString(QUuid::WithoutBraces).left(8);
    }

    void TearDown() override
    {
        // Removes every task whose title starts with the marker, including rows left behind by a
        // failed check.
        run(client->from(QStringLiteral("tasks")).remove().like(QStringLiteral("title"), marker + u'*').execute());
    }

    // Inserts tasks with these titles and positions; returns their rows.
    ordered_json insertTasks(const QList<QPair<QString, double>> &tasks)
    {
        // All rows go in through one insert, and select() returns them with their generated
        // columns such as id.
        ordered_json rows = ordered_json::array();
        for (const auto &[title, position] : tasks) {
            rows.push_back({{"title", (marker + title).toStdString()},
                            {"project_id", projectId.toStdString()},
                            {"position", position}});
        }
        return run(client->from(QStringLiteral("tasks")).insert(rows).select().execute()).body.toJson();
    }

    QStringList titles(const RestResponse &response) const
    {
        QStringList out;
        for (const auto &row : response.body.toJson())
            out.append(text(row["title"]).mid(marker.size()));
        return out;
    }

    TableQuery scratch()
    {
        // Reads only the title column, restricted to this test's rows.
        return client->from(QStringLiteral("tasks"))
            .select(QStringLiteral("title"))
            .like(QStringLiteral("title"), marker + u'*');
    }

    std::unique_ptr<BackendClient> client;
    QUuid userId;
    QString projectId;
    QString marker;
};

} // namespace

TEST_F(RestBackendTest, ReadsWithFiltersOrderingPagingAndExactCount)
{
    insertTasks({{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}});
    // Positions 1 to 4 in descending order give d, c, b, a. range(1, 2) takes indices 1 and 2
    // inclusive, so c and b. The exact count covers all four matches, not just the two-row page.
    const auto page = run(scratch()
                              .order(QStringLiteral("position"), SortDirection::Descending)
                              .range(1, 2)
                              .count(CountMethod::Exact)
                              .execute());
    EXPECT_EQ(titles(page), (QStringList{"c", "b"}));
    EXPECT_EQ(page.count, 4);

    const auto noCount = run(scratch().limit(1).execute());
    // Without count(), no count comes back.
    EXPECT_EQ(noCount.count, std::nullopt);

    struct Case {
        const char *name;
        std::function<TableQuery(TableQuery)> filter;
        QStringList expected;
    };
    // Each filter runs over the four rows a1, b2, c3 and d4. gt takes a double and gte an integer,
    // and both compare against the same position column.
    const std::vector<Case> cases{
        {"gt", [](TableQuery q) { return q.gt(QStringLiteral("position"), 2.0); }, {"c", "d"}},
        {"gte", [](TableQuery q) { return q.gte(QStringLiteral("position"), 2); }, {"b", "c", "d"}},
        {"lt", [](TableQuery q) { return q.lt(QStringLiteral("position"), 2); }, {"a"}},
        {"lte", [](TableQuery q) { return q.lte(QStringLiteral("position"), 2); }, {"a", "b"}},
        {"neq", [](TableQuery q) { return q.neq(QStringLiteral("position"), 2); }, {"a", "c", "d"}},
        {"is null",
         [](TableQuery q) {
             // The inserted rows set no due_date, so is null is expected to match all four, and
             // the position bound trims the result to a and b.
             return q.is(QStringLiteral("due_date"), QStringLiteral("null")).lt(QStringLiteral("position"), 3);
         },
         {"a", "b"}},
        {"not in",
         [](TableQuery q) {
             // not_ negates the in list, leaving positions other than 1 and 4.
             return q.not_({QStringLiteral("position"), FilterOperator::In, QList<FilterValue>{1, 4}});
         },
         {"b", "c"}},
        {"or",
         [](TableQuery q) {
             // Either condition may hold: position 1, or position at least 4.
             return q.or_({{QStringLiteral("position"), FilterOperator::Eq, FilterValue(1)},
                           {QStringLiteral("position"), FilterOperator::Gte, FilterValue(4)}});
         },
         {"a", "d"}},
    };
    for (const auto &c : cases) {
        // Ordering by ascending position fixes the order of each expected list.
        const auto response = run(c.filter(scratch()).order(QStringLiteral("position")).execute());
        EXPECT_EQ(titles(response), c.expected) << c.name;
    }
}

TEST_F(RestBackendTest, ValuesWithReservedCharactersMatchExactlyThemselves)
{
    // Each title holds characters that have meaning in a filter: commas and parentheses, quotes, a
    // backslash, & = # %, and dots and colons. Each must match as literal text.
    const QStringList odd{"a,b (x)", "say \"hi\"", "back\\slash", "x&y=z#w%", "dot.colon:"};
    QList<QPair<QString, double>> rows;
    for (const auto &title : odd)
        rows.append({title, 1});
    // plain at position 2 sorts after the odd titles in the or_ check below.
    rows.append({"plain", 2});
    insertTasks(rows);

    for (const auto &title : odd) {
        const auto eq = run(scratch().eq(QStringLiteral("title"), marker + title).execute());
        EXPECT_EQ(titles(eq), QStringList{title}) << title.toStdString();
    }
    QList<FilterValue> wanted;
    for (const auto &title : odd)
        wanted.append(marker + title);
    // The in list must keep all five values apart despite the commas inside them.
    const auto in = run(scratch().in(QStringLiteral("title"), wanted).execute());
    EXPECT_EQ(in.body.size(), static_cast<size_t>(odd.size()));

    // Inside or_, the comma in a,b (x) must not split the condition.
    const auto orQuoted = run(scratch()
                                  .or_({{QStringLiteral("title"), FilterOperator::Eq, FilterValue(marker + "a,b (x)")},
                                        {QStringLiteral("title"), FilterOperator::Eq, FilterValue(marker + "plain")}})
                                  .order(QStringLiteral("position"))
                                  .execute());
    EXPECT_EQ(titles(orQuoted), (QStringList{"a,b (x)", "plain"}));

    // % acts as the wildcard and matching ignores case, so %SAY% after the marker finds only the
    // quoted title. The marker prefix still keeps the match to this test's rows.
    const auto ilike = run(client->from(QStringLiteral("tasks"))
                               .select(QStringLiteral("title"))
                               .ilike(QStringLiteral("title"), marker + QStringLiteral("%SAY%"))
                               .execute());
    EXPECT_EQ(titles(ilike), QStringList{"say \"hi\""});
}

TEST_F(RestBackendTest, ArrayOperatorsAndEmbeddedResources)
{
    const auto inserted = insertTasks({{"mine", 1}, {"none", 2}});
    const QString mine = text(inserted[0]["id"]);
    // Only the task named mine gets the user as an assignee.
    run(client->from(QStringLiteral("tasks"))
            .update({{"assignee_ids", ordered_json::array({userId.toString(QUuid::WithoutBraces).toStdString()})}})
            .eq(QStringLiteral("id"), mine)
            .execute());
    // contains keeps arrays that hold every given id.
    EXPECT_EQ(titles(run(scratch().contains(QStringLiteral("assignee_ids"), {userId}).execute())), QStringList{"mine"});
    // overlaps keeps arrays that share at least one id; the random second id changes nothing.
    EXPECT_EQ(titles(run(scratch().overlaps(QStringLiteral("assignee_ids"), {userId, QUuid::createUuid()}).execute())),
              QStringList{"mine"});
    // A set that lacks the user excludes mine, while none, with no assignee, is contained by any
    // set.
    EXPECT_EQ(titles(run(scratch().containedBy(QStringLiteral("assignee_ids"), {QUuid::createUuid()}).execute())),
              QStringList{"none"});

    // project:projects(id, name) embeds the task's project under the key project.
    const auto embedded = run(client->from(QStringLiteral("tasks"))
                                  .select(QStringLiteral("id, project:projects(id, name)"))
                                  .eq(QStringLiteral("id"), mine)
                                  .single()
                                  .execute());
    EXPECT_EQ(text(embedded.body.toJson()["project"]["id"]).toUpper(), projectId.toUpper());
}

TEST_F(RestBackendTest, SingleRowOfNothingFailsWithTheBackendCode)
{
    // No task has a freshly generated id, so single() finds zero rows. The error keeps the HTTP
    // status and the backend code, and puts the code in its description.
    try {
        run(client->from(QStringLiteral("tasks"))
                .select()
                .eq(QStringLiteral("id"), QUuid::createUuid())
                .single()
                .execute());
        FAIL();
    } catch (const BackendError &error) {
        EXPECT_EQ(error.kind(), BackendError::Kind::Api);
        EXPECT_EQ(error.httpStatus(), 406);
        EXPECT_EQ(error.code(), QStringLiteral("PGRST116"));
        EXPECT_TRUE(error.description().contains(QStringLiteral("PGRST116")));
    }
}

TEST_F(RestBackendTest, WritesReturnRepresentationOrNothingAndCountWhatChanged)
{
    const auto row =
        run(client->from(QStringLiteral("tasks"))
                .insert({{"title", (marker + "one").toStdString()}, {"project_id", projectId.toStdString()}})
                .select()
                .single()
                .execute());
    // With select() and single(), the inserted row comes back as an object.
    ASSERT_TRUE(row.body.isObject());
    const QString id = text(row.body.toJson()["id"]);

    const auto minimal =
        run(client->from(QStringLiteral("tasks"))
                .insert({{"title", (marker + "two").toStdString()}, {"project_id", projectId.toStdString()}})
                .execute());
    // Without select(), the insert returns nothing, so the body is null.
    EXPECT_TRUE(minimal.body.isNull());

    // A minimal return with an exact count still reports how many rows changed.
    const auto confirmed = run(client->from(QStringLiteral("tasks"))
                                   .update({{"is_priority", true}})
                                   .eq(QStringLiteral("id"), id)
                                   .returning(Returning::Minimal)
                                   .count(CountMethod::Exact)
                                   .execute());
    EXPECT_EQ(confirmed.count, 1);
    EXPECT_TRUE(confirmed.body.isNull());

    const auto nothing = run(client->from(QStringLiteral("tasks"))
                                 .update({{"is_priority", true}})
                                 .eq(QStringLiteral("id"), QUuid::createUuid())
                                 .count(CountMethod::Exact)
                                 .execute());
    // An update that matches no row is not an error; its count is zero.
    EXPECT_EQ(nothing.count, 0);

    const auto plain = run(client->from(QStringLiteral("tasks"))
                               .update({{"notes", "n"}})
                               .eq(QStringLiteral("id"), QUuid::createUuid())
                               .returning(Returning::Representation)
                               .execute());
    // Representation with no matching row gives an empty array, not null.
    EXPECT_EQ(plain.body.toJson(), ordered_json::array());

    const auto removed = run(client->from(QStringLiteral("tasks"))
                                 .remove()
                                 .eq(QStringLiteral("id"), id)
                                 .count(CountMethod::Exact)
                                 .execute());
    EXPECT_EQ(removed.count, 1);
}

TEST_F(RestBackendTest, UpsertMergesOnTheConflictTargetAndPlainInsertReportsTheUniqueViolation)
{
    const QString taskId = text(insertTasks({{"viewed", 1}})[0]["id"]);
    // Builds a view row for the manager and the task, varying only last_read_at.
    const auto view = [&](const char *time) {
        return ordered_json{{"user_id", userId.toString(QUuid::WithoutBraces).toStdString()},
                            {"task_id", taskId.toStdString()},
                            {"last_read_at", time}};
    };
    // The conflict target names the unique key columns; the first upsert inserts the row.
    run(client->from(QStringLiteral("task_views"))
            .upsert(ordered_json::array({view("2026-01-01T00:00:00Z")}), QStringLiteral("user_id,task_id"))
            .execute());
    const auto merged =
        run(client->from(QStringLiteral("task_views"))
                .upsert(ordered_json::array({view("2026-02-01T00:00:00Z")}), QStringLiteral("user_id,task_id"))
                .select()
                .execute());
    // The second upsert on the same key updates the row in place and returns one row carrying the
    // newer time.
    ASSERT_EQ(merged.body.size(), 1u);
    EXPECT_TRUE(text(merged.body.toJson()[0]["last_read_at"]).startsWith(QStringLiteral("2026-02-01")));
    const auto stored = run(client->from(QStringLiteral("task_views"))
                                .select()
                                .eq(QStringLiteral("task_id"), taskId)
                                .count(CountMethod::Exact)
                                .execute());
    // The exact count confirms that only one row is stored.
    EXPECT_EQ(stored.count, 1);

    try {
        // A plain insert with the same key violates the unique constraint, giving code 23505 with
        // HTTP 409.
        run(client->from(QStringLiteral("task_views")).insert(view("2026-03-01T00:00:00Z")).execute());
        FAIL();
    } catch (const BackendError &error) {
        EXPECT_EQ(error.code(), QStringLiteral("23505"));
        EXPECT_EQ(error.httpStatus(), 409);
        EXPECT_TRUE(error.description().contains(QStringLiteral("23505")));
    }
}

TEST_F(RestBackendTest, RemoteProceduresReturnTheirJsonAndTheirErrorCodes)
{
    // A procedure without arguments returns its JSON array.
    const auto sections = run(client->rest().rpc(QStringLiteral("get_accessible_sidebar_sections")));
    EXPECT_TRUE(sections.body.isArray());

    const QString taskId = text(insertTasks({{"finish", 1}})[0]["id"]);
    const auto completed =
        run(client->rest().rpc(QStringLiteral("complete_task"), {{"p_task_id", taskId.toStdString()}}));
    EXPECT_TRUE(completed.body.isObject());

    // An unknown task id raises P0002, whose text says not found.
    try {
        run(client->rest().rpc(QStringLiteral("complete_task"),
                               {{"p_task_id", QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString()}}));
        FAIL();
    } catch (const BackendError &error) {
        EXPECT_EQ(error.kind(), BackendError::Kind::Api);
        EXPECT_EQ(error.code(), QStringLiteral("P0002"));
        EXPECT_TRUE(error.description().contains(QStringLiteral("not found")));
    }
    // A procedure that does not exist also fails as a BackendError.
    EXPECT_THROW(run(client->rest().rpc(QStringLiteral("no_such_procedure"))), BackendError);
}

TEST_F(RestBackendTest, SignedOutReadsSeeNothingOfTheWorkspace)
{
    run(client->auth().signOut());
    // Signed out, the query succeeds but returns an empty array: the rows are hidden rather than
    // refused.
    const auto rows = run(client->from(QStringLiteral("tasks")).select(QStringLiteral("id")).limit(5).execute());
    EXPECT_EQ(rows.body.toJson(), ordered_json::array());
}
