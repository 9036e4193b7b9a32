#pragma once

#include "platform/foundation/JsonValue.h"

#include <optional>
#include <string_view>

// Reads the fields of one row from a JSON object, strictly:
//   JsonObjectReader r(json, format);
//   item.id = r.required<QUuid>("id");
//   item.dueDate = r.optional<Timestamp>("due_date");
// A key matches only exactly. A required key must be present and non-null; an optional key
// that is absent or null gives nothing; a value of the wrong type, a bad UUID, an enumeration
// text outside its raw values or an unreadable timestamp throws a JsonDecodingError naming
// the key. Keys the row does not read are ignored; of a key given more than once (which the
// backend never sends) the first found is read. The reader refers to the document `json` is
// part of, which must outlive it (a view made from an nlohmann value keeps its own alive).
class JsonObjectReader {
public:
    // Throws JsonDecodingError (wrongType) when `json` is not an object.
    JsonObjectReader(const JsonView &json, TimestampFormat format);

    TimestampFormat format() const { return format_; }

    // The value under `key`, null included, or nothing when the key is not there.
    std::optional<JsonView> find(std::string_view key) const;

    template <typename T>
    T required(std::string_view key) const
    {
        return decodeAt<T>(requiredValue(key), key);
    }

    template <typename T>
    std::optional<T> optional(std::string_view key) const
    {
        const std::optional<JsonView> value = find(key);
        if (!value || value->isNull())
            return std::nullopt;
        return decodeAt<T>(*value, key);
    }

private:
    JsonView requiredValue(std::string_view key) const;

    template <typename T>
    T decodeAt(const JsonView &value, std::string_view key) const
    {
        try {
            return JsonValue<T>::decode(value, format_);
        } catch (const JsonDecodingError &error) {
            throw error.insideKey(key);
        }
    }

    JsonView object_;
    JsonView::ObjectRange members_;
    TimestampFormat format_;
    // Where the last key was found: rows usually list their keys in the order they are read.
    mutable JsonView::ObjectRange::Iterator next_;
};
