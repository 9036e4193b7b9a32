#pragma once

#include "platform/foundation/CalendarContext.h"

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QObject>
#include <QtQml/qqmlregistration.h>

Q_MOC_INCLUDE("MacTaskMonthCalendarModel.h")

class MacTaskMonthCalendarModel;

// The calendar with which the Check-ins page jumps to an earlier day: the month calendar over the
// viewed day, no day after `latest` pickable. Each newly picked day leaves through `picked`;
// opening it, or clicking the day already picked, calls nothing. GUI thread.
class MacCheckInDatePicker : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // Dates as QML hands them over; only their local day counts.
    Q_PROPERTY(QDateTime selection READ selectionTime WRITE setSelectionTime NOTIFY selectionChanged)
    Q_PROPERTY(QDateTime latest READ latestTime WRITE setLatestTime NOTIFY latestChanged)
    Q_PROPERTY(MacTaskMonthCalendarModel *calendar READ calendar CONSTANT)

public:
    explicit MacCheckInDatePicker(QObject *parent = nullptr);
    MacCheckInDatePicker(CalendarContext calendar, QObject *parent = nullptr);

    QDate selection() const { return m_draft; }
    void setSelection(const QDate &day);
    QDate latest() const { return m_latest; }
    void setLatest(const QDate &day);
    QDateTime selectionTime() const { return m_draft.startOfDay(m_calendar.timeZone()); }
    void setSelectionTime(const QDateTime &time);
    QDateTime latestTime() const { return m_latest.startOfDay(m_calendar.timeZone()); }
    void setLatestTime(const QDateTime &time);
    MacTaskMonthCalendarModel *calendar() const { return m_month; }

signals:
    void selectionChanged();
    void latestChanged();
    void picked(const QDateTime &day);

private:
    CalendarContext m_calendar;
    QDate m_draft;
    QDate m_latest;
    MacTaskMonthCalendarModel *m_month;
};
