/*
 * Drives a milestone card's add form and its inline rename, on top of one date picker it owns. The
 * picker answers through `picked`, which `takePick` stores under the key it was presented with,
 * and its open/close re-emits `changed` so the "is open" properties refresh. Each change to the
 * form ends in one `changed` signal. `submit` and `commitRename` copy what they send before
 * clearing the state, then emit.
 */
#include "ui/projectpage/MacMilestoneComposer.h"

#include "viewmodels/projects/ProjectMilestoneDates.h"

MacMilestoneComposer::MacMilestoneComposer(CalendarContext calendar, QObject *parent)
    : QObject(parent), m_calendar(std::move(calendar)), m_picker(new MacMilestoneDatePicker(m_calendar, this))
{
    // Answers carry the key passed to `present`, which is how `takePick` tells the due date from
    // the completed date.
    connect(m_picker, &MacMilestoneDatePicker::picked, this, &MacMilestoneComposer::takePick);
    // `isDueDateOpen` and `isCompletedDateOpen` read the picker, so its opening and closing must
    // be announced as a change of this object too.
    connect(m_picker, &MacMilestoneDatePicker::presentedChanged, this, &MacMilestoneComposer::changed);
}

void MacMilestoneComposer::setDraft(const QString &draft)
{
    if (draft == m_draft)
        return;
    m_draft = draft;
    emit changed();
}

QString MacMilestoneComposer::dueDateLabel() const
{
    return m_dueDate ? ProjectMilestoneDates::label(*m_dueDate, m_calendar) : QStringLiteral("Due date");
}

QString MacMilestoneComposer::completedDateLabel() const
{
    return m_completedDate ? ProjectMilestoneDates::label(*m_completedDate, m_calendar)
                           : QStringLiteral("Completed date");
}

void MacMilestoneComposer::startAdding()
{
    // Closing the popover first keeps a popover opened for the previous draft from setting a date
    // on this new one.
    m_picker->dismiss();
    clearRename();
    m_draft.clear();
    m_dueDate.reset();
    m_completedDate.reset();
    m_isAdding = true;
    emit changed();
}

void MacMilestoneComposer::reset()
{
    m_picker->dismiss();
    m_isAdding = false;
    m_draft.clear();
    m_dueDate.reset();
    m_completedDate.reset();
    emit changed();
}

void MacMilestoneComposer::submit()
{
    const QString title = m_draft.trimmed();
    const std::optional<Timestamp> dueDate = m_dueDate;
    const std::optional<Timestamp> completedAt =
        m_completedDate ? std::optional(ProjectMilestoneDates::atNoon(*m_completedDate, m_calendar)) : std::nullopt;
    // The values are copied above because `reset` clears them; a blank title still closes the
    // composer but sends nothing.
    reset();
    if (!title.isEmpty())
        emit submitted(title, dueDate, completedAt);
}

void MacMilestoneComposer::openDueDate()
{
    // No due-date popover while a completed date is drafted; "Clear" is offered only when a due
    // date already exists.
    if (m_isAdding && showsDueDatePicker())
        m_picker->present(dueDateKey, m_dueDate, m_dueDate.has_value());
}

void MacMilestoneComposer::openCompletedDate()
{
    if (m_isAdding && showsCompletedDatePicker())
        m_picker->present(completedDateKey, m_completedDate, m_completedDate.has_value());
}

void MacMilestoneComposer::takePick(const QString &key, std::optional<Timestamp> date)
{
    // A pick that arrives after the composer closed belongs to no draft.
    if (!m_isAdding)
        return;
    // An answer under any other key leaves the draft as it is and emits nothing.
    if (key == dueDateKey)
        m_dueDate = date;
    else if (key == completedDateKey)
        m_completedDate = date;
    else
        return;
    emit changed();
}

void MacMilestoneComposer::setRenameDraft(const QString &draft)
{
    if (draft == m_renameDraft)
        return;
    m_renameDraft = draft;
    emit changed();
}

void MacMilestoneComposer::beginRename(const QString &milestoneId, const QString &title)
{
    m_picker->dismiss();
    // Only the form closes: `m_draft` is kept, and `startAdding` is what clears it.
    m_isAdding = false;
    m_renameDraft = title;
    m_renamingId = milestoneId;
    emit changed();
}

void MacMilestoneComposer::commitRename()
{
    if (m_renamingId.isEmpty())
        return;
    const QString milestoneId = m_renamingId;
    const QString title = m_renameDraft;
    // The rename is cleared before the signals, so handlers already see no rename in progress.
    clearRename();
    emit changed();
    emit renameSubmitted(milestoneId, title);
}

void MacMilestoneComposer::cancelRename()
{
    clearRename();
    emit changed();
}

void MacMilestoneComposer::endEditing()
{
    clearRename();
    reset();
}

void MacMilestoneComposer::clearRename()
{
    m_renamingId.clear();
    m_renameDraft.clear();
}

#include "moc_MacMilestoneComposer.cpp"
