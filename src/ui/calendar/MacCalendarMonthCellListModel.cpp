/*
 * Exposes month-grid day cells to QML, one role per field, with the frame split into coordinates.
 * setCells hands the new list to the keyed base, which matches cells by their position through
 * keyOf.
 */
#include "ui/calendar/MacCalendarMonthCellListModel.h"

QVariant MacCalendarMonthCellListModel::data(const QModelIndex &index, int role) const
{
    const MacCalendarMonthCell *cell = rowAt(index);
    // A null cell reads as an empty QVariant for every role.
    if (!cell)
        return {};
    switch (role) {
    case dateRole:
        // The cell's QDateTime is handed over as stored.
        return cell->date;
    case dayNumberRole:
        return cell->dayNumber;
    case inMonthRole:
        return cell->inMonth;
    case isTodayRole:
        return cell->isToday;
    case hiddenCountRole:
        return cell->hiddenCount;
    case overflowTextRole:
        return cell->overflowText;
    case xRole:
        return cell->frame.x();
    case yRole:
        return cell->frame.y();
    case widthRole:
        return cell->frame.width();
    case heightRole:
        return cell->frame.height();
    default:
        return {};
    }
}

QHash<int, QByteArray> MacCalendarMonthCellListModel::roleNames() const
{
    // The geometry names carry a cell prefix, so they stay apart from a delegate's own x, y, width
    // and height properties.
    return {
        {dateRole, "cellDate"},
        {dayNumberRole, "dayNumber"},
        {inMonthRole, "inMonth"},
        {isTodayRole, "isToday"},
        {hiddenCountRole, "hiddenCount"},
        {overflowTextRole, "overflowText"},
        {xRole, "cellX"},
        {yRole, "cellY"},
        {widthRole, "cellWidth"},
        {heightRole, "cellHeight"},
    };
}

void MacCalendarMonthCellListModel::setCells(const QList<MacCalendarMonthCell> &cells)
{
    // countChanged is emitted only when replaceRows returns true.
    if (replaceRows(cells))
        emit countChanged();
}

#include "moc_MacCalendarMonthCellListModel.cpp"
