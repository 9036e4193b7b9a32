#pragma once

#include "models/CheckIn.h"
#include "models/CheckInUpdate.h"
#include "platform/foundation/Timestamp.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QTimeZone>
#include <QtCore/QUuid>

#include <QCoro/QCoroTask>

namespace zelvor::backend {
class BackendClient;
}

// Reads and writes "check_ins" with their follow-up lines ("check_in_updates"). Texts go out
// exactly as given. GUI thread; no state beyond the shared client.
class CheckInRepository {
public:
    explicit CheckInRepository(zelvor::backend::BackendClient &client);

    // One day's check-ins of the organisation, oldest first, each with its follow-up lines.
    QCoro::Task<QList<CheckIn>> fetchForDay(QString organizationName, QString localCalendarDate);
    // The organisation's `limit` newest check-ins across all days.
    QCoro::Task<QList<CheckIn>> fetchRecent(QString organizationName, int limit);
    // Throws WorkspaceWriteError (checkInDeletion) unless exactly this check-in was deleted.
    QCoro::Task<void> remove(QUuid id);
    QCoro::Task<CheckIn> insert(QUuid userId, QString organizationName, QString message, QString localCalendarDate);
    QCoro::Task<CheckInUpdate> insertUpdate(QUuid checkInId, QUuid userId, QString message);

    // The day a check-in is filed under: "yyyy-MM-dd" of the Gregorian day holding `time` in
    // `zone` (the computer's zone at the moment of the call unless told otherwise), always with
    // ASCII digits whatever the locale.
    static QString localCalendarDate(Timestamp time, const QTimeZone &zone = QTimeZone::systemTimeZone());

private:
    zelvor::backend::BackendClient &m_client;
};
