#pragma once

#include "models/CycleTracker.h"
#include "platform/foundation/CalendarContext.h"
#include "platform/foundation/Timestamp.h"
#include "viewmodels/trackers/TrackerAttention.h"
#include "viewmodels/trackers/TrackerPeriod.h"

#include <QtCore/QDate>
#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

// The cycle rules every tracker view shares: pure functions of a tracker, a moment and the user's
// calendar. Weekdays are numbered 1 = Sunday … 7 = Saturday, as the rows store them.
class TrackerCycleRules {
public:
    // 1 = Sunday … 7 = Saturday.
    static int weekdayNumber(QDate day);
    // The day a period key names; nothing when the key does not read.
    static std::optional<QDate> dayFromPeriodKey(const QString &key);
    static QString periodKey(QDate day);
    // The stored period; a key that does not read stands for the current moment.
    static TrackerPeriod periodBounds(const CycleTracker &tracker, const CalendarContext &calendar);
    static QString periodStartKey(CycleTracker::Cycle cycle, Timestamp date, const CalendarContext &calendar);
    static QString nextPeriodStartKey(const CycleTracker &tracker, const CalendarContext &calendar);
    // A tracker whose period has ended with its target met, moved into the next period with count
    // 0; nothing otherwise. It moves one period, however many have passed.
    static std::optional<CycleTracker> rolledToCurrentPeriod(const CycleTracker &tracker, Timestamp date,
                                                             const CalendarContext &calendar);
    static CycleTracker trackerAsOf(const CycleTracker &tracker, Timestamp date, const CalendarContext &calendar);
    static QList<QDate> checkpointDates(const CycleTracker &tracker, const CalendarContext &calendar);
    static QList<qint64> checkpointQuotas(qint64 target, qsizetype checkpointCount);
    // The day the stored period is due, always inside it.
    static QDate nextDueDate(const CycleTracker &tracker, const CalendarContext &calendar);
    static double evenPaceExpectedCount(const CycleTracker &tracker, Timestamp date, const CalendarContext &calendar);
    static std::optional<double> checkpointExpectedCount(const CycleTracker &tracker, Timestamp date,
                                                         const CalendarContext &calendar);
    static bool isBehindCheckpoints(const CycleTracker &tracker, Timestamp date, const CalendarContext &calendar);
    static bool isBehindPace(const CycleTracker &tracker, Timestamp date, const CalendarContext &calendar);
    static qint64 paceShortfall(const CycleTracker &tracker, Timestamp date, const CalendarContext &calendar);
    static TrackerAttention attention(const CycleTracker &tracker, Timestamp date, const CalendarContext &calendar);
    static QString dueLine(const CycleTracker &tracker, Timestamp date, const CalendarContext &calendar);
    static bool attentionOrder(const CycleTracker &a, const CycleTracker &b, Timestamp date,
                               const CalendarContext &calendar);
};
