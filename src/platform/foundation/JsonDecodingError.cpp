/*
 * Builds decoding errors whose message joins the key path, the kind text and the detail. It
 * extends the key path outward, one enclosing object or array at a time.
 */
#include "platform/foundation/JsonDecodingError.h"

namespace {

std::string describe(JsonDecodingErrorKind kind, const std::string &keyPath, const std::string &detail)
{
    // Gives, for example: key "created_at": unreadable timestamp, followed by the detail.
    std::string text;
    if (!keyPath.empty())
        text.append("key \"").append(keyPath).append("\": ");
    text.append(JsonDecodingError::kindName(kind));
    if (!detail.empty())
        text.append(": ").append(detail);
    return text;
}

} // namespace

// The base is built before the members, so describe reads keyPath and detail before they are
// moved.
JsonDecodingError::JsonDecodingError(JsonDecodingErrorKind kind, std::string keyPath, std::string detail)
    : std::runtime_error(describe(kind, keyPath, detail)), kind_(kind), keyPath_(std::move(keyPath)),
      detail_(std::move(detail))
{
}

JsonDecodingError JsonDecodingError::insideKey(std::string_view key) const
{
    std::string path(key);
    // A dot joins a key to an inner key but not to an inner index: insideIndex(0) on "message"
    // gives "[0].message", then insideKey("check_in_updates") gives "check_in_updates[0].message".
    if (!keyPath_.empty()) {
        if (keyPath_.front() != '[')
            path.push_back('.');
        path.append(keyPath_);
    }
    return JsonDecodingError(kind_, std::move(path), detail_);
}

JsonDecodingError JsonDecodingError::insideIndex(size_t index) const
{
    std::string path = "[" + std::to_string(index) + "]";
    if (!keyPath_.empty()) {
        if (keyPath_.front() != '[')
            path.push_back('.');
        path.append(keyPath_);
    }
    return JsonDecodingError(kind_, std::move(path), detail_);
}

std::string_view JsonDecodingError::kindName(JsonDecodingErrorKind kind)
{
    switch (kind) {
    case JsonDecodingErrorKind::missingKey:
        return "required key is missing";
    case JsonDecodingErrorKind::nullValue:
        return "required value is null";
    case JsonDecodingErrorKind::wrongType:
        return "wrong JSON type";
    case JsonDecodingErrorKind::badUuid:
        return "not a UUID";
    case JsonDecodingErrorKind::badEnumValue:
        return "not a known value";
    case JsonDecodingErrorKind::badTimestamp:
        return "unreadable timestamp";
    case JsonDecodingErrorKind::badValue:
        return "value out of range";
    case JsonDecodingErrorKind::malformed:
        return "not valid JSON";
    }
    // Reached only for a value outside the named kinds.
    return "decoding failed";
}
