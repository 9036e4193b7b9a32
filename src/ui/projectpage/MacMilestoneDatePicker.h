#pragma once

#include "platform/foundation/CalendarContext.h"
#include "platform/foundation/Timestamp.h"

#include <QtCore/QDateTime>
#include <QtCore/QObject>
#include <QtCore/QString>

#include <optional>

// The calendar popover of a milestone's date line: opened on the milestone's date (today when it
// has none), a day picked in its month calendar becomes the draft with the draft's time of day,
// "Set" reports the draft and "Clear" (where allowed) reports none, each once, and closes it;
// closing it any other way reports nothing. One popover is open at a time. GUI thread.
class MacMilestoneDatePicker final : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isPresented READ isPresented NOTIFY presentedChanged)
    Q_PROPERTY(bool allowsClearing READ allowsClearing NOTIFY presentedChanged)
    Q_PROPERTY(QString milestoneId READ milestoneId NOTIFY presentedChanged)
    Q_PROPERTY(QDateTime draft READ draftTime NOTIFY draftChanged)

public:
    explicit MacMilestoneDatePicker(CalendarContext calendar, QObject *parent = nullptr);

    bool isPresented() const { return m_isPresented; }
    bool allowsClearing() const { return m_allowsClearing; }
    const QString &milestoneId() const { return m_milestoneId; }
    Timestamp draft() const { return m_draft; }
    QDateTime draftTime() const { return m_draft.toQDateTime(m_calendar.timeZone()); }

    // Opens the popover for the milestone with this id text: `date` seeds the calendar.
    void present(const QString &milestoneId, std::optional<Timestamp> date, bool allowsClearing);
    // A day picked in the calendar (any time of that day): the draft moves to it, keeping its time.
    Q_INVOKABLE void pickDay(const QDateTime &day);
    Q_INVOKABLE void set();
    Q_INVOKABLE void clear();
    Q_INVOKABLE void dismiss();

signals:
    void presentedChanged();
    void draftChanged();
    // The popover's answer for the milestone: a date, or none for "Clear".
    void picked(const QString &milestoneId, std::optional<Timestamp> date);

private:
    void close();

    CalendarContext m_calendar;
    bool m_isPresented = false;
    bool m_allowsClearing = false;
    QString m_milestoneId;
    Timestamp m_draft;
};
