#pragma once

#include "platform/foundation/Json.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string_view>
#include <utility>

// One value of a parsed JSON document, read-only and cheap to copy. Rows are read from these:
// the document is parsed once by simdjson and every row decoder reads the same way, whether the
// text came from the backend, the realtime feed or the disk cache.
//
// A view made from an nlohmann value writes that value out and parses the text, and keeps the
// resulting document alive for as long as the view (or a copy of it) lives. Any other view is
// valid while the JsonDocument it was taken from lives.
class JsonView {
public:
    enum class Type : std::uint8_t { null, boolean, integer, unsignedInteger, floating, string, array, object };

    // A JSON null that belongs to no document.
    JsonView() = default;
    // Implicit, so callers holding an nlohmann value read it with the same decoders.
    JsonView(const Json &json);
    // Parses `text` into a document that this view and its copies keep alive.
    // Throws JsonDecodingError (malformed) naming what is wrong with the text.
    // `readableAfterText`: how many bytes after the text's end may be read (not their values).
    static JsonView parse(std::string_view text, size_t readableAfterText = 0);

    Type type() const { return type_; }
    bool isNull() const { return type_ == Type::null; }
    bool isObject() const { return type_ == Type::object; }
    bool isArray() const { return type_ == Type::array; }
    bool isString() const { return type_ == Type::string; }
    // The name used in error texts: "null", "boolean", "integer", "floating-point number",
    // "string", "array" or "object".
    std::string_view typeName() const;

    // Each of these requires the matching type().
    bool boolValue() const;
    std::int64_t intValue() const;
    std::uint64_t unsignedValue() const;
    double doubleValue() const;
    std::string_view stringValue() const;

    // A copy as an nlohmann value, for columns whose shape no row fixes.
    Json toJson() const;
    // The value written as compact JSON text.
    std::string dump() const;

    // The raw simdjson element: what a document, an array or an object iterator hands out.
    struct Element {
        const void *document = nullptr;
        std::size_t index = 0;
    };

    class ArrayRange;
    class ObjectRange;
    // Require isArray() and isObject().
    ArrayRange arrayElements() const;
    ObjectRange objectMembers() const;
    std::size_t size() const;

    const Element &element() const { return element_; }
    static JsonView fromElement(Element element);

private:
    JsonView(Element element, Type type) : element_(element), type_(type) { }
    Json objectToJson() const;

    Element element_;
    Type type_ = Type::null;
    // Set only on a view that parsed a text of its own: the document it owns.
    std::shared_ptr<const void> owner_;
};

// Iterates the elements of an array in order.
class JsonView::ArrayRange {
public:
    class Iterator {
    public:
        using value_type = JsonView;
        using difference_type = std::ptrdiff_t;
        JsonView operator*() const;
        Iterator &operator++();
        bool operator==(const Iterator &other) const { return at_.index == other.at_.index; }

    private:
        friend class ArrayRange;
        explicit Iterator(Element at) : at_(at) { }
        Element at_;
    };

    Iterator begin() const { return Iterator(begin_); }
    Iterator end() const { return Iterator(end_); }

private:
    friend class JsonView;
    ArrayRange(Element begin, Element end) : begin_(begin), end_(end) { }
    Element begin_;
    Element end_;
};

// Iterates the members of an object in document order, keys unescaped.
class JsonView::ObjectRange {
public:
    class Iterator {
    public:
        using value_type = std::pair<std::string_view, JsonView>;
        using difference_type = std::ptrdiff_t;
        std::pair<std::string_view, JsonView> operator*() const;
        std::string_view key() const;
        JsonView value() const;
        Iterator &operator++();
        bool operator==(const Iterator &other) const { return at_.index == other.at_.index; }

    private:
        friend class ObjectRange;
        friend class JsonObjectReader;
        explicit Iterator(Element at) : at_(at) { }
        Element at_;
    };

    Iterator begin() const { return Iterator(begin_); }
    Iterator end() const { return Iterator(end_); }

private:
    friend class JsonView;
    ObjectRange(Element begin, Element end) : begin_(begin), end_(end) { }
    Element begin_;
    Element end_;
};
