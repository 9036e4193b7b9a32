#include "platform/foundation/JsonDocument.h"

#include "platform/foundation/JsonDecodingError.h"
#include "platform/foundation/JsonSimd.h"

#include <vector>

namespace {

// Parsers of small documents are kept for the next parse on the same thread: most answers and
// every realtime frame are small, and a fresh parser allocates its buffers anew each time.
// Parsers grown by a large document are freed with it, so no thread holds on to that memory.
constexpr size_t keptParserCapacity = 1 << 20;
constexpr size_t keptParserCount = 4;

using Parser = std::unique_ptr<simdjson::dom::parser>;

// Set once the thread's idle parsers are gone, so a document that outlives them (a static one
// at exit) frees its parser instead. Trivially destructible, so it stays readable to the end.
thread_local bool idleParsersGone = false;

struct IdleParsers {
    std::vector<Parser> parsers;
    ~IdleParsers() { idleParsersGone = true; }
};

std::vector<Parser> *idleParsers()
{
    thread_local IdleParsers idle;
    return idleParsersGone ? nullptr : &idle.parsers;
}

Parser takeParser()
{
    std::vector<Parser> *idle = idleParsers();
    if (idle == nullptr || idle->empty())
        return std::make_unique<simdjson::dom::parser>();
    Parser parser = std::move(idle->back());
    idle->pop_back();
    return parser;
}

void giveBack(Parser parser)
{
    std::vector<Parser> *idle = idleParsers();
    if (idle != nullptr && parser && parser->capacity() <= keptParserCapacity && idle->size() < keptParserCount)
        idle->push_back(std::move(parser));
}

} // namespace

struct JsonDocument::Parsed {
    Parser parser = takeParser();
    simdjson::dom::element root;

    ~Parsed() { giveBack(std::move(parser)); }
};

JsonDocument JsonDocument::parse(std::string_view text)
{
    auto parsed = std::make_unique<Parsed>();
    // Copied into the parser's own padded buffer: simdjson reads a little past the end.
    const auto error = parsed->parser->parse(text.data(), text.size(), true).get(parsed->root);
    if (error != simdjson::SUCCESS)
        throw JsonDecodingError(JsonDecodingErrorKind::malformed, {}, simdjson::error_message(error));
    return JsonDocument(std::move(parsed));
}

JsonDocument::JsonDocument(std::unique_ptr<Parsed> parsed) : parsed_(std::move(parsed))
{
}

JsonDocument::JsonDocument(JsonDocument &&) noexcept = default;
JsonDocument &JsonDocument::operator=(JsonDocument &&) noexcept = default;
JsonDocument::~JsonDocument() = default;

JsonView JsonDocument::root() const
{
    return jsonsimd::view(parsed_->root);
}
