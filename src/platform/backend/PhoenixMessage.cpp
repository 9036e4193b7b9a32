#include "platform/backend/PhoenixMessage.h"

#include "platform/backend/BackendError.h"
#include "platform/foundation/JsonDecodingError.h"
#include "platform/foundation/JsonView.h"

namespace zelvor::backend {

namespace {

nlohmann::ordered_json optionalText(const std::optional<QString> &text)
{
    return text ? nlohmann::ordered_json(text->toStdString()) : nlohmann::ordered_json(nullptr);
}

[[noreturn]] void reject(const QString &why)
{
    throw BackendError(BackendError::Kind::Protocol, QStringLiteral("Malformed realtime frame: %1").arg(why));
}

std::optional<QString> readRef(const nlohmann::ordered_json &value, const char *name)
{
    if (value.is_null())
        return std::nullopt;
    if (value.is_string())
        return QString::fromStdString(value.get<std::string>());
    if (value.is_number_integer())
        return QString::number(value.get<qint64>());
    reject(QStringLiteral("%1 must be text or null").arg(QLatin1String(name)));
}

QString readText(const nlohmann::ordered_json &value, const char *name)
{
    if (!value.is_string())
        reject(QStringLiteral("%1 must be text").arg(QLatin1String(name)));
    return QString::fromStdString(value.get<std::string>());
}

} // namespace

QString PhoenixMessage::encode() const
{
    const nlohmann::ordered_json frame = nlohmann::ordered_json::array(
        {optionalText(joinRef), optionalText(ref), topic.toStdString(), event.toStdString(), payload});
    return QString::fromStdString(frame.dump());
}

PhoenixMessage PhoenixMessage::decode(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    // Checked in full by the strict parser first (syntax, UTF-8, nesting depth), so what follows
    // only ever meets a well-formed frame of bounded depth.
    JsonView parsed;
    try {
        parsed = JsonView::parse(std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())));
    } catch (const JsonDecodingError &) {
        reject(QStringLiteral("not JSON"));
    }
    if (!parsed.isArray() || parsed.size() != 5)
        reject(QStringLiteral("expected an array of five elements"));
    const nlohmann::ordered_json frame = parsed.toJson();
    PhoenixMessage message;
    message.joinRef = readRef(frame[0], "join_ref");
    message.ref = readRef(frame[1], "ref");
    message.topic = readText(frame[2], "topic");
    message.event = readText(frame[3], "event");
    message.payload = frame[4];
    return message;
}

} // namespace zelvor::backend
