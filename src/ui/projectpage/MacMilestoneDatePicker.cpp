/*
 * Runs one date popover at a time. `present` sets which item it answers for, its seed date and
 * whether "Clear" is allowed. `pickDay` moves the draft to another day, keeping its time of day.
 * `set` and `clear` close the popover and then emit `picked` once; `dismiss` closes it silently.
 */
#include "ui/projectpage/MacMilestoneDatePicker.h"

MacMilestoneDatePicker::MacMilestoneDatePicker(CalendarContext calendar, QObject *parent)
    : QObject(parent), m_calendar(std::move(calendar)), m_draft(m_calendar.now())
{
}

void MacMilestoneDatePicker::present(const QString &milestoneId, std::optional<Timestamp> date, bool allowsClearing)
{
    m_milestoneId = milestoneId;
    m_allowsClearing = allowsClearing;
    m_isPresented = true;
    // Without a date the popover opens on the calendar's current time.
    m_draft = date.value_or(m_calendar.now());
    emit draftChanged();
    emit presentedChanged();
}

void MacMilestoneDatePicker::pickDay(const QDateTime &day)
{
    if (!m_isPresented || !day.isValid())
        return;
    const QDate picked = day.toTimeZone(m_calendar.timeZone()).date();
    // The day is read in the calendar's zone and joined to the draft's time: a draft at 14:30 on
    // the 3rd, with the 10th picked at any hour, becomes 14:30 on the 10th.
    const QDateTime kept(picked, m_calendar.localDateTime(m_draft).time(), m_calendar.timeZone());
    const std::optional<Timestamp> next = Timestamp::fromQDateTime(kept);
    // A failed conversion or an unchanged day emits nothing.
    if (!next || *next == m_draft)
        return;
    m_draft = *next;
    emit draftChanged();
}

void MacMilestoneDatePicker::set()
{
    if (!m_isPresented)
        return;
    const QString milestoneId = m_milestoneId;
    const Timestamp draft = m_draft;
    close();
    // `picked` comes after `close`, so handlers see `isPresented` already false.
    emit picked(milestoneId, draft);
}

void MacMilestoneDatePicker::clear()
{
    if (!m_isPresented || !m_allowsClearing)
        return;
    const QString milestoneId = m_milestoneId;
    close();
    emit picked(milestoneId, std::nullopt);
}

void MacMilestoneDatePicker::dismiss()
{
    // Emits nothing when already closed, so a `dismiss` that does nothing causes no extra
    // `presentedChanged`.
    if (m_isPresented)
        close();
}

void MacMilestoneDatePicker::close()
{
    m_isPresented = false;
    emit presentedChanged();
}

#include "moc_MacMilestoneDatePicker.cpp"
