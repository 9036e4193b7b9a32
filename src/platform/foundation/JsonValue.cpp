/*
 * Implements the decoders and encoders declared for each field type, and the two shared throwers.
 * Each decoder checks the view's type before reading from it, since the JsonView accessors require
 * a matching type. It throws JsonDecodingError with an empty key; the object reader, list and map
 * decoders add the key or index as the error passes through them. The TimestampFormat matters only
 * to Timestamp: cacheSeconds reads and writes a JSON number of seconds, while every other format
 * uses text.
 */
#include "platform/foundation/JsonValue.h"

#include "platform/foundation/TimestampText.h"
#include "platform/foundation/UuidText.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace {

// Keeps error texts short when a long value arrives where a small one was expected.
std::string quoted(std::string_view text)
{
    // A 100-character text keeps its first 80 characters, then "...", all inside double quotes.
    constexpr size_t limit = 80;
    std::string result = "\"";
    result.append(text.substr(0, limit));
    if (text.size() > limit)
        result.append("...");
    result.append("\"");
    return result;
}

std::string_view requireString(const JsonView &value)
{
    if (!value.isString())
        jsonvalue_detail::throwWrongType(value, "string");
    return value.stringValue();
}

template <typename Int>
Int decodeInteger(const JsonView &value)
{
    // The unsigned case is checked first. Its value is compared as uint64 against Int's maximum,
    // so no signed conversion can wrap. For int, 3000000000 exceeds 2147483647 and throws badValue
    // with detail "3000000000".
    if (value.type() == JsonView::Type::unsignedInteger) {
        const std::uint64_t unsignedValue = value.unsignedValue();
        if (unsignedValue > static_cast<std::uint64_t>(std::numeric_limits<Int>::max()))
            throw JsonDecodingError(JsonDecodingErrorKind::badValue, {}, std::to_string(unsignedValue));
        return static_cast<Int>(unsignedValue);
    }
    if (value.type() != JsonView::Type::integer)
        jsonvalue_detail::throwWrongType(value, "integer");
    // For qint64 this range check always passes; it only bites for narrower types such as int.
    const std::int64_t signedValue = value.intValue();
    if (signedValue < std::numeric_limits<Int>::min() || signedValue > std::numeric_limits<Int>::max())
        throw JsonDecodingError(JsonDecodingErrorKind::badValue, {}, std::to_string(signedValue));
    return static_cast<Int>(signedValue);
}

// Any JSON number as a double; integers beyond 2^53 round as nlohmann's conversion does.
std::optional<double> numberValue(const JsonView &value)
{
    // Any type that is not a number gives nothing, and callers report it as a wrong type.
    switch (value.type()) {
    case JsonView::Type::floating:
        return value.doubleValue();
    case JsonView::Type::integer:
        return static_cast<double>(value.intValue());
    case JsonView::Type::unsignedInteger:
        return static_cast<double>(value.unsignedValue());
    default:
        return std::nullopt;
    }
}

Timestamp decodeTimestampText(const JsonView &value, TimestampFormat format)
{
    const std::string_view text = requireString(value);
    // Realtime errors carry the whole text after "Invalid date format: ". Backend errors carry the
    // text quoted and cut to 80 characters.
    if (format == TimestampFormat::realtime) {
        if (auto parsed = TimestampText::parseRealtime(text))
            return *parsed;
        std::string detail = "Invalid date format: ";
        detail.append(text);
        throw JsonDecodingError(JsonDecodingErrorKind::badTimestamp, {}, std::move(detail));
    }
    if (auto parsed = TimestampText::parseBackend(text))
        return *parsed;
    throw JsonDecodingError(JsonDecodingErrorKind::badTimestamp, {}, quoted(text));
}

Timestamp decodeTimestampSeconds(const JsonView &value)
{
    // An integral number is accepted too; 1700000000 reads as 1700000000.0 seconds.
    const std::optional<double> seconds = numberValue(value);
    if (!seconds)
        jsonvalue_detail::throwWrongType(value, "number");
    // fromSecondsDouble may refuse a number, so the error detail shows that number written as JSON
    // text.
    if (auto parsed = Timestamp::fromSecondsDouble(*seconds))
        return *parsed;
    throw JsonDecodingError(JsonDecodingErrorKind::badTimestamp, {}, value.dump());
}

} // namespace

namespace jsonvalue_detail {

void throwWrongType(const JsonView &value, std::string_view expected)
{
    // Gives, for example, "expected string, found null" when a null reaches a string decoder.
    std::string detail = "expected ";
    detail.append(expected).append(", found ").append(value.typeName());
    throw JsonDecodingError(JsonDecodingErrorKind::wrongType, {}, std::move(detail));
}

void throwBadEnumValue(std::string_view text, std::string_view enumName)
{
    std::string detail = quoted(text);
    detail.append(" is not a ").append(enumName);
    throw JsonDecodingError(JsonDecodingErrorKind::badEnumValue, {}, std::move(detail));
}

} // namespace jsonvalue_detail

QString JsonValue<QString>::decode(const JsonView &value, TimestampFormat)
{
    // The text points into the parsed document; fromUtf8 builds a QString of its own.
    const std::string_view text = requireString(value);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

Json JsonValue<QString>::encode(const QString &value, TimestampFormat)
{
    // toStdString writes the QString as UTF-8 bytes.
    return Json(value.toStdString());
}

bool JsonValue<bool>::decode(const JsonView &value, TimestampFormat)
{
    if (value.type() != JsonView::Type::boolean)
        jsonvalue_detail::throwWrongType(value, "boolean");
    return value.boolValue();
}

Json JsonValue<bool>::encode(bool value, TimestampFormat)
{
    return Json(value);
}

double JsonValue<double>::decode(const JsonView &value, TimestampFormat)
{
    // An integral JSON number is read as a double, so 3 gives 3.0.
    const std::optional<double> number = numberValue(value);
    if (!number)
        jsonvalue_detail::throwWrongType(value, "number");
    return *number;
}

Json JsonValue<double>::encode(double value, TimestampFormat)
{
    return Json(value);
}

int JsonValue<int>::decode(const JsonView &value, TimestampFormat)
{
    return decodeInteger<int>(value);
}

Json JsonValue<int>::encode(int value, TimestampFormat)
{
    return Json(value);
}

qint64 JsonValue<qint64>::decode(const JsonView &value, TimestampFormat)
{
    return decodeInteger<qint64>(value);
}

Json JsonValue<qint64>::encode(qint64 value, TimestampFormat)
{
    // The explicit cast makes the Json store a signed integer whatever qint64 is defined as.
    return Json(static_cast<Json::number_integer_t>(value));
}

QUuid JsonValue<QUuid>::decode(const JsonView &value, TimestampFormat)
{
    const std::string_view text = requireString(value);
    // Anything UuidText::parse rejects, such as a wrong length or stray characters, gives badUuid.
    if (auto parsed = UuidText::parse(text))
        return *parsed;
    throw JsonDecodingError(JsonDecodingErrorKind::badUuid, {}, quoted(text));
}

Json JsonValue<QUuid>::encode(const QUuid &value, TimestampFormat)
{
    return Json(UuidText::upperUtf8(value));
}

Timestamp JsonValue<Timestamp>::decode(const JsonView &value, TimestampFormat format)
{
    // Only cacheSeconds expects a number; every other format expects text.
    if (format == TimestampFormat::cacheSeconds)
        return decodeTimestampSeconds(value);
    return decodeTimestampText(value, format);
}

Json JsonValue<Timestamp>::encode(Timestamp value, TimestampFormat format)
{
    // Every format other than cacheSeconds, realtime included, writes the backend text form.
    if (format == TimestampFormat::cacheSeconds)
        return Json(value.toSecondsDouble());
    return Json(TimestampText::formatBackend(value));
}
