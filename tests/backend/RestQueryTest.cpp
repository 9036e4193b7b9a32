// Parsing of REST query strings: what reaches the SQL builder, and what is refused.
#include "RestQuery.h"
#include "ApiError.h"

#include <gtest/gtest.h>

namespace {

// Item by item: * is Star. In label:title the alias comes before the colon. n:position::text adds
// a cast after the double colon. owner:profiles!created_by(...) is an embedding with a hint after
// the bang and two children. check_in_updates!inner(...) uses the bang for the inner flag instead
// of a hint.
TEST(RestQuery, ParsesSelectItemsWithAliasesCastsHintsAndEmbeddings)
{
    const auto items =
        RestQuery::parseSelect(QStringLiteral("*,label:title,n:position::text,owner:profiles!created_by(id,name),"
                                              "check_in_updates!inner(id,message)"));
    ASSERT_EQ(items.size(), 5u);
    EXPECT_EQ(items[0].kind, RestQuery::SelectItem::Kind::Star);
    EXPECT_EQ(items[1].name, "title");
    EXPECT_EQ(items[1].alias, "label");
    EXPECT_EQ(items[2].cast, "text");
    EXPECT_EQ(items[3].kind, RestQuery::SelectItem::Kind::Embed);
    EXPECT_EQ(items[3].name, "profiles");
    EXPECT_EQ(items[3].alias, "owner");
    EXPECT_EQ(items[3].hint, "created_by");
    EXPECT_EQ(items[3].children.size(), 2u);
    EXPECT_TRUE(items[4].inner);
}

// %22 decodes to a double quote, so the in list x,"y,z" splits into x and the quoted y,z.
// Top-level filters sit under the empty key, and a not. prefix marks negation both inside the
// logic tree and in the d filter.
TEST(RestQuery, ParsesNestedLogicAndQuotedValues)
{
    const auto query =
        RestQuery::parse(QStringLiteral("or=(a.eq.1,and(b.in.(x,%22y,z%22),c.not.is.null))&d=not.like.*x*"));
    const auto &filters = query.filters.value(QString());
    ASSERT_EQ(filters.size(), 2u);
    const auto &logic = filters[0];
    EXPECT_TRUE(logic.isLogic);
    EXPECT_EQ(logic.op, "or");
    ASSERT_EQ(logic.children.size(), 2u);
    EXPECT_EQ(logic.children[1].op, "and");
    EXPECT_EQ(RestQuery::parseList(logic.children[1].children[0].value), (QStringList{"x", "y,z"}));
    EXPECT_TRUE(logic.children[1].children[1].negated);
    EXPECT_TRUE(filters[1].negated);
    EXPECT_EQ(filters[1].op, "like");
}

// A dotted prefix such as tasks. files the order and the limit under that embedding. nullslast
// sets nullsFirst to false rather than leaving it unset. In a+b%2Bc the plus becomes a space and
// %2B a literal plus, giving a b+c.
TEST(RestQuery, KeepsEmbeddedPathsAndDecodesPlusAsSpace)
{
    const auto query =
        RestQuery::parse(QStringLiteral("tasks.order=position.desc.nullslast&tasks.limit=3&title=eq.a+b%2Bc"));
    ASSERT_EQ(query.orders.value("tasks").size(), 1u);
    EXPECT_TRUE(query.orders.value("tasks")[0].descending);
    EXPECT_EQ(query.orders.value("tasks")[0].nullsFirst, std::optional<bool>(false));
    EXPECT_EQ(query.limits.value("tasks"), 3);
    EXPECT_EQ(query.filters.value(QString())[0].value, "a b+c");
}

// Each string must throw ApiError. For example, title=Alpha has no operator, near is not an
// operator, up is not a direction, the limit is negative, or= lacks its parentheses and in.x lacks
// its list.
TEST(RestQuery, RefusesMalformedInput)
{
    const QStringList bad = {"select=id,(", "select=a->b", "select=x::text;drop", "title=Alpha", "title=near.1",
                             "order=a.up", "limit=-1", "offset=x", "or=(a.eq.1", "or=a.eq.1", "title=in.x",
                             "select=" + QString(QChar(0)),
                             // a cast is one allowed type name, never a phrase, a schema or an unlisted type
                             "select=id::text as x from pg_roles", "select=id::pg_catalog.text", "select=id::regclass",
                             "select=id::double precision", "select=id::text[][]"};
    for (const QString &q : bad)
        EXPECT_THROW(RestQuery::parse(q), ApiError) << q.toStdString();
}

// Each listed cast comes back exactly as written, including a one-level array such as text[].
TEST(RestQuery, AcceptsCastsToCommonTypesAndTheirArrays)
{
    for (const char *cast : {"text", "int8", "numeric", "boolean", "uuid", "date", "timestamptz", "jsonb", "text[]"})
        EXPECT_EQ(RestQuery::parseSelect(QStringLiteral("id::") + QLatin1String(cast)).front().cast,
                  QLatin1String(cast));
}

} // namespace
