/*
 * Keeps a list model of calendar cells in step with a month grid. Each public method changes the
 * grid or the pick limits, then calls refresh, which rebuilds every cell from the grid and emits
 * monthChanged. Cells are keyed by their position, so rows keep their identity while their
 * contents change. A chosen day leaves through pick, which turns it into noon in the calendar's
 * time zone and emits daySelected.
 */
#include "MacTaskMonthCalendarModel.h"

#include "ui/taskdetail/MacPanelDays.h"

MacTaskMonthCalendarModel::MacTaskMonthCalendarModel(CalendarContext calendar, Timestamp selection, QObject *parent)
    : KeyedListModel<MacMonthCalendarCell>(parent), m_calendar(std::move(calendar)),
      m_grid(m_calendar.day(selection), m_calendar.firstWeekday())
{
    // Builds the cells at once, so the view has rows before any other call.
    refresh();
}

void MacTaskMonthCalendarModel::refresh()
{
    // Today is read again on every refresh, so the today mark follows the clock at the next
    // rebuild.
    const QDate today = m_calendar.day(m_calendar.now());
    QList<MacMonthCalendarCell> cells;
    const QList<QDate> days = m_grid.gridDays();
    for (int position = 0; position < days.size(); ++position) {
        const QDate day = days.at(position);
        // Each cell combines the grid's selection, month, hover and focus state with the pick
        // limits, and its position also serves as its row key.
        cells.append({position, day, day == m_grid.selection(), day == today, m_grid.isInDisplayedMonth(day),
                      m_grid.hoveredDay() == day, m_grid.showsFocus(day), isPickable(day)});
    }
    replaceRows(cells);
    // Emitted on every refresh, even when the month is unchanged, so the title and focus bindings
    // are reread.
    emit monthChanged();
}

QVariant MacTaskMonthCalendarModel::data(const QModelIndex &index, int role) const
{
    // Invalid indexes and indexes with a parent give an empty variant.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const MacMonthCalendarCell &cell = rows().at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    // DisplayRole and dayNumberRole both return the day of the month.
    case dayNumberRole:
        return cell.day.day();
    case isSelectedRole:
        return cell.isSelected;
    case isTodayRole:
        return cell.isToday;
    case isInMonthRole:
        return cell.isInMonth;
    case isHoveredRole:
        return cell.isHovered;
    case isFocusedRole:
        return cell.isFocused;
    case accessibleNameRole:
        return MacMonthCalendarGrid::dayAccessibleName(cell.day, m_calendar.locale());
    case isEnabledRole:
        return cell.isEnabled;
    default:
        return {};
    }
}

QHash<int, QByteArray> MacTaskMonthCalendarModel::roleNames() const
{
    return {
        {dayNumberRole, "dayNumber"},           {isSelectedRole, "isSelected"}, {isTodayRole, "isToday"},
        {isInMonthRole, "isInMonth"},           {isHoveredRole, "isHovered"},   {isFocusedRole, "isFocused"},
        {accessibleNameRole, "accessibleName"}, {isEnabledRole, "isEnabled"},
    };
}

QString MacTaskMonthCalendarModel::monthTitle() const
{
    return MacMonthCalendarGrid::monthTitle(m_grid.displayedMonth(), m_calendar.locale());
}

QStringList MacTaskMonthCalendarModel::weekdaySymbols() const
{
    return MacMonthCalendarGrid::weekdaySymbols(m_calendar.locale(), m_calendar.firstWeekday());
}

void MacTaskMonthCalendarModel::setCalendarFocused(bool focused)
{
    // An unchanged focus state returns early and skips the rebuild.
    if (focused == m_grid.isCalendarFocused())
        return;
    m_grid.setCalendarFocused(focused);
    refresh();
}

void MacTaskMonthCalendarModel::syncToSelection(Timestamp selection)
{
    const QDate day = m_calendar.day(selection);
    // Compares whole days, so a new time on the same day does nothing; showSelection, by contrast,
    // always resyncs and rebuilds.
    if (day == m_grid.selection())
        return;
    m_grid.syncToSelection(day);
    refresh();
}

void MacTaskMonthCalendarModel::showSelection(Timestamp selection)
{
    m_grid.syncToSelection(m_calendar.day(selection));
    refresh();
}

void MacTaskMonthCalendarModel::setLatestDay(std::optional<QDate> day)
{
    // An unchanged limit skips the rebuild; a changed one re-evaluates isEnabled on every cell.
    if (day == m_latestDay)
        return;
    m_latestDay = day;
    refresh();
}

void MacTaskMonthCalendarModel::setEarliestDay(std::optional<QDate> day)
{
    if (day == m_earliestDay)
        return;
    m_earliestDay = day;
    refresh();
}

void MacTaskMonthCalendarModel::pick(QDate day)
{
    // noonOf may give no time; in that case no signal is sent.
    if (const std::optional<Timestamp> noon = MacPanelDays::noonOf(day, m_calendar))
        emit daySelected(noon->toQDateTime(m_calendar.timeZone()));
}

void MacTaskMonthCalendarModel::moveFocus(int days)
{
    m_grid.moveFocus(days);
    refresh();
}

void MacTaskMonthCalendarModel::selectFocusedDay()
{
    // A focused day outside the limits is ignored; when no day is focused, the grid's own
    // selectFocusedDay decides.
    if (m_grid.focusedDay() && !isPickable(*m_grid.focusedDay()))
        return;
    const std::optional<QDate> day = m_grid.selectFocusedDay();
    refresh();
    // refresh runs before the signal, so the cells already show the new selection when listeners
    // react.
    if (day)
        pick(*day);
}

void MacTaskMonthCalendarModel::selectDay(int position)
{
    // Positions outside the rows and disabled cells are ignored.
    if (position < 0 || position >= rows().size() || !rows().at(position).isEnabled)
        return;
    const QDate day = m_grid.selectDay(rows().at(position).day);
    refresh();
    pick(day);
}

void MacTaskMonthCalendarModel::stepMonth(int months)
{
    m_grid.stepMonth(months);
    refresh();
}

void MacTaskMonthCalendarModel::updateHover(int position, bool inside)
{
    if (position < 0 || position >= rows().size())
        return;
    m_grid.updateHover(rows().at(position).day, inside);
    refresh();
}

void MacTaskMonthCalendarModel::focusSelection()
{
    m_grid.focusSelection();
    refresh();
}

#include "moc_MacTaskMonthCalendarModel.cpp"
