#pragma once

#include "platform/foundation/CalendarContext.h"
#include "platform/foundation/Timestamp.h"
#include "viewmodels/calendar/CalendarEntry.h"
#include "viewmodels/calendar/MacCalendarDayListModel.h"
#include "viewmodels/calendar/MacCalendarLayout.h"
#include "viewmodels/calendar/MacCalendarScope.h"

#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>

#include <utility>

class MacDayClock;

// What the team calendar page shows: a month, week or day around the focused day, laid out from
// the entries the page hands in. Follows the day clock: at midnight the focus moves to the new
// day when it was on today and stays where the user put it otherwise. Every change rebuilds the
// layout synchronously. Calendar rules are read from the clock's calendar at each use. GUI thread.
class MacCalendarModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString scope READ scopeName NOTIFY scopeChanged)
    Q_PROPERTY(QDateTime focusedDate READ focusedDateTime NOTIFY focusedDateChanged)
    Q_PROPERTY(QDateTime today READ todayDateTime NOTIFY todayChanged)
    Q_PROPERTY(QString rangeTitle READ rangeTitle NOTIFY layoutChanged)
    Q_PROPERTY(bool containsToday READ containsToday NOTIFY layoutChanged)
    // The laid-out days for the view, kept equal to layout() day by day.
    Q_PROPERTY(MacCalendarDayListModel *dayRows READ dayRows CONSTANT)

public:
    explicit MacCalendarModel(MacDayClock &clock, QObject *parent = nullptr);

    MacCalendarScope scope() const { return m_scope; }
    QString scopeName() const { return MacCalendarScopes::rawValue(m_scope); }
    Timestamp focusedDate() const { return m_focusedDate; }
    Timestamp today() const { return m_today; }
    const MacCalendarLayout &layout() const { return m_layout; }
    MacCalendarDayListModel *dayRows() const { return m_dayRows; }
    const QList<CalendarEntry> &entries() const { return m_entries; }
    bool isFollowingToday() const { return m_isFollowingToday; }
    QDateTime focusedDateTime() const;
    QDateTime todayDateTime() const;

    void replaceEntries(QList<CalendarEntry> entries);
    void setScope(MacCalendarScope scope);
    void step(int count);
    void focusOn(Timestamp time);
    void openDay(Timestamp time);

    Q_INVOKABLE void setScopeName(const QString &name);
    Q_INVOKABLE void stepBy(int count) { step(count); }
    Q_INVOKABLE void showToday() { focusOn(m_today); }
    Q_INVOKABLE void openDayAt(const QDateTime &time);

    QString rangeTitle() const;
    bool containsToday() const;
    // The first moment of the visible period and the last second of its last day.
    std::pair<Timestamp, Timestamp> visibleRange() const;

signals:
    void scopeChanged();
    void focusedDateChanged();
    void todayChanged();
    void layoutChanged();

private:
    CalendarContext calendar() const;
    void dayRolled(Timestamp newDay);
    void rebuildLayout();
    void setFocusedDate(Timestamp day);

    MacDayClock &m_clock;
    MacCalendarScope m_scope = MacCalendarScope::month;
    Timestamp m_focusedDate;
    Timestamp m_today;
    MacCalendarLayout m_layout;
    MacCalendarDayListModel *m_dayRows;
    QList<CalendarEntry> m_entries;
    bool m_isFollowingToday = true;
};
