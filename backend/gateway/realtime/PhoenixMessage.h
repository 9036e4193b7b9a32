#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>

// One Phoenix channels frame. Protocol "2.0.0" writes it as the JSON array
// [join_ref, ref, topic, event, payload]; "1.0.0" as an object with those keys.
struct PhoenixMessage {
    enum class Format { V1Object, V2Array };

    QJsonValue joinRef = QJsonValue::Null; // string or null
    QJsonValue ref = QJsonValue::Null;     // string or null
    QString topic;
    QString event;
    QJsonObject payload;

    // Reads a text frame in either form; nullopt for anything that is not a well-formed frame
    // (bad JSON, wrong shape, non-string topic or event, a payload that is not an object).
    static std::optional<PhoenixMessage> decode(const QByteArray &text);
    QByteArray encode(Format format) const;

    // The format a client asked for with the "vsn" query parameter; "1.0.0" when absent.
    static std::optional<Format> formatForVsn(const QString &vsn);

    static PhoenixMessage reply(const PhoenixMessage &request, const QString &status, const QJsonObject &response);
};
