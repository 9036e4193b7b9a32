#pragma once

#include "viewmodels/calendar/MacCalendarLayout.h"

#include <QtCore/QAbstractListModel>
#include <QtCore/QList>
#include <QtCore/QTimeZone>

// The laid-out days of the visible period for a QML view, one row per day in order, with the
// week row it sits in, its all-day and timed occurrences and, in month scope, the bars of its
// week that start on it. setLayout() brings the rows to the new layout by day: days that left
// are removed, new ones inserted, days whose occurrences changed announced as changed; stepping
// a month on replaces most days and resets instead. GUI thread.
class MacCalendarDayListModel final : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(int count READ rowCountValue NOTIFY countChanged)

public:
    enum Role {
        dateRole = Qt::UserRole + 1,
        weekRowRole,
        allDayIdsRole,
        timedIdsRole,
        occurrenceCountRole,
        // The day's occurrences (all-day first) and its starting bars, as values for presenters.
        occurrencesRole,
        spansRole,
    };
    Q_ENUM(Role)

    struct Day {
        Timestamp day;
        int weekRow = 0;
        QList<MacCalendarOccurrence> allDay;
        QList<MacCalendarOccurrence> timed;
        QList<MacCalendarSpan> spans;
    };

    explicit MacCalendarDayListModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int rowCountValue() const { return static_cast<int>(m_days.size()); }
    const QList<Day> &days() const { return m_days; }
    // Days are shown in this zone (the calendar's).
    void setTimeZone(const QTimeZone &zone) { m_zone = zone; }
    void setLayout(const MacCalendarLayout &layout);

signals:
    void countChanged();

private:
    static QList<Day> daysOf(const MacCalendarLayout &layout);

    QList<Day> m_days;
    QTimeZone m_zone = QTimeZone::systemTimeZone();
};
