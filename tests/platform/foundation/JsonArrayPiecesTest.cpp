#include "platform/foundation/JsonArrayPieces.h"

#include "platform/foundation/JsonDecodingError.h"
#include "platform/foundation/JsonDocument.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// Rows written as the backend writes them: one a line, the comma before the line break.
std::string rowsOneALine(int count, const std::string &between = ", \n ")
{
    std::string text = "[";
    for (int i = 0; i < count; ++i)
        text += (i ? between : "") + R"({"id":)" + std::to_string(i) + R"(,"title":"row \"quoted\",\n)" + "\"}";
    return text + "]";
}

// The elements of the text parsed whole, each written out, or nothing when it does not parse.
std::optional<std::vector<std::string>> wholeElements(const std::string &text)
{
    try {
        const JsonDocument document = JsonDocument::parse(text);
        if (!document.root().isArray())
            return std::nullopt;
        std::vector<std::string> elements;
        for (const JsonView element : document.root().arrayElements())
            elements.push_back(element.dump());
        return elements;
    } catch (const JsonDecodingError &) {
        return std::nullopt;
    }
}

// The elements of every piece in order, or nothing when a piece does not parse to a non-empty
// array (the caller would then parse the text whole).
std::optional<std::vector<std::string>> pieceElements(const JsonArrayPieces &pieces)
{
    std::vector<std::string> elements;
    for (size_t i = 0; i < pieces.count(); ++i) {
        const auto piece = wholeElements(std::string(pieces.piece(i)));
        if (!piece || piece->empty())
            return std::nullopt;
        elements.insert(elements.end(), piece->begin(), piece->end());
    }
    return elements;
}

struct PiecesCase {
    const char *name;
    std::string text;
    // Whether the text cuts into pieces that all parse.
    bool cuts;
};

class JsonArrayPiecesCases : public ::testing::TestWithParam<PiecesCase> { };

} // namespace

// Pieces that all parse hold exactly the elements of the whole text; any text that is not a
// valid array (or is cut inside a nested value) leaves a piece that does not, so the caller
// parses it whole and meets the same answer as without cutting. The text comes back unchanged.
TEST_P(JsonArrayPiecesCases, AgreeWithParsingTheWholeText)
{
    const PiecesCase &c = GetParam();
    for (const size_t count : {2u, 3u, 7u, 50u}) {
        std::string text = c.text;
        std::optional<std::vector<std::string>> elements;
        {
            const JsonArrayPieces pieces(text.data(), text.size(), 0, count);
            if (pieces.count() > 1)
                elements = pieceElements(pieces);
        }
        EXPECT_EQ(text, c.text) << "not restored";
        EXPECT_EQ(elements.has_value(), c.cuts) << count << " pieces";
        if (elements) {
            EXPECT_EQ(*elements, wholeElements(c.text));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JsonArrayPiecesCases,
    ::testing::Values(PiecesCase{"rowsOneALine", rowsOneALine(40), true},
                      PiecesCase{"crlfAndTabs", rowsOneALine(40, ",\t\r\n\t"), true},
                      PiecesCase{"blankAroundTheArray", " \n" + rowsOneALine(20) + "\n ", true},
                      PiecesCase{"compact", rowsOneALine(40, ","), false},
                      PiecesCase{"lineBreaksOnlyInsideRows", "[{\"a\":1,\n\"b\":[2,\n3]},{\"a\":4,\n\"b\":[]}]", false},
                      PiecesCase{"notAnArray", "{\"a\":1,\n\"b\":2,\n\"c\":3}", false},
                      PiecesCase{"doubleComma", "[1,\n,\n2,\n3]", false},
                      PiecesCase{"trailingComma", "[1,\n2,\n3,\n]", false},
                      PiecesCase{"leadingComma", "[,\n1,\n2]", false},
                      PiecesCase{"lineBreakInsideAString", "[\"a,\nb\",\n\"c\",\n\"d\"]", false},
                      PiecesCase{"unclosed", "[1,\n2,\n3", false}, PiecesCase{"trailingText", "[1,\n2,\n3] 4", false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(JsonArrayPieces, ReadableBytesRunToTheEndOfTheBuffer)
{
    std::string text = rowsOneALine(10);
    const JsonArrayPieces pieces(text.data(), text.size(), 64, 4);
    ASSERT_GT(pieces.count(), 1u);
    for (size_t i = 0; i < pieces.count(); ++i) {
        const std::string_view piece = pieces.piece(i);
        EXPECT_EQ(piece.data() + piece.size() + pieces.readableAfter(i), text.data() + text.size() + 64);
    }
}
