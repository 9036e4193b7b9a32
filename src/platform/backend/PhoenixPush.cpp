/*
 * Encodes an outgoing frame as a compact JSON array in the order join_ref, ref, topic, event,
 * payload, writing an absent ref as null.
 */
#include "platform/backend/PhoenixPush.h"

namespace zelvor::backend {

namespace {

nlohmann::ordered_json optionalText(const std::optional<QString> &text)
{
    return text ? nlohmann::ordered_json(text->toStdString()) : nlohmann::ordered_json(nullptr);
}

} // namespace

QString PhoenixPush::encode() const
{
    const nlohmann::ordered_json frame = nlohmann::ordered_json::array(
        {optionalText(joinRef), optionalText(ref), topic.toStdString(), event.toStdString(), payload});
    return QString::fromStdString(frame.dump());
}

} // namespace zelvor::backend
