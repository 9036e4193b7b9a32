/*
 * Keeps the comment composer's open flag and draft, emitting changed on each state change, and
 * posts non-blank text through the view model.
 */
#include "ui/projectpage/MacProjectCommentComposer.h"

#include "viewmodels/projects/ProjectDetailViewModel.h"

MacProjectCommentComposer::MacProjectCommentComposer(ProjectDetailViewModel &model, QObject *parent)
    : QObject(parent), m_model(model)
{
}

void MacProjectCommentComposer::setDraft(const QString &draft)
{
    if (m_draft == draft)
        return;
    m_draft = draft;
    emit changed();
}

void MacProjectCommentComposer::startAdding()
{
    m_draft.clear();
    m_isAdding = true;
    emit changed();
}

void MacProjectCommentComposer::post()
{
    // The trimmed text is copied before cancel() clears the draft; closing first shuts the
    // composer even when the text is blank and nothing gets posted.
    const QString text = m_draft.trimmed();
    cancel();
    if (!text.isEmpty())
        m_model.submitComment(text);
}

void MacProjectCommentComposer::cancel()
{
    m_isAdding = false;
    m_draft.clear();
    emit changed();
}

#include "moc_MacProjectCommentComposer.cpp"
