#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

enum class JsonDecodingErrorKind {
    missingKey,   // a required key is not there
    nullValue,    // a required key holds null
    wrongType,    // a value of another JSON type than the field's
    badUuid,      // a text that is not a UUID
    badEnumValue, // a text outside an enumeration's raw values
    badTimestamp, // a timestamp the coder in use cannot read
    badValue,     // a value of the right type that the field cannot hold (e.g. out of range)
    malformed,    // text that is not JSON (syntax, UTF-8, nesting too deep)
};

// A row that cannot be decoded. The key path names where: "created_at", "assignee_ids[2]",
// "check_in_updates[0].message"; empty when the value itself (not one of its keys) is wrong.
class JsonDecodingError : public std::runtime_error {
public:
    JsonDecodingError(JsonDecodingErrorKind kind, std::string keyPath, std::string detail);

    JsonDecodingErrorKind kind() const { return kind_; }
    const std::string &keyPath() const { return keyPath_; }
    const std::string &detail() const { return detail_; }

    // The same error seen from the object that holds the failed value under `key`.
    JsonDecodingError insideKey(std::string_view key) const;
    // The same error seen from the array that holds the failed value at `index`.
    JsonDecodingError insideIndex(size_t index) const;

    static std::string_view kindName(JsonDecodingErrorKind kind);

private:
    JsonDecodingErrorKind kind_;
    std::string keyPath_;
    std::string detail_;
};
