/*
 * Splits a multipart/form-data body into its file part and its plain fields. parse takes the
 * boundary from the Content-Type header, then walks the body from one "--boundary" delimiter to
 * the next, reading each part's Content-Disposition and Content-Type headers. A part with a
 * filename, or without a name, becomes the file; any other part becomes a field keyed by its name.
 * Without a file part the whole parse yields nullopt.
 */
#include "MultipartForm.h"

#include <QList>

namespace {

QByteArray headerParameter(const QByteArray &header, const QByteArray &name)
{
    for (QByteArray part : header.split(';')) {
        part = part.trimmed();
        // Trimmed parts are matched from their start, so looking up name skips a filename="a.png"
        // parameter.
        if (part.startsWith(name + '=')) {
            QByteArray value = part.mid(name.size() + 1);
            if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
                value = value.mid(1, value.size() - 2);
            return value;
        }
    }
    return {};
}

} // namespace

std::optional<MultipartForm> MultipartForm::parse(const QByteArray &contentType, const QByteArray &body)
{
    const QByteArray boundary = headerParameter(contentType, "boundary");
    if (boundary.isEmpty())
        return std::nullopt;
    const QByteArray delimiter = "--" + boundary;
    MultipartForm form;
    bool haveFile = false;
    qsizetype pos = body.indexOf(delimiter);
    while (pos >= 0) {
        pos += delimiter.size();
        // A delimiter followed by "--" closes the body, and any bytes after it are ignored.
        if (body.mid(pos, 2) == "--")
            break;
        const qsizetype headersEnd = body.indexOf("\r\n\r\n", pos);
        const qsizetype next = body.indexOf("\r\n" + delimiter, pos);
        if (headersEnd < 0 || next < 0 || headersEnd > next)
            return std::nullopt;
        QByteArray disposition;
        QByteArray partType;
        for (const QByteArray &line : body.mid(pos, headersEnd - pos).split('\n')) {
            const QByteArray l = line.trimmed();
            if (l.toLower().startsWith("content-disposition:"))
                disposition = l.mid(20).trimmed();
            else if (l.toLower().startsWith("content-type:"))
                partType = l.mid(13).trimmed();
        }
        // Content lies between the blank line after the part headers and the CRLF before the next
        // delimiter, so that CRLF is not part of the value.
        const QByteArray content = body.mid(headersEnd + 4, next - headersEnd - 4);
        const QByteArray name = headerParameter(disposition, "name");
        if (disposition.contains("filename=") || name.isEmpty()) {
            form.fileContent = content;
            form.fileContentType = partType;
            haveFile = true;
        } else {
            form.fields.insert(name, content);
        }
        pos = next + 2;
        pos = body.indexOf(delimiter, pos);
    }
    if (!haveFile)
        return std::nullopt;
    return form;
}
