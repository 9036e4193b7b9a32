#pragma once

#include "platform/foundation/JsonView.h"

#include <memory>
#include <string_view>

// A parsed JSON text (simdjson's DOM): the owner of the values that JsonViews read. Parsing
// checks the whole text first (syntax, UTF-8, nesting at most 1024 deep), so a decoder only ever
// meets well-formed values. Move-only; views taken from it are valid while it lives.
class JsonDocument {
public:
    // Throws JsonDecodingError (malformed) naming what is wrong with the text.
    // `readableAfterText`: how many bytes after the text's end may be read (not their values).
    static JsonDocument parse(std::string_view text, size_t readableAfterText = 0);

    JsonDocument(JsonDocument &&) noexcept;
    JsonDocument &operator=(JsonDocument &&) noexcept;
    ~JsonDocument();

    JsonView root() const;

private:
    struct Parsed;
    explicit JsonDocument(std::unique_ptr<Parsed> parsed);

    std::unique_ptr<Parsed> parsed_;
};
