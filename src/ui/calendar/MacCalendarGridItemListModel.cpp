/*
 * Exposes MacCalendarGridItem rows to QML. data maps each role to one field, and roleNames gives
 * QML the names. setItems hands the whole new list to the keyed base, which matches rows by
 * occurrence id through keyOf.
 */
#include "ui/calendar/MacCalendarGridItemListModel.h"

QVariant MacCalendarGridItemListModel::data(const QModelIndex &index, int role) const
{
    const MacCalendarGridItem *item = rowAt(index);
    // A null row, such as one for an index with no row behind it, reads as an empty QVariant for
    // every role.
    if (!item)
        return {};
    switch (role) {
    case occurrenceIdRole:
        return item->occurrenceId;
    // The frame is split into four plain numbers so QML can bind position and size separately.
    case xRole:
        return item->frame.x();
    case yRole:
        return item->frame.y();
    case widthRole:
        return item->frame.width();
    case heightRole:
        return item->frame.height();
    case leadingInsetRole:
        return item->leadingInset;
    case trailingInsetRole:
        return item->trailingInset;
    case titleRole:
        return item->title;
    case symbolRole:
        return item->symbol;
    // Both colour variants go out; the view picks light or dark itself.
    case colorLightRole:
        return item->colorLight;
    case colorDarkRole:
        return item->colorDark;
    case timeTextRole:
        return item->timeText;
    case projectNameRole:
        return item->projectName;
    case helpRole:
        return item->help;
    case showsTimeRole:
        return item->showsTime;
    case showsAccentRole:
        return item->showsAccent;
    case showsSecondLineRole:
        return item->showsSecondLine;
    default:
        // Unknown roles read as an empty QVariant.
        return {};
    }
}

QHash<int, QByteArray> MacCalendarGridItemListModel::roleNames() const
{
    // The geometry names carry an item prefix, so they stay apart from a delegate's own x, y,
    // width and height properties.
    return {
        {occurrenceIdRole, "occurrenceId"},
        {xRole, "itemX"},
        {yRole, "itemY"},
        {widthRole, "itemWidth"},
        {heightRole, "itemHeight"},
        {leadingInsetRole, "leadingInset"},
        {trailingInsetRole, "trailingInset"},
        {titleRole, "title"},
        {symbolRole, "symbol"},
        {colorLightRole, "colorLight"},
        {colorDarkRole, "colorDark"},
        {timeTextRole, "timeText"},
        {projectNameRole, "projectName"},
        {helpRole, "help"},
        {showsTimeRole, "showsTime"},
        {showsAccentRole, "showsAccent"},
        {showsSecondLineRole, "showsSecondLine"},
    };
}

void MacCalendarGridItemListModel::setItems(const QList<MacCalendarGridItem> &items)
{
    // countChanged is emitted only when replaceRows returns true; otherwise the count binding is
    // not notified.
    if (replaceRows(items))
        emit countChanged();
}

#include "moc_MacCalendarGridItemListModel.cpp"
