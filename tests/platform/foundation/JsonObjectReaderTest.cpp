/*
 * Exercises JsonObjectReader and JsonObjectWriter through a sample row type. It covers decoding
 * each supported field kind, the error kind and key path reported for each bad input, the three
 * timestamp formats, the writer's key order, and round trips through text. Sample and Note read
 * fields by key with required or optional and write them back in a fixed order. decodeJsonList,
 * RawValueTraits and HashBuilder get smaller checks at the end.
 */
#include "platform/foundation/JsonObjectReader.h"
#include "platform/foundation/HashBuilder.h"
#include "platform/foundation/JsonObjectWriter.h"

#include <gtest/gtest.h>

namespace {

enum class Shade { light, dark };

} // namespace

// Maps Shade to its raw text so that the reader, the writer, fromRawValue, rawValue, allCases and
// HashBuilder can handle it. allCases returns the cases in the order listed here.
template <>
struct RawValueTraits<Shade> {
    static constexpr std::string_view typeName = "Shade";
    static constexpr std::array<std::pair<Shade, std::string_view>, 2> cases{{
        {Shade::light, "light"},
        {Shade::dark, "dark"},
    }};
};

namespace {

struct Note {
    QString text;
    std::optional<Timestamp> editedAt;

    // A nested row inside Sample's notes list. A failure here is reported under the parent's path,
    // as in notes[1].text.
    static Note fromJson(const JsonView &json, TimestampFormat format)
    {
        JsonObjectReader r(json, format);
        Note note;
        note.text = r.required<QString>("text");
        note.editedAt = r.optional<Timestamp>("edited_at");
        return note;
    }

    Json toJson(TimestampFormat format) const
    {
        JsonObjectWriter w(format);
        // edited_at is written only when it is set.
        w.required("text", text).optional("edited_at", editedAt);
        return std::move(w).finish();
    }

    bool operator==(const Note &) const = default;
};

// A row with one field of every kind the readers support.
struct Sample {
    QUuid id;
    QString title;
    Timestamp createdAt;
    std::optional<bool> done;
    std::optional<double> position;
    std::optional<qint64> size;
    std::optional<int> count;
    std::optional<Shade> shade;
    std::optional<QList<QUuid>> memberIds;
    std::optional<QList<Note>> notes;

    // Each read throws JsonDecodingError on failure, so the first bad field in this order is the
    // one reported.
    static Sample fromJson(const JsonView &json, TimestampFormat format)
    {
        JsonObjectReader r(json, format);
        Sample row;
        row.id = r.required<QUuid>("id");
        row.title = r.required<QString>("title");
        row.createdAt = r.required<Timestamp>("created_at");
        row.done = r.optional<bool>("done");
        row.position = r.optional<double>("position");
        row.size = r.optional<qint64>("size");
        row.count = r.optional<int>("count");
        row.shade = r.optional<Shade>("shade");
        row.memberIds = r.optional<QList<QUuid>>("member_ids");
        row.notes = r.optional<QList<Note>>("notes");
        return row;
    }

    Json toJson(TimestampFormat format) const
    {
        JsonObjectWriter w(format, 10);
        w.required("id", id)
            .required("title", title)
            .required("created_at", createdAt)
            .optional("done", done)
            .optional("position", position)
            .optional("size", size)
            .optional("count", count)
            .optional("shade", shade)
            .optional("member_ids", memberIds)
            .optional("notes", notes);
        return std::move(w).finish();
    }

    // Defaulted equality compares every field, which the round-trip test relies on.
    bool operator==(const Sample &) const = default;
};

// "size" is 2^53 + 1, which no double holds exactly, so it only survives if the reader keeps it as
// an integer. "position" is written as the integer 3 and read as a double. member_ids is in upper
// case, and unknown_column must simply be ignored.
const char *const fullRow = R"({
    "id": "0f8fad5b-d9cb-469f-a165-70867728950e",
    "title": "Ship it",
    "created_at": "2026-01-02T03:04:05.123456+00:00",
    "done": false,
    "position": 3,
    "size": 9007199254740993,
    "count": -4,
    "shade": "dark",
    "member_ids": ["0F8FAD5B-D9CB-469F-A165-70867728950E"],
    "notes": [{"text": "a", "edited_at": "2026-01-02T03:04:05Z"}, {"text": "b"}],
    "unknown_column": {"anything": [1, 2]}
})";

// A copy of fullRow with one key replaced, so each failure case breaks exactly one field.
Json withValue(const char *key, Json value)
{
    Json json = Json::parse(fullRow);
    json[key] = std::move(value);
    return json;
}

// A copy of fullRow with one key removed.
Json without(const char *key)
{
    Json json = Json::parse(fullRow);
    json.erase(key);
    return json;
}

TEST(JsonObjectReader, DecodesEveryKindOfField)
{
    const Sample row = Sample::fromJson(Json::parse(fullRow), TimestampFormat::backendText);
    EXPECT_EQ(row.id, QUuid("{0f8fad5b-d9cb-469f-a165-70867728950e}"));
    EXPECT_EQ(row.title, QStringLiteral("Ship it"));
    // 1'767'323'045 seconds is 2026-01-02T03:04:05Z, and .123456 adds that many microseconds.
    EXPECT_EQ(row.createdAt.micros(), 1'767'323'045'123'456);
    EXPECT_EQ(row.done, false);
    EXPECT_EQ(row.position, 3.0);
    EXPECT_EQ(row.size, 9'007'199'254'740'993);
    EXPECT_EQ(row.count, -4);
    EXPECT_EQ(row.shade, Shade::dark);
    ASSERT_TRUE(row.memberIds);
    // The upper-case UUID in member_ids is accepted.
    EXPECT_EQ(row.memberIds->size(), 1);
    ASSERT_TRUE(row.notes);
    // A Z suffix with no fraction gives a whole second.
    EXPECT_EQ(row.notes->at(0).editedAt, Timestamp::fromMicros(1'767'323'045'000'000));
    EXPECT_FALSE(row.notes->at(1).editedAt);
}

TEST(JsonObjectReader, AbsentAndNullOptionalsAreBothNothing)
{
    Json json = Json::parse(fullRow);
    json["done"] = nullptr;
    json.erase("position");
    json["member_ids"] = nullptr;
    // A null optional and an absent optional both decode to nothing rather than failing.
    const Sample row = Sample::fromJson(json, TimestampFormat::backendText);
    EXPECT_FALSE(row.done);
    EXPECT_FALSE(row.position);
    EXPECT_FALSE(row.memberIds);
}

// One bad input, with the error kind and key path it must raise.
struct FailureCase {
    const char *name;
    Json json;
    JsonDecodingErrorKind kind;
    const char *keyPath;
};

// Prints only the name, so that gtest reports each parameter readably.
void PrintTo(const FailureCase &c, std::ostream *os)
{
    *os << c.name;
}

class JsonObjectReaderFailure : public testing::TestWithParam<FailureCase> { };

TEST_P(JsonObjectReaderFailure, NamesTheKeyAndTheKind)
{
    try {
        Sample::fromJson(GetParam().json, TimestampFormat::backendText);
        FAIL() << "decoded";
    } catch (const JsonDecodingError &error) {
        EXPECT_EQ(error.kind(), GetParam().kind) << error.what();
        EXPECT_EQ(error.keyPath(), GetParam().keyPath) << error.what();
        // The key path must also appear in the message text.
        EXPECT_NE(std::string(error.what()).find(GetParam().keyPath), std::string::npos);
    }
}

// Integers must be JSON integers, so 2.0 is wrongType, while integers out of range are badValue:
// 4'294'967'296 is 2^32, beyond int, and 18'446'744'073'709'551'615 is the largest uint64, beyond
// qint64. A braced UUID is rejected. A list element's path carries its index, a nested row joins
// with a dot, and a root that is not an object has an empty path.
INSTANTIATE_TEST_SUITE_P(
    Rows, JsonObjectReaderFailure,
    testing::Values(
        FailureCase{"missingRequired", without("created_at"), JsonDecodingErrorKind::missingKey, "created_at"},
        FailureCase{"nullRequired", withValue("title", nullptr), JsonDecodingErrorKind::nullValue, "title"},
        FailureCase{"keyCaseMatters",
                    [] {
                        // Key lookup is case-sensitive, so "Title" does not satisfy "title".
                        Json json = without("title");
                        json["Title"] = "x";
                        return json;
                    }(),
                    JsonDecodingErrorKind::missingKey, "title"},
        FailureCase{"numberForText", withValue("title", 5), JsonDecodingErrorKind::wrongType, "title"},
        FailureCase{"textForBool", withValue("done", "true"), JsonDecodingErrorKind::wrongType, "done"},
        FailureCase{"intForBool", withValue("done", 1), JsonDecodingErrorKind::wrongType, "done"},
        FailureCase{"textForNumber", withValue("position", "1.5"), JsonDecodingErrorKind::wrongType, "position"},
        FailureCase{"floatForInteger", withValue("size", 1.5), JsonDecodingErrorKind::wrongType, "size"},
        FailureCase{"integralFloatForInteger", withValue("count", 2.0), JsonDecodingErrorKind::wrongType, "count"},
        FailureCase{"intOutOfRange", withValue("count", 4'294'967'296LL), JsonDecodingErrorKind::badValue, "count"},
        FailureCase{"int64OutOfRange", withValue("size", 18'446'744'073'709'551'615ULL),
                    JsonDecodingErrorKind::badValue, "size"},
        FailureCase{"badUuid", withValue("id", "not-a-uuid"), JsonDecodingErrorKind::badUuid, "id"},
        FailureCase{"bracedUuid", withValue("id", "{0f8fad5b-d9cb-469f-a165-70867728950e}"),
                    JsonDecodingErrorKind::badUuid, "id"},
        FailureCase{"numberForUuid", withValue("id", 7), JsonDecodingErrorKind::wrongType, "id"},
        FailureCase{"enumCase", withValue("shade", "Dark"), JsonDecodingErrorKind::badEnumValue, "shade"},
        FailureCase{"badTimestamp", withValue("created_at", "01/05/2024"), JsonDecodingErrorKind::badTimestamp,
                    "created_at"},
        FailureCase{"numberForTimestampText", withValue("created_at", 1.5), JsonDecodingErrorKind::wrongType,
                    "created_at"},
        FailureCase{"objectForList", withValue("member_ids", Json::object()), JsonDecodingErrorKind::wrongType,
                    "member_ids"},
        FailureCase{"badListElement",
                    withValue("member_ids", Json::array({"0f8fad5b-d9cb-469f-a165-70867728950e", "x"})),
                    JsonDecodingErrorKind::badUuid, "member_ids[1]"},
        FailureCase{"nullListElement", withValue("member_ids", Json::array({nullptr})),
                    JsonDecodingErrorKind::wrongType, "member_ids[0]"},
        FailureCase{"nestedRow", withValue("notes", Json::parse(R"([{"text": "a"}, {"text": null}])")),
                    JsonDecodingErrorKind::nullValue, "notes[1].text"},
        FailureCase{"notAnObject", Json::array(), JsonDecodingErrorKind::wrongType, ""}));

TEST(JsonObjectReader, EachTimestampFormatReadsItsOwnForm)
{
    // cacheSeconds reads seconds since the epoch as a number, so 1'767'323'045.123456 gives
    // ...045'123'456 microseconds. The notes are emptied because their text edited_at would not
    // read in this format.
    Json cache = withValue("created_at", 1'767'323'045.123456);
    cache["notes"] = Json::array();
    EXPECT_EQ(Sample::fromJson(cache, TimestampFormat::cacheSeconds).createdAt.micros(), 1'767'323'045'123'456);
    // A whole number of seconds is accepted too.
    cache["created_at"] = 86'400;
    EXPECT_EQ(Sample::fromJson(cache, TimestampFormat::cacheSeconds).createdAt, Timestamp::fromSeconds(86'400));
    // The text created_at in fullRow is not a cacheSeconds value.
    EXPECT_THROW(Sample::fromJson(Json::parse(fullRow), TimestampFormat::cacheSeconds), JsonDecodingError);

    const Json zoneless = withValue("created_at", "2026-01-02T03:04:05.5");
    // realtime reads a timestamp without a zone as UTC, and .5 adds 500'000 microseconds.
    EXPECT_EQ(Sample::fromJson(zoneless, TimestampFormat::realtime).createdAt.micros(), 1'767'323'045'500'000);
    try {
        Sample::fromJson(withValue("created_at", "2026-01-02 03:04:05"), TimestampFormat::realtime);
        FAIL() << "decoded";
    } catch (const JsonDecodingError &error) {
        // The detail names the rejected text. A space in place of T is not a realtime form.
        EXPECT_EQ(error.detail(), "Invalid date format: 2026-01-02 03:04:05");
    }
}

TEST(JsonObjectWriter, WritesInDeclaredOrderAndLeavesAbsentFieldsOut)
{
    Sample row = Sample::fromJson(Json::parse(fullRow), TimestampFormat::backendText);
    row.done.reset();
    row.shade.reset();
    // An empty list is present and is written as [], unlike a reset optional, which is left out.
    row.notes = QList<Note>{};
    const Json json = row.toJson(TimestampFormat::backendText);
    // Keys come out in the order toJson writes them, not sorted. UUIDs come out in upper case,
    // position as 3.0 because it is a double, and size with every digit.
    EXPECT_EQ(json.dump(),
              R"({"id":"0F8FAD5B-D9CB-469F-A165-70867728950E","title":"Ship it",)"
              R"("created_at":"2026-01-02T03:04:05.123456+00:00","position":3.0,"size":9007199254740993,)"
              R"("count":-4,"member_ids":["0F8FAD5B-D9CB-469F-A165-70867728950E"],"notes":[]})");
}

TEST(JsonObjectWriter, RoundTripsInEveryFormatThroughText)
{
    const Sample original = Sample::fromJson(Json::parse(fullRow), TimestampFormat::backendText);
    for (TimestampFormat format :
         {TimestampFormat::backendText, TimestampFormat::realtime, TimestampFormat::cacheSeconds}) {
        // Written in each format and read back in the same one. Equality shows that neither the
        // microseconds nor the 2^53 + 1 size are lost.
        const std::string text = original.toJson(format).dump();
        EXPECT_EQ(Sample::fromJson(Json::parse(text), format), original) << text;
    }
}

TEST(JsonList, FailsAsAWhole)
{
    // Only the middle row lacks its id.
    Json rows = Json::array({Json::parse(fullRow), without("id"), Json::parse(fullRow)});
    try {
        decodeJsonList<Sample>(rows, TimestampFormat::backendText);
        FAIL() << "decoded";
    } catch (const JsonDecodingError &error) {
        // The path starts with the element's index, and the list as a whole throws rather than
        // returning the good rows.
        EXPECT_EQ(error.keyPath(), "[1].id");
        EXPECT_EQ(error.kind(), JsonDecodingErrorKind::missingKey);
    }
    rows.erase(1);
    EXPECT_EQ(decodeJsonList<Sample>(rows, TimestampFormat::backendText).size(), 2);
    // A top level that is not an array throws.
    EXPECT_THROW(decodeJsonList<Sample>(Json::object(), TimestampFormat::backendText), JsonDecodingError);
}

TEST(RawValueTraits, MatchExactlyAndListCasesInOrder)
{
    EXPECT_EQ(fromRawValue<Shade>("light"), Shade::light);
    // Raw values match case-sensitively.
    EXPECT_FALSE(fromRawValue<Shade>("Light"));
    EXPECT_EQ(rawValue(Shade::dark), "dark");
    EXPECT_EQ(allCases<Shade>(), (std::array<Shade, 2>{Shade::light, Shade::dark}));
}

TEST(HashBuilder, TellsPresenceAndOrderApart)
{
    const auto hashOf = [](const std::optional<bool> &flag, const QList<int> &list) {
        return HashBuilder().add(flag).add(list).result();
    };
    EXPECT_EQ(hashOf(false, {1, 2}), hashOf(false, {1, 2}));
    // Nothing hashes differently from false, and list order changes the hash.
    EXPECT_NE(hashOf(false, {1, 2}), hashOf(std::nullopt, {1, 2}));
    EXPECT_NE(hashOf(false, {1, 2}), hashOf(false, {2, 1}));
    EXPECT_NE(HashBuilder().add(Shade::light).result(), HashBuilder().add(Shade::dark).result());
}

} // namespace
