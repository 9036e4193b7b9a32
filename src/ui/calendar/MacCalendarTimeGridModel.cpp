/*
 * Feeds the week and day time grid to QML: the day headers, the 24 hour labels, the timed blocks
 * and the all-day chips. setLayout, setWidth and setScale store their input and call rebuild.
 * rebuild builds a geometry from the current scale, scope, width and day count, recomputes the
 * headers, labels, blocks and chips from it, then emits geometryChanged once. hourAt, timeOfDayAt
 * and contentYAt convert between positions and hours with the same hour height, and styledItem
 * fills the fields that blocks and chips share.
 */
#include "ui/calendar/MacCalendarTimeGridModel.h"

#include "services/domain/DateTemplateFormat.h"
#include "ui/calendar/MacCalendarEntryStyle.h"
#include "ui/calendar/MacCalendarTimeGridLayout.h"
#include "viewmodels/calendar/CalendarOccurrenceHelp.h"
#include "viewmodels/calendar/CalendarTimeLabels.h"

#include <QtCore/QVariantMap>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Fills only the id, title, symbol, colours and help; callers add the frame and the time fields.
MacCalendarGridItem styledItem(const MacCalendarOccurrence &occurrence, const CalendarContext &calendar)
{
    MacCalendarGridItem item;
    item.occurrenceId = occurrence.id();
    item.title = occurrence.entry.title();
    item.symbol = MacCalendarEntryStyle::entrySymbol(occurrence.entry);
    const DynamicColor color = MacCalendarEntryStyle::calendarEntryColor(occurrence.entry);
    item.colorLight = color.light;
    item.colorDark = color.dark;
    item.help = CalendarOccurrenceHelp::calendarOccurrenceHelp(occurrence, calendar);
    return item;
}

} // namespace

MacCalendarTimeGridModel::MacCalendarTimeGridModel(QObject *parent)
    : QObject(parent), m_blocks(new MacCalendarGridItemListModel(this)), m_chips(new MacCalendarGridItemListModel(this))
{
    // Computed from the starting state, so the labels are present before the first setLayout.
    m_hourLabels = computeHourLabels();
}

void MacCalendarTimeGridModel::setLayout(const MacCalendarLayout &layout, Timestamp today, bool isDayScope,
                                         const CalendarContext &calendar)
{
    m_layout = layout;
    m_today = today;
    m_isDayScope = isDayScope;
    m_calendar = calendar;
    // No comparison is made with the previous layout, so every call rebuilds all four lists.
    rebuild();
}

void MacCalendarTimeGridModel::setWidth(double width)
{
    // Skipping a near-equal width avoids rebuilding every list for a resize that leaves the size
    // unchanged.
    if (qFuzzyCompare(width, m_width))
        return;
    m_width = width;
    rebuild();
}

void MacCalendarTimeGridModel::setScale(double scale)
{
    if (qFuzzyCompare(scale, m_scale))
        return;
    m_scale = scale;
    rebuild();
}

MacCalendarTimeGridGeometry MacCalendarTimeGridModel::geometry() const
{
    // Built fresh on each call, so it always reflects the current members; callers keep it in a
    // local rather than rebuilding it for each item.
    return MacCalendarTimeGridGeometry(m_scale, m_isDayScope, m_width, dayCount());
}

double MacCalendarTimeGridModel::allDayHeight() const
{
    return MacCalendarTimeGridLayout::allDayRowHeight(m_layout, geometry());
}

QVariantList MacCalendarTimeGridModel::computeDayHeaders() const
{
    const MacCalendarTimeGridGeometry geo = geometry();
    QVariantList headers;
    for (int column = 0; column < m_layout.days.size(); ++column) {
        const QDate day = m_calendar.day(m_layout.days[column]);
        // x and width come from the same geometry as the blocks, so each header sits exactly over
        // its column.
        headers.append(QVariantMap{
            {u"weekday"_s, formatDateFromTemplate(day, u"EEE"_s, m_calendar.locale()).toUpper()},
            {u"dayNumber"_s, QString::number(day.day())},
            {u"isToday"_s, day == m_calendar.day(m_today)},
            {u"x"_s, geo.columnX(column)},
            {u"width"_s, geo.columnWidth()},
        });
    }
    return headers;
}

QStringList MacCalendarTimeGridModel::computeHourLabels() const
{
    // The labels are formatted against the first shown day, or against today when no days are
    // shown.
    const Timestamp reference = m_layout.days.isEmpty() ? m_today : m_layout.days.first();
    QStringList labels;
    for (int hour = 0; hour < 24; ++hour)
        labels.append(CalendarTimeLabels::calendarHourLabel(hour, reference, m_calendar));
    return labels;
}

QDateTime MacCalendarTimeGridModel::dayAt(int column) const
{
    // A column outside the shown days gives an invalid QDateTime.
    if (column < 0 || column >= m_layout.days.size())
        return {};
    return m_layout.days[column].toQDateTime(m_calendar.timeZone());
}

int MacCalendarTimeGridModel::hourAt(double y) const
{
    const double height = hourHeight();
    // A zero hour height would divide by zero, so it maps to hour 0.
    if (height <= 0)
        return 0;
    // y is divided into whole hours and clamped to 0..23; with 56-point hours, a y of 120 gives
    // hour 2, and any y below the grid gives 23.
    return std::clamp(int(std::floor(y / height)), 0, 23);
}

double MacCalendarTimeGridModel::timeOfDayAt(double contentY) const
{
    const double height = hourHeight();
    if (height <= 0)
        return 0;
    // The inset is added before dividing here and subtracted in contentYAt, so the two calls
    // invert each other within 0..24 fractional hours.
    return std::clamp((contentY + hoursTopInset()) / height, 0.0, 24.0);
}

double MacCalendarTimeGridModel::contentYAt(double timeOfDay) const
{
    // With 56-point hours and an inset of 448, 9.5 gives 532 − 448 = 84.
    return std::clamp(timeOfDay, 0.0, 24.0) * hourHeight() - hoursTopInset();
}

QList<MacCalendarGridItem> MacCalendarTimeGridModel::blockItems() const
{
    const MacCalendarTimeGridGeometry geo = geometry();
    QList<MacCalendarGridItem> items;
    // timedBlocks lists the blocks column by column, and that order is kept in the list model,
    // which sets the drawing order.
    for (const MacCalendarTimedBlock &block : MacCalendarTimeGridLayout::timedBlocks(m_layout, geo, m_calendar)) {
        MacCalendarGridItem item = styledItem(block.occurrence, m_calendar);
        item.frame = MacCalendarTimeGridLayout::blockFrame(block, geo);
        item.showsSecondLine = block.showsSecondLine();
        item.projectName = block.occurrence.entry.project() ? block.occurrence.entry.project()->name : QString();
        item.timeText = CalendarTimeLabels::occurrenceTimeRangeLabel(block.occurrence, m_calendar);
        // Timed blocks always show their time range, whereas chips decide this per entry.
        item.showsTime = true;
        items.append(item);
    }
    return items;
}

QList<MacCalendarGridItem> MacCalendarTimeGridModel::chipItems() const
{
    const MacCalendarTimeGridGeometry geo = geometry();
    QList<MacCalendarGridItem> items;
    for (int column = 0; column < m_layout.days.size(); ++column) {
        // value() gives an empty list for a day with no all-day entries.
        const QList<MacCalendarOccurrence> occurrences = m_layout.allDayByDay.value(m_layout.days[column]);
        for (int index = 0; index < occurrences.size(); ++index) {
            const MacCalendarOccurrence &occurrence = occurrences[index];
            MacCalendarGridItem item = styledItem(occurrence, m_calendar);
            const double padding = geo.allDayCellPadding();
            // Chips stack down the cell with an unscaled one-point gap, matching allDayRowHeight;
            // with a chip height of 18 and a padding of 2, the chip at index 2 starts at 2 + 2 ×
            // 19 = 40.
            item.frame = QRectF(geo.columnX(column) + padding, padding + index * (geo.allDayChipHeight() + 1),
                                std::max(0.0, geo.columnWidth() - 2 * padding), geo.allDayChipHeight());
            item.showsTime = MacCalendarEntryStyle::chipShowsTime(occurrence.entry, true);
            if (item.showsTime)
                item.timeText = CalendarTimeLabels::calendarTimeLabel(occurrence.start, m_calendar);
            items.append(item);
        }
    }
    return items;
}

// The hour labels are recomputed because their reference day can change with the layout, and
// geometryChanged is emitted only after every list is replaced.
void MacCalendarTimeGridModel::rebuild()
{
    m_dayHeaders = computeDayHeaders();
    m_hourLabels = computeHourLabels();
    m_blocks->setItems(blockItems());
    m_chips->setItems(chipItems());
    emit geometryChanged();
}

#include "moc_MacCalendarTimeGridModel.cpp"
