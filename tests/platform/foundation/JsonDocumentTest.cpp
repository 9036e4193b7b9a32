#include "platform/foundation/JsonDocument.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

// An array of `count` strings, each naming `tag` and its index: a few MB for a few ten thousands.
std::string largeText(const std::string &tag, int count)
{
    std::string text = "[";
    for (int i = 0; i < count; ++i)
        text += (i ? ",\"" : "\"") + tag + "-" + std::to_string(i) + std::string(40, 'x') + "\"";
    return text + "]";
}

// Every element still reads as written: no other document's parse has touched this one.
void expectIntact(const JsonDocument &document, const std::string &tag, int count)
{
    int index = 0;
    for (const JsonView element : document.root().arrayElements()) {
        ASSERT_EQ(element.stringValue(), tag + "-" + std::to_string(index) + std::string(40, 'x'));
        ++index;
    }
    EXPECT_EQ(index, count);
}

} // namespace

// Parsers of large documents are kept for reuse across threads: one must never serve two
// living documents, and a document must never see another's parse.
TEST(JsonDocument, LargeDocumentsParsedInTurnAndTogetherKeepTheirOwnValues)
{
    constexpr int count = 40000;
    std::optional<JsonDocument> first = JsonDocument::parse(largeText("first", count));
    const JsonDocument second = JsonDocument::parse(largeText("second", count));
    expectIntact(*first, "first", count);
    first.reset();

    // Parsed on other threads while `second` lives, some of them after the kept parser is back.
    std::vector<std::thread> threads;
    for (int run = 0; run < 6; ++run) {
        threads.emplace_back([run] {
            const std::string tag = "run" + std::to_string(run);
            const JsonDocument document = JsonDocument::parse(largeText(tag, count / 2 + run * 1000));
            expectIntact(document, tag, count / 2 + run * 1000);
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    expectIntact(second, "second", count);
    const JsonDocument larger = JsonDocument::parse(largeText("larger", count * 2));
    expectIntact(larger, "larger", count * 2);
}
