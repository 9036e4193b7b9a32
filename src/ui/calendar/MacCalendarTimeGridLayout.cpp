#include "ui/calendar/MacCalendarTimeGridLayout.h"

#include <algorithm>
#include <cmath>

namespace MacCalendarTimeGridLayout {

namespace {

constexpr qint64 microsPerSecond = 1'000'000;
constexpr qint64 hourMicros = 3600 * microsPerSecond;

// One shown day on the wall clock: its first moment and its last second (23:59:59). On a day of
// 24 hours the wall clock is the time since the day began, which spares a time-zone lookup per
// block; a day with a clock change reads each moment in the zone.
struct DayFrame {
    Timestamp start;
    Timestamp last;
    bool uniform = true;

    DayFrame(Timestamp day, const CalendarContext &calendar)
    {
        const QDate date = calendar.day(day);
        start = calendar.startOfDay(date);
        last = calendar.startOfDay(date.addDays(1)).addMicros(-microsPerSecond);
        uniform = start.microsTo(last) == 86'399 * microsPerSecond;
    }

    bool holds(Timestamp time) const { return start <= time && time <= last; }

    // Seconds since local midnight as the wall clock of the day reads them.
    double wallSeconds(Timestamp time, const CalendarContext &calendar) const
    {
        if (uniform && holds(time))
            return start.microsTo(time) / double(microsPerSecond);
        return calendar.localDateTime(time).time().msecsSinceStartOfDay() / 1000.0;
    }
};

Placement place(const MacCalendarOccurrence &occurrence, const DayFrame &frame,
                const MacCalendarTimeGridGeometry &geometry, const CalendarContext &calendar)
{
    const Timestamp start = occurrence.start;
    const Timestamp provisional = occurrence.end.value_or(start.addMicros(hourMicros));
    const Timestamp clipped = frame.last < provisional ? frame.last : provisional;
    const Timestamp drawnEnd = clipped < start ? start.addMicros(hourMicros) : clipped;

    const double startSeconds = frame.wallSeconds(start, calendar);
    // Seconds count in the length only; the top is the start's whole minute.
    const double startMinute = std::floor(startSeconds / 60);
    // On the wall clock where it can be read there (a block that ends on its own day, after its
    // start); otherwise by elapsed time.
    double minutes = (frame.wallSeconds(drawnEnd, calendar) - startSeconds) / 60.0;
    if (!frame.holds(drawnEnd) || !frame.holds(start) || minutes < 0)
        minutes = start.microsTo(drawnEnd) / double(microsPerSecond) / 60.0;
    minutes = std::max(minutes, MacCalendarTimeGridGeometry::shortestMinutes);

    const double hourHeight = geometry.hourHeight();
    double height = minutes / 60.0 * hourHeight;
    if (height <= geometry.minimumBlockHeight())
        height = geometry.minimumBlockHeight();
    return {startMinute / 60.0 * hourHeight, height};
}

} // namespace

Placement placeBlock(const MacCalendarOccurrence &occurrence, Timestamp day,
                     const MacCalendarTimeGridGeometry &geometry, const CalendarContext &calendar)
{
    return place(occurrence, DayFrame(day, calendar), geometry, calendar);
}

QList<MacCalendarTimedBlock> timedBlocks(const MacCalendarLayout &layout, const MacCalendarTimeGridGeometry &geometry,
                                         const CalendarContext &calendar)
{
    // Sized once: a crowded week holds hundreds of blocks, and growing the list step by step
    // copied them all again at each step.
    qsizetype count = 0;
    for (const QList<MacCalendarOccurrence> &day : layout.timedByDay)
        count += day.size();
    QList<MacCalendarTimedBlock> blocks;
    blocks.reserve(count);
    for (int column = 0; column < layout.days.size(); ++column) {
        const Timestamp day = layout.days[column];
        const auto found = layout.timedByDay.constFind(day);
        if (found == layout.timedByDay.constEnd())
            continue;
        const DayFrame frame(day, calendar);
        for (const MacCalendarOccurrence &occurrence : *found) {
            const Placement placement = place(occurrence, frame, geometry, calendar);
            blocks.append(
                {.occurrence = occurrence, .column = column, .top = placement.top, .height = placement.height});
        }
    }
    return blocks;
}

QRectF blockFrame(const MacCalendarTimedBlock &block, const MacCalendarTimeGridGeometry &geometry)
{
    const double inset = geometry.blockInset();
    return {geometry.columnX(block.column) + inset, block.top, std::max(0.0, geometry.columnWidth() - 2 * inset),
            block.height};
}

double allDayRowHeight(const MacCalendarLayout &layout, const MacCalendarTimeGridGeometry &geometry)
{
    qsizetype fullest = 0;
    for (const Timestamp day : layout.days)
        fullest = std::max(fullest, layout.allDayByDay.value(day).size());
    const double chips = fullest * geometry.allDayChipHeight() + std::max<qsizetype>(0, fullest - 1);
    return std::max(geometry.allDayMinimumHeight(), chips + 2 * geometry.allDayCellPadding());
}

} // namespace MacCalendarTimeGridLayout
