#include "platform/foundation/JsonDocument.h"

#include "platform/foundation/JsonDecodingError.h"
#include "platform/foundation/JsonSimd.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace {

// Parsers of small documents are kept for the next parse on the same thread: most answers and
// every realtime frame are small, and a fresh parser allocates its buffers anew each time.
constexpr size_t keptParserCapacity = 1 << 20;
constexpr size_t keptParserCount = 4;
// One parser grown by a large document (a workspace's rows) is kept for the whole process: the
// page faults on a fresh parser's buffers cost several times the parse itself (25 ms against
// 3 ms for 8 MB of rows). Only one, and none beyond this size (a few times the rows of a large
// workspace), since a parser holds several bytes of buffers per byte of its largest text.
constexpr size_t keptLargeParserCapacity = 16 << 20;

// A parser and the document it parses into, kept together: the document holds most of the
// memory (the tape and the strings), and both grow together.
struct ParserState {
    simdjson::dom::parser parser;
    simdjson::dom::document document;

    size_t capacity() const { return std::min(parser.capacity(), document.capacity()); }

    // Grows with room to spare: texts of about the same size come in turn (the pieces of a large
    // answer, realtime frames), and growing by only what each needs would take fresh memory, and
    // its page faults, again and again. Gives false when that fails; the parse then grows both by
    // what it needs.
    bool makeRoomFor(size_t textSize)
    {
        if (capacity() >= textSize)
            return true;
        const size_t room = std::min(textSize + textSize / 4, parser.max_capacity());
        return parser.allocate(room, parser.max_depth()) == simdjson::SUCCESS
            && document.allocate(room) == simdjson::SUCCESS;
    }
};

using Parser = std::unique_ptr<ParserState>;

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

struct LargeParserSlot {
    std::mutex lock;
    Parser parser;
};

LargeParserSlot &largeParserSlot()
{
    // Never destroyed, so a document freed during exit can still hand its parser back.
    static auto *slot = new LargeParserSlot;
    return *slot;
}

Parser takeParser(size_t textSize)
{
    if (textSize > keptParserCapacity) {
        LargeParserSlot &slot = largeParserSlot();
        const std::lock_guard guard(slot.lock);
        if (slot.parser)
            return std::move(slot.parser);
        return std::make_unique<ParserState>();
    }
    std::vector<Parser> *idle = idleParsers();
    if (idle == nullptr || idle->empty())
        return std::make_unique<ParserState>();
    Parser parser = std::move(idle->back());
    idle->pop_back();
    return parser;
}

void giveBack(Parser parser)
{
    if (!parser)
        return;
    if (parser->capacity() > keptParserCapacity) {
        if (parser->capacity() > keptLargeParserCapacity)
            return;
        LargeParserSlot &slot = largeParserSlot();
        const std::lock_guard guard(slot.lock);
        if (!slot.parser || slot.parser->capacity() < parser->capacity())
            slot.parser = std::move(parser);
        return;
    }
    std::vector<Parser> *idle = idleParsers();
    if (idle != nullptr && idle->size() < keptParserCount)
        idle->push_back(std::move(parser));
}

} // namespace

struct JsonDocument::Parsed {
    explicit Parsed(size_t textSize) : parser(takeParser(textSize)) { }
    Parser parser;
    simdjson::dom::element root;

    ~Parsed() { giveBack(std::move(parser)); }
};

JsonDocument JsonDocument::parse(std::string_view text, size_t readableAfterText)
{
    auto parsed = std::make_unique<Parsed>(text.size());
    // simdjson reads a little past the end of its text: unless the caller's buffer has that room,
    // the text is copied into the parser's own padded buffer. The parsed values never point into
    // the text.
    const bool copy = readableAfterText < simdjson::SIMDJSON_PADDING;
    ParserState &state = *parsed->parser;
    state.makeRoomFor(text.size());
    const auto error =
        state.parser.parse_into_document(state.document, text.data(), text.size(), copy).get(parsed->root);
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
