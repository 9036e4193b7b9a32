#include "platform/backend/PhoenixMessage.h"

#include "platform/backend/BackendError.h"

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
    const std::string utf8 = text.toStdString();
    const auto frame = nlohmann::ordered_json::parse(utf8, nullptr, /*allow_exceptions=*/false);
    if (frame.is_discarded())
        reject(QStringLiteral("not JSON"));
    if (!frame.is_array() || frame.size() != 5)
        reject(QStringLiteral("expected an array of five elements"));
    PhoenixMessage message;
    message.joinRef = readRef(frame[0], "join_ref");
    message.ref = readRef(frame[1], "ref");
    message.topic = readText(frame[2], "topic");
    message.event = readText(frame[3], "event");
    message.payload = frame[4];
    return message;
}

} // namespace zelvor::backend
