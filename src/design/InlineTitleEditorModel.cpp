/*
 * Holds an inline rename's draft, watches the bound field for focus-out, and ends the edit once.
 * save() cleans the draft and emits committed or cancelled, cancel() emits cancelled, and finish()
 * turns every later save or cancel into a no-op.
 */
#include "design/InlineTitleEditorModel.h"

#include "design/InlineTitleText.h"

#include <QtGui/QFocusEvent>
#include <QtQuick/QQuickItem>

void InlineTitleEditorModel::setTitle(const QString &title)
{
    if (m_title == title)
        return;
    m_title = title;
    emit titleChanged();
    // Until setDraft marks the draft as edited, each new title replaces the draft; after that the
    // user's text survives title updates.
    if (!m_edited && m_draft != title) {
        m_draft = title;
        emit draftChanged();
    }
}

void InlineTitleEditorModel::setDraft(const QString &draft)
{
    if (m_draft == draft)
        return;
    m_draft = draft;
    m_edited = true;
    emit draftChanged();
}

void InlineTitleEditorModel::setField(QQuickItem *field)
{
    if (m_field == field)
        return;
    // Moves the event filter from the old field to the new one, so only the current field's
    // focus-out ends the edit.
    if (m_field)
        m_field->removeEventFilter(this);
    m_field = field;
    if (m_field)
        m_field->installEventFilter(this);
    emit fieldChanged();
}

bool InlineTitleEditorModel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_field && event->type() == QEvent::FocusOut)
        focusLost(static_cast<QFocusEvent *>(event)->reason());
    return QObject::eventFilter(watched, event);
}

void InlineTitleEditorModel::focusLost(int reason)
{
    switch (static_cast<Qt::FocusReason>(reason)) {
    case Qt::ActiveWindowFocusReason:
    case Qt::PopupFocusReason:
    case Qt::MenuBarFocusReason:
        return;
    default:
        save();
    }
}

bool InlineTitleEditorModel::finish()
{
    if (m_finished)
        return false;
    m_finished = true;
    emit finishedChanged();
    return true;
}

void InlineTitleEditorModel::save()
{
    // A second save, or a save after cancel, returns here, so a focus loss that follows Return
    // emits nothing more.
    if (!finish())
        return;
    const QString cleaned = cleanedInlineTitle(m_draft);
    if (cleaned.isEmpty())
        emit cancelled();
    else
        emit committed(cleaned);
}

void InlineTitleEditorModel::cancel()
{
    if (!finish())
        return;
    emit cancelled();
}

#include "moc_InlineTitleEditorModel.cpp"
