/*
 * Builds HTTP answers in memory and writes them to a Qt HTTP server responder. The factory methods
 * set the status and, for JSON, the body and its Content-Type; header adds or replaces a header.
 * send writes the status line, then the headers that pass isSafeHeaderValue, then a
 * Content-Length, then the body, in that order.
 */
#include "HttpReply.h"

#include <algorithm>

#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcGateway)

HttpReply HttpReply::json(int status, const QJsonDocument &doc)
{
    return json(status, doc.toJson(QJsonDocument::Compact));
}

HttpReply HttpReply::json(int status, const QByteArray &jsonBody)
{
    HttpReply reply;
    reply.status = status;
    reply.body = jsonBody;
    reply.header("Content-Type", "application/json; charset=utf-8");
    return reply;
}

HttpReply HttpReply::empty(int status)
{
    HttpReply reply;
    reply.status = status;
    return reply;
}

// Names compare case-insensitively, so setting "content-type" after json() replaces that header
// instead of adding a second one, and it keeps its first position.
HttpReply &HttpReply::header(const QByteArray &name, const QByteArray &value)
{
    for (auto &h : headers) {
        if (h.first.compare(name, Qt::CaseInsensitive) == 0) {
            h.second = value;
            return *this;
        }
    }
    headers.append({name, value});
    return *this;
}

QByteArray HttpReply::headerValue(const QByteArray &name) const
{
    for (const auto &h : headers) {
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return h.second;
    }
    return {};
}

// Tabs are allowed, while every other byte below 0x20 and 0x7f are refused; bytes from 0x80 up
// pass.
bool HttpReply::isSafeHeaderValue(const QByteArray &value)
{
    return std::none_of(value.cbegin(), value.cend(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return (byte < 0x20 && byte != '\t') || byte == 0x7f;
    });
}

void HttpReply::send(const QHttpServerRequest &request, QHttpServerResponder &responder) const
{
    const auto code = static_cast<QHttpServerResponder::StatusCode>(status);
    responder.writeStatusLine(code);
    for (const auto &h : headers) {
        // Header names are checked with the same rule as values.
        if (!isSafeHeaderValue(h.first) || !isSafeHeaderValue(h.second)) {
            qCWarning(lcGateway) << "dropped a header with control characters:" << h.first;
            continue;
        }
        responder.writeHeader(h.first, h.second);
    }
    // 204 and 304 carry neither a body nor its length; HEAD announces the length of the body it omits.
    const bool noContent = status == 204 || status == 304;
    if (!noContent)
        responder.writeHeader("Content-Length", QByteArray::number(body.size()));
    const bool bodiless = noContent || request.method() == QHttpServerRequest::Method::Head;
    responder.writeBody(bodiless ? QByteArray() : body);
}
