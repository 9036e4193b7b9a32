#pragma once

#include "platform/foundation/Json.h"
#include "platform/foundation/JsonView.h"
#include "platform/foundation/Timestamp.h"
#include "platform/foundation/TimestampFormat.h"

#include <QtCore/QString>
#include <QtCore/QUuid>

// One follow-up line of a check-in (a row of "check_in_updates"), identified by `id`. It only
// ever arrives nested in its check-in, which is how its check-in and author are known.
struct CheckInUpdate {
    QUuid id;
    QString message;
    Timestamp createdAt;

    static CheckInUpdate fromJson(const JsonView &json, TimestampFormat format = TimestampFormat::backendText);
    Json toJson(TimestampFormat format = TimestampFormat::backendText) const;

    friend bool operator==(const CheckInUpdate &, const CheckInUpdate &) = default;
};

size_t qHash(const CheckInUpdate &update, size_t seed = 0);
