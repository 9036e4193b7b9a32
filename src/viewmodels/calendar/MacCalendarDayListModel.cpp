/*
 * Exposes one row per laid-out day to QML. daysOf flattens a MacCalendarLayout into Day values,
 * and setLayout compares them with the rows already shown. A different sequence of day timestamps
 * resets the model, while the same sequence updates only the rows whose values differ. data serves
 * each row's fields through the roles named in roleNames.
 */
#include "viewmodels/calendar/MacCalendarDayListModel.h"

#include <QtCore/QStringList>
#include <QtCore/QVariantList>

#include <algorithm>

namespace {

template <typename Row>
QStringList idsOf(const QList<Row> &rows)
{
    QStringList ids;
    for (const Row &row : rows)
        ids.append(row.id());
    return ids;
}

bool sameOccurrence(const MacCalendarOccurrence &a, const MacCalendarOccurrence &b)
{
    return a.entry == b.entry && a.day == b.day && a.start == b.start && a.end == b.end && a.repeatKey == b.repeatKey;
}

bool sameSpan(const MacCalendarSpan &a, const MacCalendarSpan &b)
{
    return sameOccurrence(a.occurrence, b.occurrence) && a.startColumn == b.startColumn && a.endColumn == b.endColumn
        && a.lane == b.lane && a.continuesBefore == b.continuesBefore && a.continuesAfter == b.continuesAfter;
}

// Whole values, so a renamed or moved event redraws its days.
bool sameDay(const MacCalendarDayListModel::Day &a, const MacCalendarDayListModel::Day &b)
{
    return a.day == b.day && a.weekRow == b.weekRow
        && std::equal(a.allDay.cbegin(), a.allDay.cend(), b.allDay.cbegin(), b.allDay.cend(), sameOccurrence)
        && std::equal(a.timed.cbegin(), a.timed.cend(), b.timed.cbegin(), b.timed.cend(), sameOccurrence)
        && std::equal(a.spans.cbegin(), a.spans.cend(), b.spans.cbegin(), b.spans.cend(), sameSpan);
}

} // namespace

MacCalendarDayListModel::MacCalendarDayListModel(QObject *parent) : QAbstractListModel(parent)
{
}

int MacCalendarDayListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : rowCountValue();
}

QVariant MacCalendarDayListModel::data(const QModelIndex &index, int role) const
{
    // checkIndex turns away indexes with a valid parent and rows out of range before m_days.at is
    // read.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Day &day = m_days.at(index.row());
    switch (role) {
    case dateRole:
        return day.day.toQDateTime(m_zone);
    case weekRowRole:
        return day.weekRow;
    case allDayIdsRole:
        return idsOf(day.allDay);
    case timedIdsRole:
        return idsOf(day.timed);
    case occurrenceCountRole:
        // Counts all-day and timed occurrences only; spans are not included.
        return static_cast<int>(day.allDay.size() + day.timed.size());
    case occurrencesRole:
        return QVariant::fromValue(day.allDay + day.timed);
    case spansRole:
        return QVariant::fromValue(day.spans);
    default:
        return {};
    }
}

QHash<int, QByteArray> MacCalendarDayListModel::roleNames() const
{
    return {
        {dateRole, "date"},
        {weekRowRole, "weekRow"},
        {allDayIdsRole, "allDayIds"},
        {timedIdsRole, "timedIds"},
        {occurrenceCountRole, "occurrenceCount"},
        {occurrencesRole, "occurrences"},
        {spansRole, "spans"},
    };
}

QList<MacCalendarDayListModel::Day> MacCalendarDayListModel::daysOf(const MacCalendarLayout &layout)
{
    QList<Day> days;
    for (const Timestamp &day : layout.days) {
        Day row;
        row.day = day;
        row.allDay = layout.allDayByDay.value(day);
        row.timed = layout.timedByDay.value(day);
        // A day is looked up in every week. If it sits in several, the last one sets weekRow, and
        // a day in no week keeps row 0 and gets no spans.
        for (qsizetype w = 0; w < layout.weeks.size(); ++w) {
            const qsizetype column = layout.weeks[w].indexOf(day);
            if (column < 0)
                continue;
            row.weekRow = static_cast<int>(w);
            for (const MacCalendarSpan &span : layout.monthWeeks.value(w)) {
                // Only bars that begin in this day's column are attached, so a bar running across
                // several days is listed once, on its first day within the week.
                if (span.startColumn == column)
                    row.spans.append(span);
            }
        }
        days.append(row);
    }
    return days;
}

void MacCalendarDayListModel::setLayout(const MacCalendarLayout &layout)
{
    QList<Day> next = daysOf(layout);
    const qsizetype before = m_days.size();
    // Only the day timestamps are compared here; the contents are compared row by row below.
    const bool sameDays = next.size() == m_days.size()
        && std::equal(next.cbegin(), next.cend(), m_days.cbegin(),
                      [](const Day &a, const Day &b) { return a.day == b.day; });
    if (!sameDays) {
        // Another period: its days replace the shown ones.
        beginResetModel();
        m_days = std::move(next);
        endResetModel();
    } else {
        for (int row = 0; row < next.size(); ++row) {
            if (sameDay(m_days[row], next[row]))
                continue;
            // Each differing row is replaced and announced on its own, and matching rows send no
            // signal.
            m_days[row] = next[row];
            emit dataChanged(index(row), index(row));
        }
    }
    // The count can only change through the reset branch, since the other branch requires equal
    // sizes.
    if (m_days.size() != before)
        emit countChanged();
}

#include "moc_MacCalendarDayListModel.cpp"
