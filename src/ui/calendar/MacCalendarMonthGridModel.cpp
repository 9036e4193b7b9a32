/*
 * Turns the month layout into the two list models the grid draws, and recomputes everything
 * whenever the layout, width, height or scale changes. Each setter stores its input and calls
 * rebuild, which recomputes the weekday names, then the cells, then the bars, and emits
 * geometryChanged once. Cells and bars both depend on laneCapacity, which follows from the row
 * height. A bar is listed only when its lane is below that capacity, and the bars at or beyond it
 * are counted in the hidden counts of the days they cover. Row i takes its days from weeks[i] and
 * its bars from monthWeeks[i].
 */
#include "ui/calendar/MacCalendarMonthGridModel.h"

#include "services/domain/DateTemplateFormat.h"
#include "ui/calendar/MacCalendarEntryStyle.h"
#include "ui/calendar/MacCalendarMonthGridLayout.h"
#include "viewmodels/calendar/CalendarOccurrenceHelp.h"
#include "viewmodels/calendar/CalendarTimeLabels.h"

using namespace Qt::StringLiterals;
namespace Grid = MacCalendarMonthGridLayout;

// Both list models are children of this object, so they are deleted with it, and they are never
// replaced, which is why the cells and bars properties are CONSTANT.
MacCalendarMonthGridModel::MacCalendarMonthGridModel(QObject *parent)
    : QObject(parent), m_bars(new MacCalendarGridItemListModel(this)), m_cells(new MacCalendarMonthCellListModel(this))
{
}

// No comparison is made with the previous layout, so every call rebuilds both lists.
void MacCalendarMonthGridModel::setLayout(const MacCalendarLayout &layout, Timestamp focusedDate, Timestamp today,
                                          const CalendarContext &calendar)
{
    m_layout = layout;
    m_focusedDate = focusedDate;
    m_today = today;
    m_calendar = calendar;
    rebuild();
}

void MacCalendarMonthGridModel::setWidth(double width)
{
    // Skipping a near-equal width avoids rebuilding both lists on a resize step that leaves the
    // size unchanged; qFuzzyCompare is relative, so near zero only an exact match counts as equal.
    if (qFuzzyCompare(width, m_width))
        return;
    m_width = width;
    rebuild();
}

void MacCalendarMonthGridModel::setHeight(double height)
{
    if (qFuzzyCompare(height, m_height))
        return;
    m_height = height;
    rebuild();
}

void MacCalendarMonthGridModel::setScale(double scale)
{
    if (qFuzzyCompare(scale, m_scale))
        return;
    m_scale = scale;
    rebuild();
}

// Names follow the days of the first week, so they start on whatever weekday the layout's weeks
// start on; each is formatted with the "EEE" template in the calendar's locale and upper-cased.
QStringList MacCalendarMonthGridModel::computeWeekdays() const
{
    QStringList names;
    if (m_layout.weeks.isEmpty())
        return names;
    for (const Timestamp day : m_layout.weeks.first())
        names.append(formatDateFromTemplate(m_calendar.day(day), u"EEE"_s, m_calendar.locale()).toUpper());
    return names;
}

// m_height is the height below the weekday header, so with 600 points and 6 weeks each row gets
// 100.
double MacCalendarMonthGridModel::rowHeight() const
{
    return Grid::rowHeight(m_height, rowCount());
}

int MacCalendarMonthGridModel::laneCapacity() const
{
    return Grid::laneCapacity(rowHeight(), m_scale);
}

QList<MacCalendarMonthCell> MacCalendarMonthGridModel::cellItems() const
{
    QList<MacCalendarMonthCell> cells;
    // Computed once, because every row has the same height and so the same capacity.
    const int capacity = laneCapacity();
    const QDate focused = m_calendar.day(m_focusedDate);
    const QDate today = m_calendar.day(m_today);
    for (int row = 0; row < m_layout.weeks.size(); ++row) {
        // hidden.value(column) falls back to 0 for any column the returned list does not reach, so
        // a row with fewer counts than days shows no overflow there.
        const QList<int> hidden = Grid::hiddenCounts(m_layout.monthWeeks.value(row), capacity);
        const QList<Timestamp> &week = m_layout.weeks[row];
        for (int column = 0; column < week.size(); ++column) {
            const QDate day = m_calendar.day(week[column]);
            MacCalendarMonthCell cell;
            // Positions run on across rows, so in seven-day weeks the first cell of the second row
            // is 7.
            cell.position = int(cells.size());
            cell.date = week[column].toQDateTime(m_calendar.timeZone());
            cell.dayNumber = QString::number(day.day());
            // Year and month are both compared with the focused date, so leading and trailing days
            // from the neighbouring months are marked out of month.
            cell.inMonth = day.year() == focused.year() && day.month() == focused.month();
            cell.isToday = day == today;
            cell.hiddenCount = hidden.value(column);
            if (cell.hiddenCount > 0)
                cell.overflowText = Grid::overflowText(cell.hiddenCount);
            // Cells tile the grid from its top-left: with columns of 100 and rows of 90, the cell
            // at row 2 and column 3 sits at (300, 180).
            cell.frame = QRectF(column * columnWidth(), row * rowHeight(), columnWidth(), rowHeight());
            cells.append(cell);
        }
    }
    return cells;
}

QList<MacCalendarGridItem> MacCalendarMonthGridModel::barItems() const
{
    QList<MacCalendarGridItem> items;
    const int capacity = laneCapacity();
    // Both bounds are checked, so a monthWeeks row without a matching week is skipped.
    for (int row = 0; row < m_layout.monthWeeks.size() && row < m_layout.weeks.size(); ++row) {
        for (const MacCalendarSpan &span : m_layout.monthWeeks[row]) {
            // Bars at or beyond the capacity are left out here and appear only in the cells'
            // hidden counts, so a bar is either drawn or counted, never both.
            if (span.lane >= capacity)
                continue;
            const Grid::BarFrame frame = Grid::barFrame(span, columnWidth(), m_scale);
            MacCalendarGridItem item;
            const CalendarEntry &entry = span.occurrence.entry;
            // A bar of an occurrence in two rows is two pieces.
            item.occurrenceId = span.id() + u"@"_s + QString::number(row);
            // The frame's y is measured within the row below the day number strip, so the row's
            // top and the header height are added; with rows of 100 and a header of 20, a bar in
            // row 2 with y 4 starts at 224.
            item.frame =
                QRectF(frame.x, row * rowHeight() + Grid::headerHeight(m_scale) + frame.y, frame.width, frame.height);
            item.leadingInset = frame.leadingInset;
            item.trailingInset = frame.trailingInset;
            item.title = entry.title();
            item.symbol = MacCalendarEntryStyle::entrySymbol(entry);
            const DynamicColor color = MacCalendarEntryStyle::calendarEntryColor(entry);
            item.colorLight = color.light;
            item.colorDark = color.dark;
            item.help = CalendarOccurrenceHelp::calendarSpanHelp(span, m_calendar);
            item.showsTime = MacCalendarEntryStyle::spanShowsTime(span);
            // The time label is built only for spans that show time, so timeText stays empty
            // otherwise.
            if (item.showsTime)
                item.timeText = CalendarTimeLabels::calendarTimeLabel(span.occurrence.start, m_calendar);
            item.showsAccent = MacCalendarEntryStyle::spanShowsAccent(span);
            items.append(item);
        }
    }
    return items;
}

// The weekday names and both lists are updated before geometryChanged is emitted, so QML that
// reads any property on that signal sees the new values.
void MacCalendarMonthGridModel::rebuild()
{
    m_weekdays = computeWeekdays();
    m_cells->setCells(cellItems());
    m_bars->setItems(barItems());
    emit geometryChanged();
}

#include "moc_MacCalendarMonthGridModel.cpp"
