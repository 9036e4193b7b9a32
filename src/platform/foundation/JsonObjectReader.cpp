#include "platform/foundation/JsonObjectReader.h"

namespace {

const JsonView &requireObject(const JsonView &json)
{
    if (!json.isObject())
        jsonvalue_detail::throwWrongType(json, "object");
    return json;
}

} // namespace

JsonObjectReader::JsonObjectReader(const JsonView &json, TimestampFormat format)
    : object_(requireObject(json)), members_(object_.objectMembers()), format_(format), next_(members_.begin())
{
}

std::optional<JsonView> JsonObjectReader::find(std::string_view key) const
{
    // From where the last key was found to the end, then from the start up to there.
    const auto search = [&](JsonView::ObjectRange::Iterator from,
                            JsonView::ObjectRange::Iterator to) -> std::optional<JsonView> {
        for (auto it = from; !(it == to); ++it) {
            if (it.key() == key) {
                next_ = it;
                ++next_;
                if (next_ == members_.end())
                    next_ = members_.begin();
                return it.value();
            }
        }
        return std::nullopt;
    };
    const auto start = next_;
    if (auto found = search(start, members_.end()))
        return found;
    return search(members_.begin(), start);
}

JsonView JsonObjectReader::requiredValue(std::string_view key) const
{
    const std::optional<JsonView> value = find(key);
    if (!value)
        throw JsonDecodingError(JsonDecodingErrorKind::missingKey, std::string(key), {});
    if (value->isNull())
        throw JsonDecodingError(JsonDecodingErrorKind::nullValue, std::string(key), {});
    return *value;
}
