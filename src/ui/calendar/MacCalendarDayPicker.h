#pragma once

#include <QtCore/QDate>
#include <QtCore/QObject>
#include <QtQml/qqmlregistration.h>

Q_MOC_INCLUDE("MacTaskMonthCalendarModel.h")

class MacTaskMonthCalendarModel;

// A date field's month calendar for the composer's popups: the due date editor's month model
// over the chosen day. A pick before `minimumDay` is not taken. GUI thread.
class MacCalendarDayPicker : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QDate day READ day WRITE setDay NOTIFY dayChanged)
    Q_PROPERTY(QDate minimumDay READ minimumDay WRITE setMinimumDay NOTIFY dayChanged)
    Q_PROPERTY(MacTaskMonthCalendarModel *calendar READ calendar CONSTANT)

public:
    explicit MacCalendarDayPicker(QObject *parent = nullptr);

    QDate day() const { return m_day; }
    void setDay(const QDate &day);
    QDate minimumDay() const { return m_minimumDay; }
    void setMinimumDay(const QDate &day);
    MacTaskMonthCalendarModel *calendar() const { return m_calendar; }

signals:
    void dayChanged();
    void picked(const QDate &day);

private:
    QDate m_day;
    QDate m_minimumDay;
    MacTaskMonthCalendarModel *m_calendar;
};
