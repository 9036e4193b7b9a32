#pragma once

#include "platform/backend/FilterValue.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Timestamp.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QTimeZone>
#include <QtCore/QUuid>

#include <optional>

// How the repositories write values into request bodies and filters: dates as
// "yyyy-MM-ddTHH:mm:ss.SSS" in UTC without a zone (the backend's columns read such text as UTC),
// UUIDs in upper-case canonical text, and a task's due day as its local "yyyy-MM-dd" key.
class BackendPayload {
public:
    static Json date(Timestamp time);
    static Json optionalDate(const std::optional<Timestamp> &time);
    static Json uuid(const QUuid &id);
    static Json uuids(const QList<QUuid> &ids);
    static Json text(const QString &text);
    static Json optionalText(const std::optional<QString> &text);

    // The Gregorian "yyyy-MM-dd" day that holds `time` in `zone` (the computer's zone unless a
    // test says otherwise).
    static QString dueDayKey(Timestamp time, const QTimeZone &zone = QTimeZone::systemTimeZone());
    static Json optionalDueDayKey(const std::optional<Timestamp> &time);

    static QList<zelvor::backend::FilterValue> filterValues(const QList<QUuid> &ids);
};
