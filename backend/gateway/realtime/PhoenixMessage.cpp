/*
 * Converts Phoenix channel frames between JSON text and PhoenixMessage. decode accepts either the
 * five-element array or the keyed object, and both pass through build, which validates the refs,
 * topic, event and payload. encode writes the chosen form compactly, and reply builds a phx_reply
 * that keeps the request's topic and refs. formatForVsn maps the client's version string to a
 * form.
 */
#include "PhoenixMessage.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

namespace {

// A join_ref or ref is a string or null; clients send numbers-as-text, but accept numbers too.
std::optional<QJsonValue> readRef(const QJsonValue &v)
{
    if (v.isNull() || v.isUndefined())
        return QJsonValue(QJsonValue::Null);
    if (v.isString())
        return v;
    // A whole number such as 3 becomes the string "3".
    if (v.isDouble())
        return QJsonValue(QString::number(v.toInteger()));
    return std::nullopt;
}

std::optional<PhoenixMessage> build(const QJsonValue &joinRef, const QJsonValue &ref, const QJsonValue &topic,
                                    const QJsonValue &event, const QJsonValue &payload)
{
    const auto jr = readRef(joinRef);
    const auto r = readRef(ref);
    if (!jr || !r || !topic.isString() || !event.isString())
        return std::nullopt;
    // An absent or null payload becomes an empty object; any other non-object value rejects the
    // frame.
    if (!payload.isObject() && !payload.isNull() && !payload.isUndefined())
        return std::nullopt;
    PhoenixMessage m;
    m.joinRef = *jr;
    m.ref = *r;
    m.topic = topic.toString();
    m.event = event.toString();
    m.payload = payload.toObject();
    if (m.topic.isEmpty() || m.event.isEmpty())
        return std::nullopt;
    return m;
}

} // namespace

std::optional<PhoenixMessage> PhoenixMessage::decode(const QByteArray &text)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError)
        return std::nullopt;
    if (doc.isArray()) {
        const QJsonArray a = doc.array();
        // The array form must have exactly five elements: join_ref, ref, topic, event, payload.
        if (a.size() != 5)
            return std::nullopt;
        return build(a[0], a[1], a[2], a[3], a[4]);
    }
    if (doc.isObject()) {
        const QJsonObject o = doc.object();
        // Missing keys read as undefined: the refs then become null, but a missing topic or event
        // rejects the frame.
        return build(o.value("join_ref"), o.value("ref"), o.value("topic"), o.value("event"), o.value("payload"));
    }
    return std::nullopt;
}

QByteArray PhoenixMessage::encode(Format format) const
{
    if (format == Format::V2Array)
        return QJsonDocument(QJsonArray{joinRef, ref, topic, event, payload}).toJson(QJsonDocument::Compact);
    return QJsonDocument(
               QJsonObject{
                   {"join_ref", joinRef}, {"ref", ref}, {"topic", topic}, {"event", event}, {"payload", payload}})
        .toJson(QJsonDocument::Compact);
}

std::optional<PhoenixMessage::Format> PhoenixMessage::formatForVsn(const QString &vsn)
{
    // An absent vsn selects the object form.
    if (vsn.isEmpty() || vsn == QLatin1String("1.0.0"))
        return Format::V1Object;
    if (vsn == QLatin1String("2.0.0"))
        return Format::V2Array;
    return std::nullopt;
}

PhoenixMessage PhoenixMessage::reply(const PhoenixMessage &request, const QString &status, const QJsonObject &response)
{
    PhoenixMessage m;
    m.joinRef = request.joinRef;
    // Copying the request's refs and topic lets the client pair the reply with its request.
    m.ref = request.ref;
    m.topic = request.topic;
    m.event = QStringLiteral("phx_reply");
    m.payload = QJsonObject{{"status", status}, {"response", response}};
    return m;
}
