#include "platform/foundation/JsonObjectWriter.h"

#include <QtCore/QtGlobal>

JsonObjectWriter::JsonObjectWriter(TimestampFormat format, size_t expectedKeyCount)
    : json_(Json::object()), format_(format)
{
    if (expectedKeyCount > 0)
        json_.get_ref<Json::object_t &>().reserve(expectedKeyCount);
}

void JsonObjectWriter::append(std::string_view key, Json &&value)
{
    auto &object = json_.get_ref<Json::object_t &>();
    Q_ASSERT_X(object.find(std::string(key)) == object.end(), "JsonObjectWriter", "key written twice");
    // Appending directly skips the ordered map's search for an existing key, which would make
    // writing a row quadratic in its key count; the rows write each key once.
    object.Container::emplace_back(std::string(key), std::move(value));
}

Json JsonObjectWriter::finish() &&
{
    return std::move(json_);
}
