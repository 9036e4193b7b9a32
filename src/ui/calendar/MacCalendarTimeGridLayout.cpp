#include "ui/calendar/MacCalendarTimeGridLayout.h"

#include <algorithm>
#include <cmath>
#include <numeric>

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

// Lanes within groups of blocks that overlap one another: each block takes the first lane free
// at its top; every block of a group shares the group's lane count.
void assignLanes(QList<MacCalendarTimedBlock> &blocks, qsizetype from, qsizetype to)
{
    QList<qsizetype> order(to - from);
    std::iota(order.begin(), order.end(), from);
    std::stable_sort(order.begin(), order.end(),
                     [&](qsizetype a, qsizetype b) { return blocks[a].top < blocks[b].top; });
    QList<double> laneBottoms;
    QList<qsizetype> group;
    double groupBottom = -1;
    const auto closeGroup = [&] {
        for (qsizetype index : group)
            blocks[index].laneCount = int(laneBottoms.size());
        group.clear();
        laneBottoms.clear();
    };
    for (qsizetype index : order) {
        MacCalendarTimedBlock &block = blocks[index];
        if (!group.isEmpty() && block.top >= groupBottom)
            closeGroup();
        const auto free =
            std::find_if(laneBottoms.begin(), laneBottoms.end(), [&](double bottom) { return bottom <= block.top; });
        if (free == laneBottoms.end()) {
            block.lane = int(laneBottoms.size());
            laneBottoms.append(block.top + block.height);
        } else {
            block.lane = int(free - laneBottoms.begin());
            *free = block.top + block.height;
        }
        groupBottom = group.isEmpty() ? block.top + block.height : std::max(groupBottom, block.top + block.height);
        group.append(index);
    }
    closeGroup();
}

// Whether `upper`, drawn over `lower`, hides the title of `lower`: it starts within that title's
// line and lies over the title's start, leaving less than a readable width of it uncovered.
bool hidesTitle(const MacCalendarTimedBlock &upper, const MacCalendarTimedBlock &lower,
                const MacCalendarTimeGridGeometry &geometry)
{
    if (upper.top < lower.top || upper.top >= lower.top + geometry.titleLineHeight())
        return false;
    const double column = geometry.columnWidth();
    const double readable = geometry.readableBlockWidth();
    const LaneFrame over = laneFrame(upper.lane, upper.laneCount, column, readable);
    const LaneFrame under = laneFrame(lower.lane, lower.laneCount, column, readable);
    const bool overlaps = over.x < under.x + under.width && under.x < over.x + over.width;
    return overlaps && over.x - under.x < readable;
}

// Blocks are drawn in list order, each over the ones before it. A block that would hide the
// title of one beneath it starts below that title instead and keeps its end (or the minimum
// height), so blocks that start together in a cascade show their titles one under the other.
void uncoverTitles(QList<MacCalendarTimedBlock> &blocks, qsizetype from, qsizetype to,
                   const MacCalendarTimeGridGeometry &geometry)
{
    for (qsizetype upper = from; upper < to; ++upper) {
        MacCalendarTimedBlock &block = blocks[upper];
        const double bottom = block.top + block.height;
        bool moved = true;
        // Moving down past one title may land on the next one's; tops only grow, so this ends.
        while (moved) {
            moved = false;
            for (qsizetype lower = from; lower < upper; ++lower) {
                if (hidesTitle(block, blocks[lower], geometry)) {
                    block.top = blocks[lower].top + geometry.titleLineHeight();
                    moved = true;
                }
            }
        }
        block.height = std::max(bottom - block.top, geometry.minimumBlockHeight());
    }
}

} // namespace

LaneFrame laneFrame(int lane, int laneCount, double columnWidth, double readableWidth)
{
    columnWidth = std::max(0.0, columnWidth);
    if (laneCount <= 1)
        return {0, columnWidth};
    lane = std::clamp(lane, 0, laneCount - 1);
    const double sideBySide = columnWidth / laneCount;
    if (sideBySide >= readableWidth)
        return {lane * sideBySide, sideBySide};
    const double width = std::min(readableWidth, columnWidth);
    const double step = (columnWidth - width) / (laneCount - 1);
    return {lane * step, width};
}

Placement placeBlock(const MacCalendarOccurrence &occurrence, Timestamp day,
                     const MacCalendarTimeGridGeometry &geometry, const CalendarContext &calendar)
{
    return place(occurrence, DayFrame(day, calendar), geometry, calendar);
}

QList<MacCalendarTimedBlock> timedBlocks(const MacCalendarLayout &layout, const MacCalendarTimeGridGeometry &geometry,
                                         const CalendarContext &calendar)
{
    QList<MacCalendarTimedBlock> blocks;
    for (int column = 0; column < layout.days.size(); ++column) {
        const Timestamp day = layout.days[column];
        const auto found = layout.timedByDay.constFind(day);
        if (found == layout.timedByDay.constEnd())
            continue;
        const qsizetype first = blocks.size();
        const DayFrame frame(day, calendar);
        for (const MacCalendarOccurrence &occurrence : *found) {
            const Placement placement = place(occurrence, frame, geometry, calendar);
            blocks.append({occurrence, column, 0, 1, placement.top, placement.height});
        }
        assignLanes(blocks, first, blocks.size());
        uncoverTitles(blocks, first, blocks.size(), geometry);
    }
    return blocks;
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
