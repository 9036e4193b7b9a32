/*
 * Reads the row total out of a Content-Range header and produces the decoding errors raised when a
 * REST answer's body is not the array the caller expected.
 */
#include "platform/backend/RestResponse.h"

namespace zelvor::backend {

std::optional<qint64> RestResponse::parseContentRangeTotal(const QByteArray &header)
{
    const qsizetype slash = header.lastIndexOf('/');
    if (slash < 0)
        return std::nullopt;
    const QByteArray total = header.mid(slash + 1).trimmed();
    bool ok = false;
    const qint64 value = total.toLongLong(&ok);
    if (!ok || value < 0)
        return std::nullopt;
    return value;
}

void RestResponse::requireArray() const
{
    if (!body.isArray())
        throw BackendError(BackendError::Kind::Decoding,
                           QStringLiteral("Expected an array of rows but the answer was %1.").arg(describeBodyType()),
                           status);
}

QString RestResponse::describeBodyType() const
{
    // A null body, such as the answer to "return=minimal", is reported as "empty" instead of a
    // JSON type name.
    if (body.isNull())
        return QStringLiteral("empty");
    const std::string_view type = body.typeName();
    return QStringLiteral("a JSON %1").arg(QString::fromUtf8(type.data(), static_cast<qsizetype>(type.size())));
}

} // namespace zelvor::backend
