/*
 * Decodes a text frame of the realtime socket into its five parts and keeps the parsed document
 * inside the message, so the payload can stay a view into it. Every shape error is raised as a
 * Protocol BackendError that names the field at fault.
 */
#include "platform/backend/PhoenixMessage.h"

#include "platform/backend/BackendError.h"
#include "platform/foundation/JsonDecodingError.h"

#include <array>

namespace zelvor::backend {

namespace {

[[noreturn]] void rejectFrame(const QString &why)
{
    throw BackendError(BackendError::Kind::Protocol, QStringLiteral("Malformed realtime frame: %1").arg(why));
}

QString textOf(const JsonView &value)
{
    const std::string_view text = value.stringValue();
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Null gives no ref, text is kept as is, and an integer ref becomes its decimal text, so 7 reads
// as "7".
std::optional<QString> readRef(const JsonView &value, const char *name)
{
    switch (value.type()) {
    case JsonView::Type::null:
        return std::nullopt;
    case JsonView::Type::string:
        return textOf(value);
    case JsonView::Type::integer:
        return QString::number(value.intValue());
    case JsonView::Type::unsignedInteger:
        return QString::number(value.unsignedValue());
    default:
        rejectFrame(QStringLiteral("%1 must be text or null").arg(QLatin1String(name)));
    }
}

QString readText(const JsonView &value, const char *name)
{
    if (!value.isString())
        rejectFrame(QStringLiteral("%1 must be text").arg(QLatin1String(name)));
    return textOf(value);
}

} // namespace

PhoenixMessage PhoenixMessage::decode(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    // Checked in full by the strict parser first (syntax, UTF-8, nesting depth), so what follows
    // only ever meets a well-formed frame of bounded depth.
    PhoenixMessage message;
    // Parsed straight into the message's frame, so the document lives as long as the message and
    // the payload view stays valid after the return.
    JsonView &frame = message.frame;
    try {
        frame = JsonView::parse(std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())));
    } catch (const JsonDecodingError &) {
        rejectFrame(QStringLiteral("not JSON"));
    }
    if (!frame.isArray() || frame.size() != 5)
        rejectFrame(QStringLiteral("expected an array of five elements"));
    // The size check above guarantees exactly five elements, so copying them into this fixed array
    // cannot overrun it.
    std::array<JsonView, 5> elements;
    auto next = elements.begin();
    for (const JsonView element : frame.arrayElements())
        *next++ = element;
    message.joinRef = readRef(elements[0], "join_ref");
    message.ref = readRef(elements[1], "ref");
    message.topic = readText(elements[2], "topic");
    message.event = readText(elements[3], "event");
    message.payload = elements[4];
    return message;
}

} // namespace zelvor::backend
