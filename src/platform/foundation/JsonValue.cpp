#include "platform/foundation/JsonValue.h"

#include "platform/foundation/TimestampText.h"
#include "platform/foundation/UuidText.h"

#include <limits>

namespace {

std::string_view typeName(const Json &value)
{
    if (value.is_number_float())
        return "floating-point number";
    if (value.is_number_integer())
        return "integer";
    return value.type_name();
}

// Keeps error texts short when a long value arrives where a small one was expected.
std::string quoted(const std::string &text)
{
    constexpr size_t limit = 80;
    if (text.size() <= limit)
        return "\"" + text + "\"";
    return "\"" + text.substr(0, limit) + "...\"";
}

const std::string &requireString(const Json &value)
{
    if (!value.is_string())
        jsonvalue_detail::throwWrongType(value, "string");
    return value.get_ref<const std::string &>();
}

template <typename Int>
Int decodeInteger(const Json &value)
{
    if (!value.is_number_integer())
        jsonvalue_detail::throwWrongType(value, "integer");
    if (value.is_number_unsigned()) {
        const auto unsignedValue = value.get<Json::number_unsigned_t>();
        if (unsignedValue > static_cast<Json::number_unsigned_t>(std::numeric_limits<Int>::max()))
            throw JsonDecodingError(JsonDecodingErrorKind::badValue, {}, value.dump());
        return static_cast<Int>(unsignedValue);
    }
    const auto signedValue = value.get<Json::number_integer_t>();
    if (signedValue < std::numeric_limits<Int>::min() || signedValue > std::numeric_limits<Int>::max())
        throw JsonDecodingError(JsonDecodingErrorKind::badValue, {}, value.dump());
    return static_cast<Int>(signedValue);
}

Timestamp decodeTimestampText(const Json &value, TimestampFormat format)
{
    const std::string &text = requireString(value);
    if (format == TimestampFormat::realtime) {
        if (auto parsed = TimestampText::parseRealtime(text))
            return *parsed;
        throw JsonDecodingError(JsonDecodingErrorKind::badTimestamp, {}, "Invalid date format: " + text);
    }
    if (auto parsed = TimestampText::parseBackend(text))
        return *parsed;
    throw JsonDecodingError(JsonDecodingErrorKind::badTimestamp, {}, quoted(text));
}

Timestamp decodeTimestampSeconds(const Json &value)
{
    if (!value.is_number())
        jsonvalue_detail::throwWrongType(value, "number");
    std::optional<Timestamp> parsed;
    if (value.is_number_float())
        parsed = Timestamp::fromSecondsDouble(value.get<double>());
    else if (value.is_number_unsigned())
        parsed = Timestamp::fromSecondsDouble(static_cast<double>(value.get<Json::number_unsigned_t>()));
    else
        parsed = Timestamp::fromSecondsDouble(static_cast<double>(value.get<Json::number_integer_t>()));
    if (!parsed)
        throw JsonDecodingError(JsonDecodingErrorKind::badTimestamp, {}, value.dump());
    return *parsed;
}

} // namespace

namespace jsonvalue_detail {

void throwWrongType(const Json &value, std::string_view expected)
{
    std::string detail = "expected ";
    detail.append(expected).append(", found ").append(typeName(value));
    throw JsonDecodingError(JsonDecodingErrorKind::wrongType, {}, std::move(detail));
}

void throwBadEnumValue(const Json &value, std::string_view enumName)
{
    std::string detail = quoted(value.get_ref<const std::string &>());
    detail.append(" is not a ").append(enumName);
    throw JsonDecodingError(JsonDecodingErrorKind::badEnumValue, {}, std::move(detail));
}

} // namespace jsonvalue_detail

QString JsonValue<QString>::decode(const Json &value, TimestampFormat)
{
    const std::string &text = requireString(value);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

Json JsonValue<QString>::encode(const QString &value, TimestampFormat)
{
    return Json(value.toStdString());
}

bool JsonValue<bool>::decode(const Json &value, TimestampFormat)
{
    if (!value.is_boolean())
        jsonvalue_detail::throwWrongType(value, "boolean");
    return value.get<bool>();
}

Json JsonValue<bool>::encode(bool value, TimestampFormat)
{
    return Json(value);
}

double JsonValue<double>::decode(const Json &value, TimestampFormat)
{
    if (!value.is_number())
        jsonvalue_detail::throwWrongType(value, "number");
    return value.get<double>();
}

Json JsonValue<double>::encode(double value, TimestampFormat)
{
    return Json(value);
}

int JsonValue<int>::decode(const Json &value, TimestampFormat)
{
    return decodeInteger<int>(value);
}

Json JsonValue<int>::encode(int value, TimestampFormat)
{
    return Json(value);
}

qint64 JsonValue<qint64>::decode(const Json &value, TimestampFormat)
{
    return decodeInteger<qint64>(value);
}

Json JsonValue<qint64>::encode(qint64 value, TimestampFormat)
{
    return Json(static_cast<Json::number_integer_t>(value));
}

QUuid JsonValue<QUuid>::decode(const Json &value, TimestampFormat)
{
    const std::string &text = requireString(value);
    if (auto parsed = UuidText::parse(text))
        return *parsed;
    throw JsonDecodingError(JsonDecodingErrorKind::badUuid, {}, quoted(text));
}

Json JsonValue<QUuid>::encode(const QUuid &value, TimestampFormat)
{
    return Json(UuidText::upperUtf8(value));
}

Timestamp JsonValue<Timestamp>::decode(const Json &value, TimestampFormat format)
{
    if (format == TimestampFormat::cacheSeconds)
        return decodeTimestampSeconds(value);
    return decodeTimestampText(value, format);
}

Json JsonValue<Timestamp>::encode(Timestamp value, TimestampFormat format)
{
    if (format == TimestampFormat::cacheSeconds)
        return Json(value.toSecondsDouble());
    return Json(TimestampText::formatBackend(value));
}
