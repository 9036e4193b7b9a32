/*
 * Unit tests for the request builder check how a chain of TableQuery calls becomes an
 * HttpRequestDescription against a fixed REST base. They compare the method, the headers, the body
 * and the decoded query items in the order the server reads them. Filter values are checked for
 * quoting and escaping, so reserved characters stay inside their value. RestResponse is checked
 * for parsing Content-Range totals and for decoding rows through a decoder that the caller
 * supplies.
 */
#include "platform/backend/TableQuery.h"
#include "platform/backend/RestResponse.h"

#include <gtest/gtest.h>

#include <QUrlQuery>

using namespace zelvor::backend;
using nlohmann::ordered_json;

namespace {

const QUrl restBase(QStringLiteral("http://127.0.0.1:5000/rest/v1"));

// The decoded query parameters in order, as the server reads them.
QList<QPair<QString, QString>> params(const HttpRequestDescription &spec)
{
    // FullyDecoded undoes percent-encoding, so expectations are written as plain text and stay
    // independent of the builder's encoding choices.
    return QUrlQuery(spec.url).queryItems(QUrl::FullyDecoded);
}

QString param(const HttpRequestDescription &spec, const QString &key)
{
    return QUrlQuery(spec.url).queryItemValue(key, QUrl::FullyDecoded);
}

} // namespace

TEST(TableQuery, ReadCarriesColumnsFiltersOrderAndLimitInOrder)
{
    const QUuid project = QUuid::fromString(QStringLiteral("{6f1c2b4e-0d3a-4c55-9a61-1b2c3d4e5f60}"));
    const auto spec = TableQuery(QStringLiteral("tasks"))
                          .select(QStringLiteral("id, title, project:projects(name)"))
                          .eq(QStringLiteral("project_id"), project)
                          .eq(QStringLiteral("is_completed"), false)
                          .order(QStringLiteral("position"))
                          .order(QStringLiteral("created_at"), SortDirection::Descending, NullsOrder::First)
                          .limit(12)
                          .toRequest(restBase);
    EXPECT_EQ(spec.method, "GET");
    EXPECT_EQ(spec.url.path(), QStringLiteral("/rest/v1/tasks"));
    // The spaces after commas in the select list are dropped, and the UUID is written uppercase
    // and without braces. order() with no direction defaults to asc with nulls last. Filters keep
    // their call order, ahead of order and limit.
    const QList<QPair<QString, QString>> expected{
        {"select", "id,title,project:projects(name)"},
        {"project_id", "eq.6F1C2B4E-0D3A-4C55-9A61-1B2C3D4E5F60"},
        {"is_completed", "eq.false"},
        {"order", "position.asc.nullslast,created_at.desc.nullsfirst"},
        {"limit", "12"},
    };
    EXPECT_EQ(params(spec), expected);
    EXPECT_EQ(spec.header("Accept"), "application/json");
    EXPECT_FALSE(spec.hasHeader("Prefer"));
    EXPECT_TRUE(spec.body.isEmpty());
}

TEST(TableQuery, ValuesWithReservedCharactersArriveAsTheirText)
{
    // Holds the characters that carry meaning in a URL query: separators, the fragment mark, plus,
    // percent and the path slash.
    const QString hostile = QStringLiteral("a&b=c#d+e%f?g/h");
    const auto spec = TableQuery(QStringLiteral("tasks"))
                          .select()
                          .eq(QStringLiteral("title"), hostile)
                          .ilike(QStringLiteral("title"), QStringLiteral("%50% off%"))
                          .toRequest(restBase);
    const auto items = params(spec);
    // select() with no columns still adds one item, so the two filters are items 1 and 2.
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[1].second, QStringLiteral("eq.") + hostile);
    // % is the wildcard for ilike and passes through unescaped.
    EXPECT_EQ(items[2].second, QStringLiteral("ilike.%50% off%"));
    // Nothing of the value leaks into the query structure.
    EXPECT_FALSE(spec.url.query(QUrl::FullyEncoded).contains(QStringLiteral("&b=")));
    EXPECT_FALSE(spec.url.hasFragment());
}

// One parameterised case. name becomes the test's suffix, and values are rendered with op into the
// value of column c.
struct ListCase {
    const char *name;
    FilterOperator op;
    QList<FilterValue> values;
    QString expected;
};

class TableQueryListValues : public ::testing::TestWithParam<ListCase> { };

TEST_P(TableQueryListValues, QuotesElementsThatWouldSplitTheList)
{
    const auto &c = GetParam();
    const auto spec = TableQuery(QStringLiteral("t")).filter({QStringLiteral("c"), c.op, c.values}).toRequest(restBase);
    EXPECT_EQ(param(spec, QStringLiteral("c")), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TableQueryListValues,
    ::testing::Values(ListCase{"plain", FilterOperator::In, {"a", "b", 3}, "in.(a,b,3)"},
                      ListCase{"comma", FilterOperator::In, {"x,y", "p(q)"}, "in.(\"x,y\",\"p(q)\")"},
                      ListCase{"quoteAndBackslash",
                               FilterOperator::In,
                               {"say \"hi\"", "back\\slash"},
                               "in.(\"say \\\"hi\\\"\",\"back\\\\slash\")"},
                      ListCase{"emptyAndNullText", FilterOperator::In, {"", "null"}, "in.(\"\",\"null\")"},
                      ListCase{"duplicatesKept", FilterOperator::In, {"a", "a"}, "in.(a,a)"},
                      ListCase{"contains", FilterOperator::Contains, {"red", "dark blue"}, "cs.{red,\"dark blue\"}"},
                      ListCase{"containedBy", FilterOperator::ContainedBy, {"a", "b}"}, "cd.{a,\"b}\"}"},
                      ListCase{"overlaps", FilterOperator::Overlaps, {1, 2}, "ov.{1,2}"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(TableQuery, OrNotIsAndScalarOperators)
{
    const auto spec = TableQuery(QStringLiteral("t"))
                          .neq(QStringLiteral("a"), 1)
                          .gt(QStringLiteral("b"), 2)
                          .gte(QStringLiteral("c"), 3)
                          .lt(QStringLiteral("d"), 4)
                          .lte(QStringLiteral("e"), 5)
                          .like(QStringLiteral("f"), QStringLiteral("x*"))
                          .is(QStringLiteral("g"), QStringLiteral("NULL"))
                          .not_({QStringLiteral("h"), FilterOperator::In, QList<FilterValue>{"u", "v"}})
                          .or_({{QStringLiteral("title"), FilterOperator::Eq, FilterValue("a,b)")},
                                {QStringLiteral("done"), FilterOperator::Is, FilterValue("true")}})
                          .toRequest(restBase);
    // is renders its word in lowercase, so NULL becomes null. not_ puts not. in front of the inner
    // filter. or_ wraps its conditions in parentheses as column.op.value, and quotes a,b) because
    // of its comma and parenthesis.
    const QList<QPair<QString, QString>> expected{
        {"a", "neq.1"},   {"b", "gt.2"},         {"c", "gte.3"},
        {"d", "lt.4"},    {"e", "lte.5"},        {"f", "like.x*"},
        {"g", "is.null"}, {"h", "not.in.(u,v)"}, {"or", "(title.eq.\"a,b)\",done.is.true)"},
    };
    EXPECT_EQ(params(spec), expected);
    // is accepts only certain words; other text, such as 1;drop, throws before any request is
    // built.
    EXPECT_THROW(TableQuery(QStringLiteral("t")).is(QStringLiteral("g"), QStringLiteral("1;drop")),
                 std::invalid_argument);
}

TEST(TableQuery, FilterValueTextForms)
{
    EXPECT_EQ(FilterValue(QDateTime::fromMSecsSinceEpoch(1'700'000'000'123, QTimeZone::utc())).text(),
              QStringLiteral("2023-11-14T22:13:20.123Z"));
    // Microseconds are truncated to milliseconds: the trailing 999 microseconds give .123, not
    // .124.
    EXPECT_EQ(FilterValue(Timestamp::fromMicros(1'700'000'000'123'999)).text(),
              QStringLiteral("2023-11-14T22:13:20.123Z"));
    EXPECT_EQ(FilterValue(true).text(), QStringLiteral("true"));
    EXPECT_EQ(FilterValue(qint64{-7}).text(), QStringLiteral("-7"));
    EXPECT_EQ(FilterValue(0.5).text(), QStringLiteral("0.5"));
}

TEST(TableQuery, InsertReturningRepresentationAsSingleRow)
{
    ordered_json row{{"title", "Write"}, {"project_id", "P"}};
    // select() after insert asks for the new row back (return=representation), and single()
    // switches Accept to one object instead of an array.
    const auto spec = TableQuery(QStringLiteral("tasks")).insert(row).select().single().toRequest(restBase);
    EXPECT_EQ(spec.method, "POST");
    EXPECT_EQ(spec.header("Prefer"), "return=representation");
    EXPECT_EQ(spec.header("Accept"), "application/vnd.pgrst.object+json");
    EXPECT_EQ(spec.header("Content-Type"), "application/json");
    EXPECT_EQ(ordered_json::parse(spec.body.toStdString()), row);
    EXPECT_EQ(param(spec, QStringLiteral("select")), QStringLiteral("*"));
}

TEST(TableQuery, BulkInsertOfRowsWithDifferentKeysNamesTheColumns)
{
    ordered_json rows = ordered_json::array({{{"a", 1}}, {{"a", 2}, {"b", 3}}});
    const auto mixed = TableQuery(QStringLiteral("t")).insert(rows).toRequest(restBase);
    // When the rows' keys differ, columns lists every key, quoted, in the order first seen. With
    // no select, Prefer asks for return=minimal.
    EXPECT_EQ(param(mixed, QStringLiteral("columns")), QStringLiteral("\"a\",\"b\""));
    EXPECT_EQ(mixed.header("Prefer"), "return=minimal");

    ordered_json same = ordered_json::array({{{"a", 1}}, {{"a", 2}}});
    EXPECT_FALSE(QUrlQuery(TableQuery(QStringLiteral("t")).insert(same).toRequest(restBase).url)
                     .hasQueryItem(QStringLiteral("columns")));
}

TEST(TableQuery, UpsertUpdateDeleteAndCounts)
{
    const auto upsert =
        TableQuery(QStringLiteral("task_views"))
            .upsert(ordered_json::array({{{"user_id", "u"}, {"task_id", "t"}}}), QStringLiteral("user_id, task_id"))
            .returning(Returning::Representation)
            .toRequest(restBase);
    EXPECT_EQ(upsert.method, "POST");
    EXPECT_EQ(param(upsert, QStringLiteral("on_conflict")), QStringLiteral("user_id,task_id"));
    // The Prefer parts come in a fixed order: resolution, then return, then count.
    // merge-duplicates is the default resolution.
    EXPECT_EQ(upsert.header("Prefer"), "resolution=merge-duplicates,return=representation");

    // A third argument of true switches the resolution to ignore-duplicates.
    const auto ignore = TableQuery(QStringLiteral("t")).upsert(ordered_json::object(), {}, true).toRequest(restBase);
    EXPECT_EQ(ignore.header("Prefer"), "resolution=ignore-duplicates,return=minimal");

    const auto update = TableQuery(QStringLiteral("tasks"))
                            .update({{"title", "x"}})
                            .eq(QStringLiteral("id"), 1)
                            .count(CountMethod::Exact)
                            .toRequest(restBase);
    EXPECT_EQ(update.method, "PATCH");
    EXPECT_EQ(update.header("Prefer"), "return=minimal,count=exact");

    const auto remove = TableQuery(QStringLiteral("tasks"))
                            .remove()
                            .eq(QStringLiteral("id"), 1)
                            .returning(Returning::Representation)
                            .toRequest(restBase);
    EXPECT_EQ(remove.method, "DELETE");
    EXPECT_EQ(remove.header("Prefer"), "return=representation");
    EXPECT_TRUE(remove.body.isEmpty());

    const auto range = TableQuery(QStringLiteral("t")).range(10, 19).count(CountMethod::Exact).toRequest(restBase);
    // range includes both ends: 10 to 19 gives offset 10 and limit 19 - 10 + 1 = 10.
    EXPECT_EQ(param(range, QStringLiteral("offset")), QStringLiteral("10"));
    EXPECT_EQ(param(range, QStringLiteral("limit")), QStringLiteral("10"));
    // A read adds no return part, so count stands alone.
    EXPECT_EQ(range.header("Prefer"), "count=exact");
    // An end that comes before its start is refused when the query is built.
    EXPECT_THROW(TableQuery(QStringLiteral("t")).range(5, 4), std::invalid_argument);
}

TEST(TableQuery, TableNameIsOnePathSegment)
{
    const auto spec = TableQuery(QStringLiteral("odd/name?x")).toRequest(restBase);
    // The table name stays one path segment: / and ? are percent-encoded as %2F and %3F instead of
    // adding a segment or starting a query.
    EXPECT_EQ(spec.url.path(QUrl::FullyEncoded), QStringLiteral("/rest/v1/odd%2Fname%3Fx"));
    EXPECT_FALSE(spec.url.hasQuery());
}

TEST(RestResponse, ContentRangeTotals)
{
    EXPECT_EQ(RestResponse::parseContentRangeTotal("0-9/120"), 120);
    EXPECT_EQ(RestResponse::parseContentRangeTotal("*/0"), 0);
    EXPECT_EQ(RestResponse::parseContentRangeTotal("0-9/*"), std::nullopt);
    EXPECT_EQ(RestResponse::parseContentRangeTotal(""), std::nullopt);
    EXPECT_EQ(RestResponse::parseContentRangeTotal("garbage"), std::nullopt);
}

TEST(RestResponse, RowsDecodeThroughTheCallersDecoderAndFailAsAWhole)
{
    RestResponse response;
    response.body = ordered_json::array({{{"n", 1}}, {{"n", 2}}});
    const auto decodeN = [](const JsonView &row) { return row.toJson().at("n").get<int>(); };
    EXPECT_EQ(response.rows(decodeN), (std::vector<int>{1, 2}));

    response.body = ordered_json::array({{{"n", 1}}, {{"m", 2}}});
    // One row without n makes the whole call throw; no partial vector is returned.
    EXPECT_ANY_THROW(response.rows(decodeN));

    response.body = ordered_json::object({{"n", 1}});
    EXPECT_EQ(response.row(decodeN), 1);
    try {
        // rows() needs a JSON array, so an object body is a Decoding error whose description names
        // array. row() accepts the same body.
        response.rows(decodeN);
        FAIL();
    } catch (const BackendError &error) {
        EXPECT_EQ(error.kind(), BackendError::Kind::Decoding);
        EXPECT_TRUE(error.description().contains(QStringLiteral("array")));
    }
}
