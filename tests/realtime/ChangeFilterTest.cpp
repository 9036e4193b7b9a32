/*
 * Tests ChangeFilter, which parses "column=operator.value" text and then matches a record's column
 * value using the column's database type. It also tests PostgresChangesBinding, which checks one
 * postgres_changes entry from a join config. The binding tests cover its id, which repeats for the
 * same entry, the reply entry it echoes back, and which events and tables it covers. Parsing
 * refuses malformed text and can report why through an optional error string.
 */
#include "realtime/ChangeFilter.h"
#include "realtime/PostgresChangesBinding.h"

#include <QJsonArray>

#include <gtest/gtest.h>

namespace {

// One matching case: the filter text, the column's type name, the value the record holds for that
// column, and whether it should match.
struct FilterCase {
    const char *filter;
    const char *type;
    QJsonValue value;
    bool expected;
};

// Lower case here, while the first filter below is upper case: uuid equality must ignore letter
// case.
const QString userId = QStringLiteral("3f2b8c4e-1a2b-4c3d-8e9f-0a1b2c3d4e5f");

} // namespace

TEST(ChangeFilter, ComparesByColumnType)
{
    // Worked examples: 14:30:45+02:00 is 12:30:45 UTC, so eq matches. A microsecond later (…457Z)
    // is still "lt", so timestamps keep six fractional digits. Text "Alpha" is not "alpha" because
    // text compares exactly. "f" reads as false. "10" as int8 text is greater than 9.
    const std::vector<FilterCase> cases{
        {"user_id=eq.3F2B8C4E-1A2B-4C3D-8E9F-0A1B2C3D4E5F", "uuid", userId, true},
        {"user_id=neq.3f2b8c4e-1a2b-4c3d-8e9f-0a1b2c3d4e5f", "uuid", userId, false},
        {"n=eq.5", "int4", 5, true},
        {"n=lt.10", "int4", 9, true},
        {"n=lt.10", "int4", 10, false},
        {"n=lte.10", "int4", 10, true},
        {"n=gt.9", "int8", QStringLiteral("10"), true}, // numbers compare as numbers, not text
        {"n=gte.10.5", "float8", 10.5, true},
        {"n=in.(1,2,3)", "int4", 2, true},
        {"n=in.(1,2,3)", "int4", 4, false},
        {"name=in.(\"a b\",c)", "text", QStringLiteral("a b"), true},
        {"name=eq.Alpha", "text", QStringLiteral("alpha"), false},
        {"name=gt.a", "text", QStringLiteral("b"), true},
        {"done=eq.true", "bool", true, true},
        {"done=eq.f", "bool", true, false},
        {"at=gt.2024-05-01T00:00:00Z", "timestamptz", QStringLiteral("2024-05-01T12:30:45.123456+00:00"), true},
        {"at=lt.2024-05-01T12:30:45.123457Z", "timestamptz", QStringLiteral("2024-05-01T12:30:45.123456+00:00"), true},
        {"at=eq.2024-05-01T14:30:45+02:00", "timestamptz", QStringLiteral("2024-05-01T12:30:45+00:00"), true},
        {"n=eq.5", "int4", QJsonValue::Null, false}, // NULL matches nothing, not even neq
        {"n=neq.5", "int4", QJsonValue::Null, false},
        {"n=eq.x", "int4", 5, false},
    };
    // The record is keyed by the column the parsed filter reports, so each case supplies exactly
    // that column.
    for (const auto &c : cases) {
        const auto filter = ChangeFilter::parse(QString::fromUtf8(c.filter));
        ASSERT_TRUE(filter) << c.filter;
        const QString column = filter->column();
        EXPECT_EQ(filter->matches(QJsonObject{{column, c.value}}, QString::fromUtf8(c.type)), c.expected) << c.filter;
    }
}

TEST(ChangeFilter, MissingColumnNeverMatches)
{
    // The record has no user_id, so the filter must fail rather than treat the missing value as a
    // match.
    const auto filter = ChangeFilter::parse("user_id=eq.1");
    ASSERT_TRUE(filter);
    EXPECT_FALSE(filter->matches(QJsonObject{{"other", 1}}, "int4"));
}

TEST(ChangeFilter, RefusesMalformedText)
{
    QString error;
    // In order: empty text, no operator, no column, no value, an unsupported operator, an in-list
    // without parentheses, and an upper-case operator. Each must also fill `error`.
    for (const char *text :
         {"", "user_id", "=eq.1", "user_id=eq", "user_id=like.a%", "user_id=in.1,2", "user_id=EQ.1"}) {
        EXPECT_FALSE(ChangeFilter::parse(QString::fromUtf8(text), &error)) << text;
        EXPECT_FALSE(error.isEmpty());
    }
    // The loop runs from 0 to maxInValues inclusive, giving maxInValues + 1 values, one over the
    // limit.
    QStringList many;
    for (int i = 0; i <= ChangeFilter::maxInValues; ++i)
        many.append(QString::number(i));
    EXPECT_FALSE(ChangeFilter::parse("n=in.(" + many.join(',') + ")"));
}

TEST(PostgresChangesBinding, EchoesTheClientEntryWithAStableId)
{
    const QJsonObject entry{
        {"event", "*"}, {"schema", "public"}, {"table", "notifications"}, {"filter", "user_id=eq." + userId}};
    const auto a = PostgresChangesBinding::fromJoinConfig(entry);
    const auto b = PostgresChangesBinding::fromJoinConfig(entry);
    ASSERT_TRUE(a && b);
    EXPECT_GT(a->id(), 0);
    // Two bindings built from the same entry get the same positive id, so the id follows from the
    // entry's content rather than from a counter.
    EXPECT_EQ(a->id(), b->id());
    const QJsonObject reply = a->replyEntry();
    // The filter comes back exactly as sent, letter case included.
    EXPECT_EQ(reply.value("filter").toString(), entry.value("filter").toString());
    EXPECT_EQ(reply.value("event").toString(), "*");
    EXPECT_EQ(reply.value("id").toInteger(), a->id());

    // No filter key in, no filter key out: clients compare the echo with what they sent.
    const auto plain =
        PostgresChangesBinding::fromJoinConfig({{"event", "INSERT"}, {"schema", "public"}, {"table", "tasks"}});
    ASSERT_TRUE(plain);
    // Entries that differ get different ids.
    EXPECT_FALSE(plain->replyEntry().contains("filter"));
    EXPECT_NE(plain->id(), a->id());
}

TEST(PostgresChangesBinding, CoversEventsAndTables)
{
    // With no table, the binding covers every table in its schema but none in another schema, and
    // "*" covers every event.
    const auto all = PostgresChangesBinding::fromJoinConfig({{"event", "*"}, {"schema", "public"}});
    ASSERT_TRUE(all);
    EXPECT_TRUE(all->coversTable("public", "tasks"));
    EXPECT_FALSE(all->coversTable("auth", "users"));
    EXPECT_TRUE(all->coversEvent("DELETE"));

    const auto deletes =
        PostgresChangesBinding::fromJoinConfig({{"event", "DELETE"}, {"schema", "public"}, {"table", "tasks"}});
    ASSERT_TRUE(deletes);
    EXPECT_TRUE(deletes->coversEvent("DELETE"));
    EXPECT_FALSE(deletes->coversEvent("INSERT"));
    EXPECT_FALSE(deletes->coversTable("public", "projects"));
}

TEST(PostgresChangesBinding, RefusesMalformedEntries)
{
    // Refused in order: no event, a TRUNCATE event, no schema, a non-string schema, a non-string
    // table, a filter with no operator, and a non-string filter.
    const std::vector<QJsonObject> bad{
        {{"schema", "public"}},
        {{"event", "TRUNCATE"}, {"schema", "public"}},
        {{"event", "*"}},
        {{"event", "*"}, {"schema", 5}},
        {{"event", "*"}, {"schema", "public"}, {"table", QJsonArray{}}},
        {{"event", "*"}, {"schema", "public"}, {"table", "tasks"}, {"filter", "id"}},
        {{"event", "*"}, {"schema", "public"}, {"table", "tasks"}, {"filter", 3}},
    };
    for (const auto &entry : bad) {
        QString error;
        EXPECT_FALSE(PostgresChangesBinding::fromJoinConfig(entry, &error));
        EXPECT_FALSE(error.isEmpty());
    }
}
