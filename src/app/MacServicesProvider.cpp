/*
 * Parses selections into quick-add prefills and passes them to the session, or queues them until a
 * session is attached.
 */
#include "app/MacServicesProvider.h"

#include "app/MacSession.h"

void MacServicesProvider::attach(MacSession *session)
{
    m_session = session;
    if (!session)
        return;
    // exchange empties the queue before replaying it, so each held prefill is handed over once, in
    // arrival order.
    const QList<MacQuickAddPrefill> held = std::exchange(m_requestsBeforeSession, {});
    for (const MacQuickAddPrefill &prefill : held)
        session->enqueueServiceQuickAdd(prefill);
}

std::optional<QString> MacServicesProvider::handleSelection(const std::optional<QString> &text)
{
    // The limit is measured in UTF-8 bytes, not characters.
    if (!text || text->toUtf8().size() > maximumSelectionBytes)
        return unreadableSelectionText;
    const std::optional<MacQuickAddPrefill> prefill = MacQuickAddPrefill::fromSelection(*text);
    if (!prefill)
        return unreadableSelectionText;
    if (m_session)
        m_session->enqueueServiceQuickAdd(*prefill);
    else
        m_requestsBeforeSession.append(*prefill);
    return std::nullopt;
}
