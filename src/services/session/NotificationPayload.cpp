/*
 * Turns loosely typed notification payload values into typed ones, answering none rather than
 * throwing on malformed input.
 */
#include "services/session/NotificationPayload.h"

#include "platform/foundation/UuidText.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QTimeZone>

std::optional<QUuid> NotificationPayload::parseActivationUUID(const QVariant &value)
{
    if (!value.isValid())
        return std::nullopt;
    if (value.metaType() == QMetaType::fromType<QUuid>())
        return value.toUuid();
    if (value.metaType() == QMetaType::fromType<QString>())
        return UuidText::parse(value.toString());
    return std::nullopt;
}

std::optional<Timestamp> NotificationPayload::parseOccurrenceStart(const QVariant &value)
{
    // Only string values are read; a QDateTime or a number gives none.
    if (value.metaType() != QMetaType::fromType<QString>())
        return std::nullopt;
    static const QRegularExpression internetDateTime(QStringLiteral(
        R"(^(\d{4})-(\d{2})-(\d{2})T(\d{2}):(\d{2}):(\d{2})(?:\.(\d+))?(?:(Z)|([+-])(\d{2}):(\d{2}))$)"));
    const auto match = internetDateTime.match(value.toString());
    if (!match.hasMatch())
        return std::nullopt;
    const auto number = [&](int group) { return match.captured(group).toInt(); };
    const QDate date(number(1), number(2), number(3));
    const QTime time(number(4), number(5), number(6));
    // QDate and QTime reject impossible fields such as month 13 or second 60; offset hours above
    // 23 or minutes above 59 are refused. With "Z", the offset groups are empty and read as 0.
    if (!date.isValid() || !time.isValid() || number(10) > 23 || number(11) > 59)
        return std::nullopt;
    qint64 offsetSeconds = 0;
    // Group 8 is the "Z". Without it, the offset takes its sign from group 9: "+02:00" gives 7200
    // seconds, so 10:00 local becomes 08:00 UTC through the subtraction below.
    if (match.captured(8).isEmpty())
        offsetSeconds = (match.captured(9) == u'-' ? -1 : 1) * (number(10) * 3600LL + number(11) * 60LL);
    const auto utc = Timestamp::fromQDateTime(QDateTime(date, time, QTimeZone::utc()));
    if (!utc)
        return std::nullopt;
    // The fraction is padded or cut to six digits of microseconds: ".5" becomes 500000 and
    // ".1234567" becomes 123456.
    const QString fraction = (match.captured(7) + QStringLiteral("000000")).left(6);
    return utc->addSeconds(-offsetSeconds).addMicros(fraction.toLongLong());
}

std::optional<QUuid> NotificationPayload::recipient(const QVariantMap &userInfo)
{
    return parseActivationUUID(userInfo.value(QStringLiteral("recipientUserId")));
}
