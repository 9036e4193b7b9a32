#pragma once

#include "platform/foundation/JsonValue.h"

#include <optional>
#include <string_view>

// Writes the fields of one row as a JSON object in the order they are written:
//   JsonObjectWriter w(format);
//   w.required("id", id).optional("due_date", dueDate);
//   return std::move(w).finish();
// Optional fields are written only when present, never as null. Each key is written once.
class JsonObjectWriter {
public:
    explicit JsonObjectWriter(TimestampFormat format, size_t expectedKeyCount = 0);

    TimestampFormat format() const { return format_; }

    template <typename T>
    JsonObjectWriter &required(std::string_view key, const T &value)
    {
        append(key, JsonValue<T>::encode(value, format_));
        return *this;
    }

    template <typename T>
    JsonObjectWriter &optional(std::string_view key, const std::optional<T> &value)
    {
        if (value)
            append(key, JsonValue<T>::encode(*value, format_));
        return *this;
    }

    Json finish() &&;

private:
    void append(std::string_view key, Json &&value);

    Json json_;
    TimestampFormat format_;
};
