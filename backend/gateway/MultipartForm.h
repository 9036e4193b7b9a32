#pragma once

#include <QByteArray>
#include <QHash>

#include <optional>

// A multipart/form-data upload as browsers and the official client send it: the file part
// (with its content type) and the plain fields.
struct MultipartForm {
    QByteArray fileContent;
    QByteArray fileContentType;
    QHash<QByteArray, QByteArray> fields;

    static std::optional<MultipartForm> parse(const QByteArray &contentType, const QByteArray &body);
};
