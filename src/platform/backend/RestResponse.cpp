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

QString RestResponse::describeBodyType() const
{
    if (body.is_null())
        return QStringLiteral("empty");
    return QStringLiteral("a JSON %1").arg(QString::fromUtf8(body.type_name()));
}

} // namespace zelvor::backend
