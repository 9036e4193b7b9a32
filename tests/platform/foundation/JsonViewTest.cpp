/*
 * Checks JsonView in several cases. Malformed text becomes a JsonDecodingError of kind malformed
 * with no key path. A view of an nlohmann value outlives that value, and number kinds survive
 * conversion. toJson copies keys in order, an empty view is null, and a text parsed in place no
 * longer depends on its buffer afterwards.
 */
#include "platform/foundation/JsonView.h"
#include "platform/foundation/JsonDecodingError.h"
#include "platform/foundation/JsonObjectReader.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A named text that must fail to parse.
struct MalformedCase {
    const char *name;
    std::string text;
};

void PrintTo(const MalformedCase &c, std::ostream *os)
{
    *os << c.name;
}

class JsonViewMalformed : public testing::TestWithParam<MalformedCase> { };

TEST_P(JsonViewMalformed, FailsAsADecodingError)
{
    try {
        JsonView::parse(GetParam().text);
        FAIL() << "parsed";
    } catch (const JsonDecodingError &error) {
        EXPECT_EQ(error.kind(), JsonDecodingErrorKind::malformed) << error.what();
        // A parse error belongs to no key, so its path is empty.
        EXPECT_TRUE(error.keyPath().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, JsonViewMalformed,
                         testing::Values(MalformedCase{"empty", ""}, MalformedCase{"truncated", R"({"id":"a",)"},
                                         MalformedCase{"trailingComma", R"([1,2,])"},
                                         MalformedCase{"twoValues", R"({} {})"},
                                         MalformedCase{"strayByte", "{\"title\":\"\xff\"}"},
                                         MalformedCase{"cutSequence", "{\"title\":\"a\xc3\"}"},
                                         MalformedCase{"loneSurrogate", R"({"title":"\ud800"})"},
                                         MalformedCase{"tooDeep", std::string(5000, '[') + std::string(5000, ']')},
                                         MalformedCase{"integerBeyond64Bits", R"({"n":18446744073709551616})"}));

TEST(JsonView, AViewOfAnNlohmannValueKeepsItsDocumentAlive)
{
    std::optional<JsonView> kept;
    {
        const Json value = Json::parse(R"({"title":"Ship it","tags":["a","b"]})");
        const JsonView view(value);
        // After this scope only the copied view remains, so it alone must keep the data reachable.
        kept = view;
    }
    // Read after both the value and the first view are gone: the sanitizers see any dangling read.
    const JsonObjectReader r(*kept, TimestampFormat::backendText);
    EXPECT_EQ(r.required<QString>("title"), QStringLiteral("Ship it"));
    EXPECT_EQ(r.required<QList<QString>>("tags"), (QList<QString>{QStringLiteral("a"), QStringLiteral("b")}));
}

TEST(JsonView, NumbersKeepTheirKindThroughAnNlohmannValue)
{
    // 2.0 and 1e2 are floating even though their values are whole. 18446744073709551615 fits only
    // the unsigned kind.
    const JsonView view(Json::parse(R"([2, 2.0, -3, 18446744073709551615, 1e2])"));
    std::vector<JsonView::Type> types;
    for (const JsonView element : view.arrayElements())
        types.push_back(element.type());
    EXPECT_EQ(types,
              (std::vector<JsonView::Type>{JsonView::Type::integer, JsonView::Type::floating, JsonView::Type::integer,
                                           JsonView::Type::unsignedInteger, JsonView::Type::floating}));
}

TEST(JsonView, CopiesToNlohmannInOrderWithARepeatedKeyAsNlohmannReadsIt)
{
    // "b" appears twice.
    const std::string text = R"({"b":1,"a":{"x":[true,null,"s"]},"b":2.5,"c":18446744073709551615})";
    const Json copied = JsonView::parse(text).toJson();
    EXPECT_EQ(copied, Json::parse(text));
    // The repeated key keeps its first position but takes the last value, matching nlohmann's own
    // parse. The largest uint64 stays exact.
    EXPECT_EQ(copied.dump(), R"({"b":2.5,"a":{"x":[true,null,"s"]},"c":18446744073709551615})");
}

TEST(JsonView, AnEmptyViewIsNull)
{
    const JsonView view;
    EXPECT_TRUE(view.isNull());
    EXPECT_EQ(view.dump(), "null");
    EXPECT_EQ(view.toJson(), Json(nullptr));
}

} // namespace

// A text parsed where it lies (its buffer has room after the end) owes the buffer nothing
// afterwards: overwriting it changes no value read later.
TEST(JsonView, ATextParsedInPlaceKeepsItsValuesWhenTheBufferChanges)
{
    std::string buffer = R"([{"id":"a","title":"Plan the quarter","n":42}])";
    const size_t length = buffer.size();
    // Leaves 128 bytes of room after the text, which are passed as the readable bytes past its
    // length.
    buffer.resize(length + 128, ' ');
    const JsonView rows = JsonView::parse(std::string_view(buffer.data(), length), buffer.size() - length);
    // Overwrites the whole buffer, including the parsed text itself, before anything is read.
    std::fill(buffer.begin(), buffer.end(), 'x');
    const JsonView row = *rows.arrayElements().begin();
    const JsonObjectReader reader(row, TimestampFormat::backendText);
    EXPECT_EQ(reader.required<QString>("title"), QStringLiteral("Plan the quarter"));
    EXPECT_EQ(reader.required<int>("n"), 42);
}
