/*
 * Runs the notes card's single editor over the project's notes: startAdding and startEditing open
 * it, setDraft follows typing, and save or cancel close it through reset. Every project change
 * re-emits notesChanged and closes an editor whose note vanished. A save becomes a replace or an
 * append through pendingEdit and reaches the model as text keyed by an upper-case id.
 */
#include "ui/projectpage/MacProjectNotesCard.h"

#include "platform/foundation/UuidText.h"
#include "viewmodels/projects/ProjectDetailViewModel.h"

#include <QtCore/QVariantMap>

#include <algorithm>

MacProjectNotesCard::MacProjectNotesCard(ProjectDetailViewModel &model, QObject *parent)
    : QObject(parent), m_model(model)
{
    connect(&m_model, &ProjectDetailViewModel::projectChanged, this, &MacProjectNotesCard::followNotes);
}

QList<ProjectNote> MacProjectNotesCard::notes() const
{
    // A project without a notes list reads as no notes, so count is 0 and noteEntries is empty.
    return m_model.project().projectNotes.value_or(QList<ProjectNote>());
}

QVariantList MacProjectNotesCard::noteEntries() const
{
    QVariantList entries;
    const QList<ProjectNote> listed = notes();
    for (qsizetype i = 0; i < listed.size(); ++i) {
        // isLast marks only the final entry, for example index 2 of three notes; the upper-case id
        // is the text startEditing and remove are later given back.
        entries.append(QVariantMap{{QStringLiteral("id"), UuidText::upper(listed[i].id)},
                                   {QStringLiteral("content"), listed[i].content},
                                   {QStringLiteral("isLast"), i == listed.size() - 1}});
    }
    return entries;
}

void MacProjectNotesCard::followNotes()
{
    emit notesChanged();
    if (!m_editingId)
        return;
    const QList<ProjectNote> listed = notes();
    const bool stillListed = std::any_of(listed.cbegin(), listed.cend(),
                                         [this](const ProjectNote &note) { return note.id == *m_editingId; });
    // The note went (deleted here or by a teammate): its editor has nothing left to edit.
    if (!stillListed)
        reset();
}

QString MacProjectNotesCard::editingIdText() const
{
    return m_editingId ? UuidText::upper(*m_editingId) : QString();
}

void MacProjectNotesCard::setDraft(const QString &draft)
{
    if (m_draft == draft)
        return;
    m_draft = draft;
    emit editorChanged();
}

void MacProjectNotesCard::startAdding()
{
    m_isAdding = true;
    m_editingId.reset();
    m_draft.clear();
    emit editorChanged();
}

void MacProjectNotesCard::startEditing(const QString &noteId)
{
    const std::optional<QUuid> id = UuidText::parse(noteId);
    if (!id)
        return;
    // An id that parses but matches no listed note leaves the editor as it was, as does an id that
    // does not parse.
    for (const ProjectNote &note : notes()) {
        if (note.id == *id) {
            m_isAdding = false;
            m_editingId = id;
            m_draft = note.content;
            emit editorChanged();
            return;
        }
    }
}

void MacProjectNotesCard::cancel()
{
    reset();
}

void MacProjectNotesCard::reset()
{
    m_isAdding = false;
    m_editingId.reset();
    m_draft.clear();
    emit editorChanged();
}

std::optional<ProjectNoteEdit> MacProjectNotesCard::pendingEdit() const
{
    const QString text = m_draft.trimmed();
    // A whitespace-only draft, or no open editor, yields nothing; editing note X with the draft "
    // hi " yields a replace of X with "hi".
    if (text.isEmpty() || (!m_isAdding && !m_editingId))
        return std::nullopt;
    if (m_editingId)
        return ProjectNoteEdit::replacing({*m_editingId, text});
    // A new note gets a fresh id here, so two calls to pendingEdit yield two different ids.
    return ProjectNoteEdit::appending({QUuid::createUuid(), text});
}

void MacProjectNotesCard::save()
{
    const std::optional<ProjectNoteEdit> edit = pendingEdit();
    // The edit is taken before reset clears the draft, and the editor closes even when there was
    // nothing to save.
    reset();
    if (!edit)
        return;
    if (edit->kind == ProjectNoteEdit::Kind::replace)
        m_model.replaceNoteText(UuidText::upper(edit->note.id), edit->note.content);
    else
        m_model.appendNoteText(edit->note.content);
}

void MacProjectNotesCard::remove(const QString &noteId)
{
    m_model.removeNoteById(noteId);
}

#include "moc_MacProjectNotesCard.cpp"
