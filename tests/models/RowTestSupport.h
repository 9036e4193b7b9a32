#pragma once

// Checks that every row type shares: strict decoding failures, round trips through each
// timestamp coder, absent optional keys, and equality and hashing that see every field.

#include "platform/foundation/Json.h"
#include "platform/foundation/JsonDecodingError.h"
#include "platform/foundation/JsonValue.h"
#include "platform/foundation/TimestampFormat.h"
#include "platform/foundation/TimestampText.h"

#include <gtest/gtest.h>

#include <QtCore/QHashFunctions>

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace rowtest {

inline constexpr std::array<TimestampFormat, 3> allFormats{TimestampFormat::backendText, TimestampFormat::realtime,
                                                           TimestampFormat::cacheSeconds};

// A moment written as the backend writes it, for tables of rows.
inline Timestamp at(const char *text)
{
    return *TimestampText::parseBackend(text);
}

// Stands for "take the key out" in a table of changes.
inline Json removed()
{
    return Json(Json::value_t::discarded);
}

inline Json changed(Json row, const std::string &key, const Json &value)
{
    if (value.is_discarded())
        row.erase(key);
    else
        row[key] = value;
    return row;
}

// A change to a valid row that must fail it, with the error kind and the key path it names
// (the key itself unless given).
struct Defect {
    std::string key;
    Json value;
    JsonDecodingErrorKind kind;
    std::string keyPath = {};
};

template <typename T>
void expectDefectsFail(const Json &validRow, const std::vector<Defect> &defects)
{
    for (const Defect &defect : defects) {
        const Json row = changed(validRow, defect.key, defect.value);
        SCOPED_TRACE(defect.key + " = "
                     + (defect.value.is_discarded() ? std::string("<removed>") : defect.value.dump()));
        try {
            T::fromJson(row, TimestampFormat::backendText);
            ADD_FAILURE() << "the row decoded";
        } catch (const JsonDecodingError &error) {
            EXPECT_EQ(error.kind(), defect.kind) << error.what();
            EXPECT_EQ(error.keyPath(), defect.keyPath.empty() ? defect.key : defect.keyPath) << error.what();
        }
        // A response holding the bad row among good ones fails as a whole.
        EXPECT_THROW(decodeJsonList<T>(Json::array({validRow, row}), TimestampFormat::backendText), JsonDecodingError);
    }
}

// Every key of the row with every kind of JSON value: the row either decodes whole (and reads
// back what it wrote) or fails naming that key; never another exception.
template <typename T>
void expectAnyValueDecodesWholeOrFailsNamingTheKey(const Json &validRow)
{
    const Json values[] = {nullptr,
                           true,
                           0,
                           -1,
                           1.5,
                           18'446'744'073'709'551'615ULL,
                           "",
                           "x",
                           "0f8fad5b-d9cb-469f-a165-70867728950e",
                           "2026-01-02T03:04:05Z",
                           "2026-01-02",
                           Json::array(),
                           Json::array({1}),
                           Json::array({"x"}),
                           Json::object(),
                           Json::object({{"k", 1}})};
    for (const auto &item : validRow.items()) {
        const std::string &key = item.key();
        for (const Json &value : values) {
            SCOPED_TRACE(key + " = " + value.dump());
            try {
                const T decoded = T::fromJson(changed(validRow, key, value), TimestampFormat::backendText);
                EXPECT_EQ(T::fromJson(decoded.toJson(TimestampFormat::cacheSeconds), TimestampFormat::cacheSeconds),
                          decoded);
            } catch (const JsonDecodingError &error) {
                EXPECT_EQ(error.keyPath().substr(0, key.size()), key) << error.what();
            }
        }
    }
}

// Encoding in each coder and decoding with the same coder gives the same value, and equal
// values hash alike.
template <typename T>
void expectRoundTrips(const T &value)
{
    for (TimestampFormat format : allFormats) {
        SCOPED_TRACE(static_cast<int>(format));
        const Json encoded = value.toJson(format);
        const T decoded = T::fromJson(encoded, format);
        EXPECT_EQ(decoded, value) << encoded.dump();
        EXPECT_EQ(qHash(decoded), qHash(value));
        EXPECT_EQ(decoded.toJson(format), encoded);
    }
}

// Each optional key, missing or null, decodes as absent and is left out when written again.
template <typename T>
void expectOptionalKeysMayBeAbsent(const Json &validRow, const std::vector<std::string> &keys)
{
    for (const std::string &key : keys) {
        SCOPED_TRACE(key);
        for (const Json &absence : {removed(), Json(nullptr)}) {
            const T value = T::fromJson(changed(validRow, key, absence), TimestampFormat::backendText);
            EXPECT_FALSE(value.toJson(TimestampFormat::backendText).contains(key));
            EXPECT_NE(value, T::fromJson(validRow, TimestampFormat::backendText));
        }
    }
}

// Changing any one key's value makes a different value with a different hash, so equality and
// hashing cover every field.
template <typename T>
void expectEveryKeyMatters(const Json &validRow, const std::vector<std::pair<std::string, Json>> &otherValues)
{
    const T base = T::fromJson(validRow, TimestampFormat::backendText);
    for (const auto &[key, value] : otherValues) {
        SCOPED_TRACE(key);
        const T other = T::fromJson(changed(validRow, key, value), TimestampFormat::backendText);
        EXPECT_NE(other, base);
        EXPECT_NE(qHash(other), qHash(base));
    }
}

// The keys of an encoded row, in the order they were written.
inline std::vector<std::string> keysOf(const Json &object)
{
    std::vector<std::string> keys;
    for (const auto &item : object.items())
        keys.push_back(item.key());
    return keys;
}

} // namespace rowtest
