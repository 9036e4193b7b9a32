#include "platform/foundation/JsonObjectReader.h"

JsonObjectReader::JsonObjectReader(const Json &json, TimestampFormat format)
    : object_(json.is_object() ? &json.get_ref<const Json::object_t &>() : nullptr), format_(format)
{
    if (object_ == nullptr)
        jsonvalue_detail::throwWrongType(json, "object");
}

const Json *JsonObjectReader::find(std::string_view key) const
{
    const size_t count = object_->size();
    const auto begin = object_->begin();
    for (size_t step = 0; step < count; ++step) {
        size_t index = nextIndex_ + step;
        if (index >= count)
            index -= count;
        const auto &entry = *(begin + static_cast<std::ptrdiff_t>(index));
        if (entry.first == key) {
            nextIndex_ = index + 1 < count ? index + 1 : 0;
            return &entry.second;
        }
    }
    return nullptr;
}

const Json &JsonObjectReader::requiredValue(std::string_view key) const
{
    const Json *value = find(key);
    if (value == nullptr)
        throw JsonDecodingError(JsonDecodingErrorKind::missingKey, std::string(key), {});
    if (value->is_null())
        throw JsonDecodingError(JsonDecodingErrorKind::nullValue, std::string(key), {});
    return *value;
}
