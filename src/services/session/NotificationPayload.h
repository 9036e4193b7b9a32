#pragma once

#include "platform/foundation/Timestamp.h"

#include <QUuid>
#include <QVariant>
#include <QVariantMap>
#include <optional>

// Reading the payload ("user info") of a remote notification.
class NotificationPayload {
public:
    // A UUID value as it is, UUID text in either case parsed; anything else (or nothing) is none.
    static std::optional<QUuid> parseActivationUUID(const QVariant &value);
    // An internet date-time (RFC 3339: "T", zone "Z" or "+hh:mm"), with or without fractional
    // seconds; anything else is none.
    static std::optional<Timestamp> parseOccurrenceStart(const QVariant &value);
    static std::optional<QUuid> recipient(const QVariantMap &userInfo);
};
