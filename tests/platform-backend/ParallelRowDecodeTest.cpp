#include "platform/backend/ParallelRowDecode.h"

#include "platform/backend/ParallelListDecode.h"
#include "platform/foundation/JsonDecodingError.h"
#include "platform/foundation/JsonDocument.h"
#include "platform/foundation/JsonObjectReader.h"

#include <gtest/gtest.h>

#include <QSemaphore>
#include <QThreadPool>

#include <functional>
#include <optional>
#include <random>
#include <set>
#include <stdexcept>
#include <string>

using namespace zelvor::backend;

namespace {

// An array of `count` rows, each the number of its index.
JsonView numbers(int count)
{
    std::string text = "[";
    for (int i = 0; i < count; ++i)
        text += (i ? "," : "") + std::to_string(i);
    return JsonView::parse(text + "]");
}

// Decodes a row to its number and rejects the rows listed, naming their index.
auto rejecting(std::set<std::int64_t> bad)
{
    return [bad = std::move(bad)](const JsonView &row) {
        const std::int64_t value = row.intValue();
        if (bad.contains(value))
            throw std::runtime_error("row " + std::to_string(value));
        return value;
    };
}

QThreadPool &pool()
{
    static QThreadPool instance;
    instance.setMaxThreadCount(4);
    return instance;
}

struct DecodeCase {
    const char *name;
    int rows;
    size_t slices;
    std::set<std::int64_t> bad;
    // The error expected, or empty when every row decodes.
    std::string error;
};

class ParallelRowDecode : public ::testing::TestWithParam<DecodeCase> { };

} // namespace

// Whatever the slicing and wherever the bad rows fall, the outcome is that of a loop in order:
// every row in order, or the error of the bad row with the lowest index.
TEST_P(ParallelRowDecode, EndsAsDecodingInOrderWould)
{
    const DecodeCase &c = GetParam();
    for (int attempt = 0; attempt < 20; ++attempt) {
        try {
            const auto rows = decodeRowsInParallel(numbers(c.rows), rejecting(c.bad), c.slices, &pool());
            ASSERT_TRUE(c.error.empty()) << "accepted a list with a bad row";
            ASSERT_EQ(rows.size(), static_cast<size_t>(c.rows));
            for (size_t i = 0; i < rows.size(); ++i)
                ASSERT_EQ(rows[i], static_cast<std::int64_t>(i));
        } catch (const std::runtime_error &error) {
            ASSERT_EQ(error.what(), c.error);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ParallelRowDecode,
    ::testing::Values(DecodeCase{"empty", 0, 4, {}, ""}, DecodeCase{"oneSlice", 100, 1, {}, ""},
                      DecodeCase{"moreSlicesThanRows", 3, 8, {}, ""}, DecodeCase{"unevenSlices", 1001, 7, {}, ""},
                      DecodeCase{"firstRowBad", 1000, 4, {0}, "row 0"},
                      DecodeCase{"lastRowBad", 1000, 4, {999}, "row 999"},
                      DecodeCase{"badRowsInEverySlice", 1000, 4, {999, 760, 510, 260, 10}, "row 10"},
                      DecodeCase{"laterSlicesFailFirst", 1000, 4, {249, 250, 500, 750}, "row 249"},
                      DecodeCase{"lastRowOfASlice", 1000, 4, {499, 998}, "row 499"},
                      DecodeCase{"firstRowOfASlice", 1000, 4, {750, 999}, "row 750"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ParallelRowDecodeSlices, CoverEveryElementOnceInOrder)
{
    for (const size_t slices : {1u, 2u, 3u, 8u, 200u}) {
        const auto parts = sliceJsonArray(numbers(101), slices);
        std::int64_t expected = 0;
        for (const JsonArraySlice &part : parts) {
            size_t count = 0;
            for (auto it = part.begin; !(it == part.end); ++it, ++count)
                EXPECT_EQ((*it).intValue(), expected++);
            EXPECT_EQ(count, part.count);
        }
        EXPECT_EQ(expected, 101) << slices << " slices";
        EXPECT_EQ(parts.size(), std::min<size_t>(slices, 101));
    }
    EXPECT_TRUE(sliceJsonArray(numbers(0), 4).empty());
}

// The caller decodes every slice itself when no thread of the pool is free, as when every one
// of them is itself waiting on a decode.
TEST(ParallelRowDecodeSlices, EndWhenEveryPoolThreadIsBusy)
{
    QThreadPool busy;
    busy.setMaxThreadCount(1);
    QSemaphore release;
    busy.start([&release] { release.acquire(); });
    const auto rows = decodeRowsInParallel(numbers(1000), rejecting({}), 4, &busy);
    release.release();
    busy.waitForDone();
    EXPECT_EQ(rows.size(), 1000u);
    EXPECT_EQ(rows.back(), 999);
}

namespace {

// The smallest row type: one required number, which must not be negative.
struct NumberRow {
    qint64 n = 0;

    static NumberRow fromJson(const JsonView &json, TimestampFormat format)
    {
        const NumberRow row{JsonObjectReader(json, format).required<qint64>("n")};
        if (row.n < 0)
            throw JsonDecodingError(JsonDecodingErrorKind::badValue, "n", "negative");
        return row;
    }
    Json toJson(TimestampFormat) const { return Json{{"n", n}}; }
    friend bool operator==(const NumberRow &, const NumberRow &) = default;
};

// `count` rows numbered from 0, with the rows listed in `bad` written as -1, or without their
// key when `missing`.
JsonView numberRows(int count, const std::set<int> &bad = {}, bool missing = false)
{
    std::string text = "[";
    for (int i = 0; i < count; ++i) {
        text += i ? "," : "";
        if (!bad.contains(i))
            text += R"({"n":)" + std::to_string(i) + "}";
        else
            text += missing ? "{}" : R"({"n":-1})";
    }
    return JsonView::parse(text + "]");
}

// The list's rows, or where it failed and why.
std::string outcome(const std::function<QList<NumberRow>()> &decode)
{
    try {
        const QList<NumberRow> rows = decode();
        for (qsizetype i = 0; i < rows.size(); ++i) {
            if (rows[i].n != i)
                return "row " + std::to_string(i) + " out of place";
        }
        return std::to_string(rows.size()) + " rows";
    } catch (const JsonDecodingError &error) {
        return "at " + error.keyPath() + ": " + error.what();
    }
}

} // namespace

// A list decoded on several threads ends as the list's own decoding: the same rows, or the same
// error naming the first bad row, for short lists that stay on one thread too.
TEST(ParallelRowDecodeList, EndsAsTheListsOwnDecodingWould)
{
    const struct {
        int rows;
        std::set<int> bad;
        bool missing;
        std::string expected;
    } cases[] = {
        {5000, {}, false, "5000 rows"}, {10, {}, false, "10 rows"},
        {0, {}, false, "0 rows"},       {5000, {4999, 3100}, false, "at [3100].n"},
        {5000, {0}, true, "at [0].n"},  {10, {7}, false, "at [7].n"},
    };
    for (const auto &c : cases) {
        const JsonView list = numberRows(c.rows, c.bad, c.missing);
        const auto inOrder = [&] { return JsonValue<QList<NumberRow>>::decode(list, TimestampFormat::cacheSeconds); };
        const auto parallel = [&] {
            return decodeJsonListInParallel<NumberRow>(list, TimestampFormat::cacheSeconds, &pool());
        };
        const std::string expected = outcome(inOrder);
        EXPECT_EQ(expected.substr(0, c.expected.size()), c.expected);
        EXPECT_EQ(outcome(parallel), expected) << c.rows << " rows";
    }
    const auto notAList = [] { return decodeJsonListInParallel<NumberRow>(JsonView::parse("{}"), {}, &pool()); };
    EXPECT_EQ(outcome(notAList).substr(0, 5), "at : ");
}

namespace {

// The text of an array of `count` rows, each the number of its index, one a line.
std::string numbersOneALine(int count)
{
    std::string text = "[";
    for (int i = 0; i < count; ++i)
        text += (i ? ", \n " : "") + std::to_string(i);
    return text + "]";
}

// Decodes the text in pieces: the rows, the error text of the row that failed, or "whole" when
// the text must be parsed whole.
std::string decodeInPieces(std::string text, const std::set<std::int64_t> &bad, size_t pieces = 8)
{
    const std::string original = text;
    std::string outcome;
    try {
        const auto rows = decodeArrayTextInParallel(text.data(), text.size(), 0, rejecting(bad), pieces, &pool());
        if (!rows) {
            outcome = "whole";
        } else {
            for (size_t i = 0; i < rows->size(); ++i) {
                if ((*rows)[i] != static_cast<std::int64_t>(i))
                    return "row " + std::to_string(i) + " out of place";
            }
            outcome = std::to_string(rows->size()) + " rows";
        }
    } catch (const std::runtime_error &error) {
        outcome = error.what();
    }
    EXPECT_EQ(text, original) << "not restored";
    return outcome;
}

} // namespace

// Parsed and decoded a piece on each thread, the text ends as parsing it whole and decoding its
// rows in order would; where it might not (not valid JSON, no line to cut at), the caller is
// told to parse it whole, even when a row before the fault would fail to decode.
TEST(ParallelRowDecodeText, EndsAsParsingWholeAndDecodingInOrderWould)
{
    EXPECT_EQ(decodeInPieces(numbersOneALine(1000), {}), "1000 rows");
    EXPECT_EQ(decodeInPieces(numbersOneALine(1000), {}, 1), "whole");
    EXPECT_EQ(decodeInPieces(numbersOneALine(1000), {999, 500, 3}), "row 3");
    EXPECT_EQ(decodeInPieces(numbersOneALine(1000), {998, 999}), "row 998");
    EXPECT_EQ(decodeInPieces("[0,1,2,3,4,5,6,7,8,9]", {}), "whole");
    EXPECT_EQ(decodeInPieces(numbersOneALine(1000) + ",", {}), "whole");
    EXPECT_EQ(decodeInPieces(numbersOneALine(1000) + ",", {0}), "whole");
    std::string brokenInTheMiddle = numbersOneALine(1000);
    brokenInTheMiddle.replace(brokenInTheMiddle.find(" 600,"), 5, " 600,,");
    EXPECT_EQ(decodeInPieces(brokenInTheMiddle, {1}), "whole");
}

namespace {

// Each row written out; a row that is not an object fails, naming itself.
std::string rowText(const JsonView &row)
{
    if (!row.isObject())
        throw std::runtime_error("not a row: " + row.dump());
    return row.dump();
}

// The outcome of parsing the text whole and decoding its rows in order: "malformed", the error,
// or every row.
std::string decodedWhole(const std::string &text)
{
    std::optional<JsonDocument> document;
    try {
        document.emplace(JsonDocument::parse(text));
    } catch (const JsonDecodingError &) {
        return "malformed";
    }
    if (!document->root().isArray())
        return "malformed";
    std::string rows;
    try {
        for (const JsonView row : document->root().arrayElements())
            rows += rowText(row) + "\n";
    } catch (const std::runtime_error &error) {
        return error.what();
    }
    return rows;
}

} // namespace

// Damaged answers (bytes dropped, swapped or added where they change the structure, the text
// cut short) decoded in pieces either end as decoding the whole text would, or leave the text to
// be parsed whole: never rows or a row's error where the whole text is not valid JSON.
TEST(ParallelRowDecodeText, DamagedTextsEndAsDecodingTheWholeTextWould)
{
    std::string rows = "[";
    for (int i = 0; i < 300; ++i)
        rows +=
            std::string(i ? ", \n " : "") + R"({"id":)" + std::to_string(i) + R"(,"tags":["a","b"],"note":"x,\ny"})";
    rows += "]\n";
    const std::string structural = ",[]{}\":\n\\ 1";
    std::mt19937 random(22);
    int cutInPieces = 0;
    for (int mutation = 0; mutation < 400; ++mutation) {
        std::string text = rows;
        const size_t at = random() % text.size();
        const char c = structural[random() % structural.size()];
        switch (mutation % 4) {
        case 0:
            text.erase(at, 1);
            break;
        case 1:
            text[at] = c;
            break;
        case 2:
            text.insert(at, 1, c);
            break;
        default:
            text.resize(at);
            break;
        }
        const std::string whole = decodedWhole(text);
        std::string pieces = "whole";
        try {
            if (const auto decoded = decodeArrayTextInParallel(text.data(), text.size(), 0, &rowText, 8, &pool())) {
                pieces.clear();
                for (const std::string &row : *decoded)
                    pieces += row + "\n";
            }
        } catch (const std::runtime_error &error) {
            pieces = error.what();
        }
        if (pieces != "whole") {
            ++cutInPieces;
            ASSERT_EQ(pieces, whole) << "mutation " << mutation;
        }
    }
    // Damage that leaves valid JSON (a blank or a digit added) is still decoded in pieces.
    EXPECT_GT(cutInPieces, 20);
}
