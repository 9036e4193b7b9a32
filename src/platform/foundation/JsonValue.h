#pragma once

#include "platform/foundation/Json.h"
#include "platform/foundation/JsonDecodingError.h"
#include "platform/foundation/JsonView.h"
#include "platform/foundation/RawValueTraits.h"
#include "platform/foundation/Timestamp.h"
#include "platform/foundation/TimestampFormat.h"

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtCore/QUuid>

#include <concepts>
#include <string_view>

// How one field type reads from and writes to a JSON value:
//   static T decode(const JsonView &value, TimestampFormat format);  // throws JsonDecodingError
//   static Json encode(const T &value, TimestampFormat format);
// Null handling belongs to the object reader; here a null is just a value of the wrong type.
template <typename T>
struct JsonValue;

namespace jsonvalue_detail {
[[noreturn]] void throwWrongType(const JsonView &value, std::string_view expected);
[[noreturn]] void throwBadEnumValue(std::string_view text, std::string_view typeName);
} // namespace jsonvalue_detail

template <>
struct JsonValue<QString> {
    static QString decode(const JsonView &value, TimestampFormat format);
    static Json encode(const QString &value, TimestampFormat format);
};

template <>
struct JsonValue<bool> {
    static bool decode(const JsonView &value, TimestampFormat format);
    static Json encode(bool value, TimestampFormat format);
};

// Any JSON number; an integral number is accepted.
template <>
struct JsonValue<double> {
    static double decode(const JsonView &value, TimestampFormat format);
    static Json encode(double value, TimestampFormat format);
};

// Integral JSON numbers only, within the type's range.
template <>
struct JsonValue<int> {
    static int decode(const JsonView &value, TimestampFormat format);
    static Json encode(int value, TimestampFormat format);
};

template <>
struct JsonValue<qint64> {
    static qint64 decode(const JsonView &value, TimestampFormat format);
    static Json encode(qint64 value, TimestampFormat format);
};

// 36-character text, either letter case on reading; written in upper case.
template <>
struct JsonValue<QUuid> {
    static QUuid decode(const JsonView &value, TimestampFormat format);
    static Json encode(const QUuid &value, TimestampFormat format);
};

template <>
struct JsonValue<Timestamp> {
    static Timestamp decode(const JsonView &value, TimestampFormat format);
    static Json encode(Timestamp value, TimestampFormat format);
};

// A JSON value kept as it is (for columns whose shape the row does not fix).
template <>
struct JsonValue<Json> {
    static Json decode(const JsonView &value, TimestampFormat) { return value.toJson(); }
    static Json encode(const Json &value, TimestampFormat) { return value; }
};

// A JSON value read in place, for a nested object that has a decoder of its own.
template <>
struct JsonValue<JsonView> {
    static JsonView decode(const JsonView &value, TimestampFormat) { return value; }
    static Json encode(const JsonView &value, TimestampFormat) { return value.toJson(); }
};

template <RawValueEnum E>
struct JsonValue<E> {
    static E decode(const JsonView &value, TimestampFormat)
    {
        if (!value.isString())
            jsonvalue_detail::throwWrongType(value, "string");
        const std::string_view text = value.stringValue();
        if (auto parsed = fromRawValue<E>(text))
            return *parsed;
        jsonvalue_detail::throwBadEnumValue(text, RawValueTraits<E>::typeName);
    }
    static Json encode(E value, TimestampFormat) { return Json(std::string(rawValue(value))); }
};

// A row type: `static T fromJson(const JsonView &, TimestampFormat)` and `Json toJson(TimestampFormat) const`.
template <typename T>
concept JsonRow = requires(const JsonView &json, TimestampFormat format, const T &row)
{
    {
        T::fromJson(json, format)
        } -> std::same_as<T>;
    {
        row.toJson(format)
        } -> std::same_as<Json>;
};

template <JsonRow T>
struct JsonValue<T> {
    static T decode(const JsonView &value, TimestampFormat format) { return T::fromJson(value, format); }
    static Json encode(const T &value, TimestampFormat format) { return value.toJson(format); }
};

// A JSON array; one element that fails fails the whole list.
template <typename T>
struct JsonValue<QList<T>> {
    static QList<T> decode(const JsonView &value, TimestampFormat format)
    {
        if (!value.isArray())
            jsonvalue_detail::throwWrongType(value, "array");
        QList<T> result;
        result.reserve(static_cast<qsizetype>(value.size()));
        size_t index = 0;
        for (const JsonView element : value.arrayElements()) {
            try {
                result.push_back(JsonValue<T>::decode(element, format));
            } catch (const JsonDecodingError &error) {
                throw error.insideIndex(index);
            }
            ++index;
        }
        return result;
    }

    static Json encode(const QList<T> &values, TimestampFormat format)
    {
        Json array = Json::array();
        array.get_ref<Json::array_t &>().reserve(static_cast<size_t>(values.size()));
        for (const T &element : values)
            array.push_back(JsonValue<T>::encode(element, format));
        return array;
    }
};

// Decodes a response that holds a list of rows: it fails as a whole when any row fails.
template <typename T>
QList<T> decodeJsonList(const JsonView &array, TimestampFormat format)
{
    return JsonValue<QList<T>>::decode(array, format);
}

template <typename T>
Json encodeJsonList(const QList<T> &values, TimestampFormat format)
{
    return JsonValue<QList<T>>::encode(values, format);
}

// A JSON object of values of one type, keyed by text; one value that fails fails the whole map.
template <typename T>
struct JsonValue<QMap<QString, T>> {
    static QMap<QString, T> decode(const JsonView &value, TimestampFormat format)
    {
        if (!value.isObject())
            jsonvalue_detail::throwWrongType(value, "object");
        QMap<QString, T> result;
        for (const auto &[key, element] : value.objectMembers()) {
            try {
                // A repeated key keeps its last value.
                result.insert(QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size())),
                              JsonValue<T>::decode(element, format));
            } catch (const JsonDecodingError &error) {
                throw error.insideKey(key);
            }
        }
        return result;
    }

    static Json encode(const QMap<QString, T> &values, TimestampFormat format)
    {
        Json object = Json::object();
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            object[it.key().toStdString()] = JsonValue<T>::encode(it.value(), format);
        return object;
    }
};
