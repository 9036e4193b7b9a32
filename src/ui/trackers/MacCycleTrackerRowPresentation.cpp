/*
 * Turns a tracker and its attention into the strings and the ratio that a tracker row shows. Every
 * function is static and reads only its arguments. percent is built on progress and
 * progressValueText on percent, so the clamp in progress bounds all three.
 */
#include "ui/trackers/MacCycleTrackerRowPresentation.h"

#include <algorithm>
#include <cmath>

QString MacCycleTrackerRowPresentation::countText(const CycleTracker &tracker)
{
    return QString::number(tracker.currentCount) + u'/' + QString::number(tracker.target);
}

QString MacCycleTrackerRowPresentation::countHelp(const CycleTracker &tracker)
{
    // Any cycle other than weekly reads as a month.
    const QString period =
        tracker.cycle == CycleTracker::Cycle::weekly ? QStringLiteral("week") : QStringLiteral("month");
    return QStringLiteral("%1 of %2 %3 this %4")
        .arg(QString::number(tracker.currentCount), QString::number(tracker.target), tracker.unitLabel, period);
}

double MacCycleTrackerRowPresentation::progress(const CycleTracker &tracker)
{
    // The divisor is floored at 1, so a zero or negative target never divides by zero. For
    // example, 7 of 5 gives 1.4, which is clamped to 1, and -2 of 5 gives -0.4, which is clamped
    // to 0.
    const double ratio =
        static_cast<double>(tracker.currentCount) / static_cast<double>(std::max<qint64>(tracker.target, 1));
    return std::clamp(ratio, 0.0, 1.0);
}

int MacCycleTrackerRowPresentation::percent(const CycleTracker &tracker)
{
    // Because the ratio is already clamped, the result stays within 0 to 100. For example, 2 of 3
    // gives 66.67, which rounds to 67.
    return static_cast<int>(std::round(progress(tracker) * 100.0));
}

QString MacCycleTrackerRowPresentation::progressValueText(const CycleTracker &tracker)
{
    return QString::number(percent(tracker)) + QStringLiteral(" percent");
}

QString MacCycleTrackerRowPresentation::chipText(const TrackerAttention &attention, bool showsOnTrack)
{
    using Kind = TrackerAttention::Kind;
    // Each non-ok kind returns its own text. Only ok falls through to the showsOnTrack choice
    // below.
    switch (attention.kind) {
    case Kind::overdue:
        return QStringLiteral("OVERDUE");
    case Kind::behind:
        return QStringLiteral("BEHIND PACE BY ") + QString::number(attention.shortfall);
    case Kind::dueSoon:
        return QStringLiteral("DUE SOON");
    case Kind::resetSoon:
        return QStringLiteral("RESETS SOON");
    case Kind::ok:
        break;
    }
    return showsOnTrack ? QStringLiteral("ON TRACK") : QString();
}

QString MacCycleTrackerRowPresentation::chipHex(const TrackerAttention &attention)
{
    using Kind = TrackerAttention::Kind;
    // ok falls through to green even when chipText returns no text for the row, so the colour does
    // not depend on showsOnTrack.
    switch (attention.kind) {
    case Kind::overdue:
        return {};
    case Kind::behind:
        return QStringLiteral("#D97706");
    case Kind::dueSoon:
        return QStringLiteral("#EA580C");
    case Kind::resetSoon:
        return QStringLiteral("#7C3AED");
    case Kind::ok:
        break;
    }
    return QStringLiteral("#059669");
}
