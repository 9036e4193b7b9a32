/*
 * Keeps the link composer's open flag and its two drafts, emitting changed on each state change,
 * and adds a link through the view model only when its address is non-blank.
 */
#include "ui/projectpage/MacProjectLinkComposer.h"

#include "viewmodels/projects/ProjectDetailViewModel.h"

MacProjectLinkComposer::MacProjectLinkComposer(ProjectDetailViewModel &model, QObject *parent)
    : QObject(parent), m_model(model)
{
}

void MacProjectLinkComposer::setUrlDraft(const QString &draft)
{
    if (m_urlDraft == draft)
        return;
    m_urlDraft = draft;
    emit changed();
}

void MacProjectLinkComposer::setTitleDraft(const QString &draft)
{
    if (m_titleDraft == draft)
        return;
    m_titleDraft = draft;
    emit changed();
}

void MacProjectLinkComposer::startAdding()
{
    // Opening keeps whatever drafts are present; only close() clears them.
    m_isAdding = true;
    emit changed();
}

void MacProjectLinkComposer::submit()
{
    // The address is handed on as typed, only trimmed: the links card shows what was stored.
    const QString url = m_urlDraft.trimmed();
    const QString title = m_titleDraft.trimmed();
    // Both drafts are copied before closing, so closing cannot lose them, and a blank address
    // still closes the composer.
    close();
    if (!url.isEmpty())
        m_model.addProjectLinkUrl(url, title);
}

void MacProjectLinkComposer::close()
{
    m_isAdding = false;
    m_urlDraft.clear();
    m_titleDraft.clear();
    emit changed();
}

#include "moc_MacProjectLinkComposer.cpp"
