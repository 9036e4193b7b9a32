#include "platform/foundation/JsonObjectReader.h"

#include "platform/foundation/JsonSimd.h"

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
    // Walks simdjson's own iterator, whose steps and key comparisons inline: a row's reader
    // looks at a few keys for each one it reads, and rows come by the thousand.
    using Member = simdjson::dom::object::iterator;
    using Iterator = JsonView::ObjectRange::Iterator;
    const Member begin = jsonsimd::to<Member>(members_.begin().at_);
    const Member end = jsonsimd::to<Member>(members_.end().at_);
    // From where the last key was found to the end, then from the start up to there.
    const auto search = [&](Member from, Member to) -> std::optional<JsonView> {
        for (Member it = from; it != to; ++it) {
            if (it.key_equals(key)) {
                Member after = it;
                ++after;
                next_ = Iterator(jsonsimd::from(after == end ? begin : after));
                return jsonsimd::view(it.value());
            }
        }
        return std::nullopt;
    };
    const Member start = jsonsimd::to<Member>(next_.at_);
    if (auto found = search(start, end))
        return found;
    return search(begin, start);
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
