#pragma once

#include <QByteArray>
#include <QJsonDocument>
#include <QList>
#include <QPair>

class QHttpServerRequest;
class QHttpServerResponder;

// One HTTP answer, built by a handler and written once.
struct HttpReply {
    int status = 200;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;

    static HttpReply json(int status, const QJsonDocument &doc);
    static HttpReply json(int status, const QByteArray &jsonBody);
    static HttpReply empty(int status);

    HttpReply &header(const QByteArray &name, const QByteArray &value);
    QByteArray headerValue(const QByteArray &name) const;

    // A header value holds visible characters, spaces and tabs only: a CR or LF would end the
    // header and start another one.
    static bool isSafeHeaderValue(const QByteArray &value);

    // HEAD answers carry the headers and length of the GET answer without its body.
    void send(const QHttpServerRequest &request, QHttpServerResponder &responder) const;
};
