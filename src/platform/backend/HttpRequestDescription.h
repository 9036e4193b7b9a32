#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QUrl>

namespace zelvor::backend {

// One HTTP request as the backend client builds it, before it goes on the wire. Builders
// return it so that the exact URL, headers and body can be checked without a server.
struct HttpRequestDescription {
    QByteArray method = "GET";
    QUrl url;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;

    void setHeader(const QByteArray &name, const QByteArray &value);
    QByteArray header(const QByteArray &name) const;
    bool hasHeader(const QByteArray &name) const;
};

} // namespace zelvor::backend
