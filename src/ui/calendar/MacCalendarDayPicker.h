#pragma once

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QObject>
#include <QtQml/qqmlregistration.h>

Q_MOC_INCLUDE("MacTaskMonthCalendarModel.h")

class MacTaskMonthCalendarModel;

// A date field's month calendar for the composer's popups: the due date editor's month model
// over the chosen day. Days before `minimumDay` are shown disabled and cannot be picked. GUI
// thread.
class MacCalendarDayPicker : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // Dates as QML hands them over; only their local day counts.
    Q_PROPERTY(QDateTime day READ dayTime WRITE setDayTime NOTIFY dayChanged)
    Q_PROPERTY(QDateTime minimumDay READ minimumDayTime WRITE setMinimumDayTime NOTIFY dayChanged)
    Q_PROPERTY(MacTaskMonthCalendarModel *calendar READ calendar CONSTANT)

public:
    explicit MacCalendarDayPicker(QObject *parent = nullptr);

    QDate day() const { return m_day; }
    void setDay(const QDate &day);
    QDate minimumDay() const { return m_minimumDay; }
    void setMinimumDay(const QDate &day);
    QDateTime dayTime() const { return m_day.startOfDay(); }
    void setDayTime(const QDateTime &time) { setDay(time.isValid() ? time.toLocalTime().date() : QDate()); }
    QDateTime minimumDayTime() const { return m_minimumDay.startOfDay(); }
    void setMinimumDayTime(const QDateTime &time)
    {
        setMinimumDay(time.isValid() ? time.toLocalTime().date() : QDate());
    }
    MacTaskMonthCalendarModel *calendar() const { return m_calendar; }
    // Turns the calendar back to the month of the day it holds, from whatever month the user
    // paged to: a field's popup opens on its own day each time.
    Q_INVOKABLE void showDay();

signals:
    void dayChanged();
    void picked(const QDate &day);

private:
    QDate m_day;
    QDate m_minimumDay;
    MacTaskMonthCalendarModel *m_calendar;
};
