/*
 * Implements JsonView over simdjson's DOM. Each view or iterator holds an Element with the same
 * layout as a simdjson handle. jsonsimd bit-casts the Element back into a simdjson element or
 * iterator for every read, so no simdjson type appears in the header. Value reads use value_unsafe
 * and rely on the type checks the decoders make first. A view made from an nlohmann value is
 * written to text and parsed again, and the resulting document is owned through owner_. toJson and
 * dump go the other way, copying a view back into an nlohmann value or into text.
 */
#include "platform/foundation/JsonView.h"

#include "platform/foundation/JsonDecodingError.h"
#include "platform/foundation/JsonDocument.h"
#include "platform/foundation/JsonSimd.h"

#include <unordered_map>

using simdjson::dom::element_type;

namespace {

JsonView::Type typeOf(simdjson::dom::element element)
{
    // The type is read once, when the view is made, so type() and the is* checks cost no simdjson
    // call.
    switch (element.type()) {
    case element_type::ARRAY:
        return JsonView::Type::array;
    case element_type::OBJECT:
        return JsonView::Type::object;
    case element_type::INT64:
        return JsonView::Type::integer;
    case element_type::UINT64:
        return JsonView::Type::unsignedInteger;
    case element_type::DOUBLE:
        return JsonView::Type::floating;
    case element_type::STRING:
        return JsonView::Type::string;
    case element_type::BOOL:
        return JsonView::Type::boolean;
    case element_type::NULL_VALUE:
        return JsonView::Type::null;
    }
    // This is reached only for an element_type outside the listed ones.
    return JsonView::Type::null;
}

std::string dumpOf(const Json &json)
{
    try {
        // nlohmann's dump throws type_error on text that is not valid UTF-8. Here that becomes a
        // malformed decoding error, as a bad text would in parse.
        return json.dump();
    } catch (const nlohmann::json::type_error &error) {
        // Only text that is not UTF-8 fails to be written.
        throw JsonDecodingError(JsonDecodingErrorKind::malformed, {}, error.what());
    }
}

} // namespace

// This costs a full write and parse of the value, and the view then owns the new document.
JsonView::JsonView(const Json &json) : JsonView(parse(dumpOf(json)))
{
}

JsonView JsonView::parse(std::string_view text, size_t readableAfterText)
{
    // root is taken before the shared_ptr moves into owner_. The document stays where make_shared
    // put it, so the element inside root remains valid.
    auto document = std::make_shared<const JsonDocument>(JsonDocument::parse(text, readableAfterText));
    JsonView root = document->root();
    root.owner_ = std::move(document);
    return root;
}

JsonView JsonView::fromElement(Element element)
{
    return JsonView(element, typeOf(jsonsimd::to<simdjson::dom::element>(element)));
}

std::string_view JsonView::typeName() const
{
    switch (type_) {
    case Type::null:
        return "null";
    case Type::boolean:
        return "boolean";
    case Type::integer:
    // Both integer kinds share one name, so errors never mention signedness.
    case Type::unsignedInteger:
        return "integer";
    case Type::floating:
        return "floating-point number";
    case Type::string:
        return "string";
    case Type::array:
        return "array";
    case Type::object:
        return "object";
    }
    return "value";
}

bool JsonView::boolValue() const
{
    // value_unsafe skips simdjson's error check; a wrong type here is not detected.
    return jsonsimd::element(*this).get_bool().value_unsafe();
}

std::int64_t JsonView::intValue() const
{
    return jsonsimd::element(*this).get_int64().value_unsafe();
}

std::uint64_t JsonView::unsignedValue() const
{
    return jsonsimd::element(*this).get_uint64().value_unsafe();
}

double JsonView::doubleValue() const
{
    return jsonsimd::element(*this).get_double().value_unsafe();
}

std::string_view JsonView::stringValue() const
{
    return jsonsimd::element(*this).get_string().value_unsafe();
}

std::size_t JsonView::size() const
{
    const auto element = jsonsimd::element(*this);
    // Scalars report 0 rather than failing.
    if (type_ == Type::array)
        return element.get_array().value_unsafe().size();
    if (type_ == Type::object)
        return element.get_object().value_unsafe().size();
    return 0;
}

JsonView::ArrayRange JsonView::arrayElements() const
{
    const auto array = jsonsimd::element(*this).get_array().value_unsafe();
    // A range keeps its begin and end simdjson iterators, stored as Elements.
    return ArrayRange(jsonsimd::from(array.begin()), jsonsimd::from(array.end()));
}

JsonView::ObjectRange JsonView::objectMembers() const
{
    const auto object = jsonsimd::element(*this).get_object().value_unsafe();
    return ObjectRange(jsonsimd::from(object.begin()), jsonsimd::from(object.end()));
}

Json JsonView::toJson() const
{
    switch (type_) {
    case Type::null:
        return nullptr;
    case Type::boolean:
        return boolValue();
    case Type::integer:
        return intValue();
    case Type::unsignedInteger:
        return unsignedValue();
    case Type::floating:
        return doubleValue();
    case Type::string:
        return std::string(stringValue());
    case Type::array: {
        Json array = Json::array();
        // The recursion is bounded by the 1024-level nesting limit that parsing enforces.
        for (const JsonView element : arrayElements())
            array.push_back(element.toJson());
        return array;
    }
    case Type::object:
        return objectToJson();
    }
    return nullptr;
}

// A repeated key keeps its first place and its last value, as nlohmann's own parser does. The
// ordered map looks keys up one by one, so positions are kept aside to stay linear in the
// member count whatever the text holds.
Json JsonView::objectToJson() const
{
    Json object = Json::object();
    auto &members = object.get_ref<Json::object_t &>();
    members.reserve(size());
    // Keys are string_views into the parsed document, which outlives this call.
    std::unordered_map<std::string_view, size_t> positions;
    for (const auto &[key, value] : objectMembers()) {
        // For {"a":1,"b":2,"a":3}, "a" is recorded at position 0 and "b" at 1. The third member
        // only replaces position 0's value, giving {"a":3,"b":2}.
        const auto [at, inserted] = positions.try_emplace(key, members.size());
        if (inserted)
            members.Container::emplace_back(std::string(key), value.toJson());
        else
            (members.begin() + static_cast<std::ptrdiff_t>(at->second))->second = value.toJson();
    }
    return object;
}

std::string JsonView::dump() const
{
    // A default-constructed view has no document, so it is written as null without touching
    // simdjson.
    if (element_.document == nullptr)
        return "null";
    // minify writes the element as compact text with no whitespace.
    return simdjson::minify(jsonsimd::element(*this));
}

JsonView JsonView::ArrayRange::Iterator::operator*() const
{
    return jsonsimd::view(*jsonsimd::to<simdjson::dom::array::iterator>(at_));
}

JsonView::ArrayRange::Iterator &JsonView::ArrayRange::Iterator::operator++()
{
    auto it = jsonsimd::to<simdjson::dom::array::iterator>(at_);
    ++it;
    at_ = jsonsimd::from(it);
    return *this;
}

std::pair<std::string_view, JsonView> JsonView::ObjectRange::Iterator::operator*() const
{
    // Key and value are each decoded from the same iterator position.
    return {key(), value()};
}

std::string_view JsonView::ObjectRange::Iterator::key() const
{
    return jsonsimd::to<simdjson::dom::object::iterator>(at_).key();
}

JsonView JsonView::ObjectRange::Iterator::value() const
{
    return jsonsimd::view(jsonsimd::to<simdjson::dom::object::iterator>(at_).value());
}

JsonView::ObjectRange::Iterator &JsonView::ObjectRange::Iterator::operator++()
{
    // Each step converts to simdjson's iterator, advances it, and stores the result back in at_.
    auto it = jsonsimd::to<simdjson::dom::object::iterator>(at_);
    ++it;
    at_ = jsonsimd::from(it);
    return *this;
}
