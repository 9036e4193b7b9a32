/*
 * Adapts MacSession and MacActivationRouting to the MacShellSession interface the main shell uses.
 * The constructor wires each session signal to the matching shell signal, folds four
 * presentation-related ones into one presentationChanged, and relays the routing's
 * pending-activation signal. After that, each method reads or writes straight through to the
 * session, or to the routing for the pending activation. The bridge keeps no state beyond the two
 * references.
 */
#include "app/MacSessionShellBridge.h"

#include "app/MacActivationRouting.h"
#include "app/MacSession.h"

MacSessionShellBridge::MacSessionShellBridge(MacSession &session, MacActivationRouting &activations, QObject *parent)
    : MacShellSession(parent), m_session(session), m_activations(activations)
{
    connect(&m_session, &MacSession::requestedSurfaceChanged, this, &MacShellSession::requestedSurfaceChanged);
    connect(&m_session, &MacSession::refreshTokenChanged, this, &MacShellSession::refreshTokenChanged);
    connect(&m_session, &MacSession::quickAddTokenChanged, this, &MacShellSession::quickAddTokenChanged);
    connect(&m_session, &MacSession::newProjectTokenChanged, this, &MacShellSession::newProjectTokenChanged);
    connect(&m_session, &MacSession::pendingRevealChanged, this, &MacShellSession::pendingRevealChanged);
    connect(&m_session, &MacSession::pendingProjectNotificationRevealChanged, this,
            &MacShellSession::pendingProjectNotificationRevealChanged);
    connect(&m_session, &MacSession::serviceQuickAddRevisionChanged, this,
            &MacShellSession::serviceQuickAddRevisionChanged);
    // Composer presentation, sheet presentation, the check-in setting and smart-filter visibility
    // all raise the same presentationChanged, so a listener cannot tell which of the four moved
    // and has to re-read whichever it depends on.
    for (auto signal :
         {&MacSession::isQuickAddComposerPresentedChanged, &MacSession::isMainWindowPresentingSheetChanged,
          &MacSession::checkInsEnabledChanged, &MacSession::smartFilterVisibilityChanged})
        connect(&m_session, signal, this, &MacShellSession::presentationChanged);
    // The pending activation lives in the routing, not the session, so its change signal comes
    // from there, matching pendingActivation() below.
    connect(&m_activations, &MacActivationRouting::pendingActivationChanged, this,
            &MacShellSession::pendingActivationChanged);
    connect(&m_session, &MacSession::pendingCalendarRevealChanged, this,
            &MacShellSession::pendingCalendarRevealChanged);
}

std::optional<MacSurface> MacSessionShellBridge::requestedSurface() const
{
    return m_session.requestedSurface();
}
// A write of the surface already requested still reaches the shell, because the session publishes
// each assignment and its signal is relayed above.
void MacSessionShellBridge::setRequestedSurface(std::optional<MacSurface> surface)
{
    m_session.setRequestedSurface(surface);
}
int MacSessionShellBridge::refreshToken() const
{
    return m_session.refreshToken();
}
int MacSessionShellBridge::quickAddToken() const
{
    return m_session.quickAddToken();
}
std::optional<QUuid> MacSessionShellBridge::quickAddProjectId() const
{
    return m_session.quickAddProjectId();
}
std::optional<QUuid> MacSessionShellBridge::quickAddPipelineLaneUserId() const
{
    return m_session.quickAddPipelineLaneUserId();
}
int MacSessionShellBridge::newProjectToken() const
{
    return m_session.newProjectToken();
}
bool MacSessionShellBridge::isQuickAddComposerPresented() const
{
    return m_session.isQuickAddComposerPresented();
}
void MacSessionShellBridge::quickAddComposerAppeared()
{
    m_session.quickAddComposerAppeared();
}
void MacSessionShellBridge::quickAddComposerDisappeared()
{
    m_session.quickAddComposerDisappeared();
}
bool MacSessionShellBridge::isMainWindowPresentingSheet() const
{
    return m_session.isMainWindowPresentingSheet();
}
bool MacSessionShellBridge::isSearchPresented() const
{
    return m_session.isSearchPresented();
}
std::optional<MacShellSession::Prefill> MacSessionShellBridge::takeServiceQuickAdd()
{
    // The session hands over its oldest queued prefill; only title and notes are copied into the
    // shell's Prefill, and an empty queue becomes nullopt.
    const std::optional<MacQuickAddPrefill> prefill = m_session.takeServiceQuickAdd();
    if (!prefill)
        return std::nullopt;
    return Prefill{prefill->title, prefill->notes};
}
std::optional<bool> MacSessionShellBridge::checkInsEnabled() const
{
    return m_session.checkInsEnabled();
}
std::optional<QMap<QString, bool>> MacSessionShellBridge::smartFilterVisibility() const
{
    return m_session.smartFilterVisibility();
}
void MacSessionShellBridge::setCheckInsEnabled(std::optional<bool> enabled)
{
    m_session.setCheckInsEnabled(enabled);
}
void MacSessionShellBridge::setSmartFilterVisibility(std::optional<QMap<QString, bool>> visibility)
{
    // The by-value parameter is moved on, so the map is not copied a second time.
    m_session.setSmartFilterVisibility(std::move(visibility));
}
std::optional<MacNotificationActivation> MacSessionShellBridge::pendingActivation() const
{
    return m_activations.pendingActivation();
}
bool MacSessionShellBridge::claimNotificationActivation(const QUuid &activationId, const QUuid &userId)
{
    // userId goes to the session as the recipient user id, and the session's yes or no is returned
    // as is.
    return m_session.claimNotificationActivation(activationId, userId);
}
void MacSessionShellBridge::acknowledgeNotificationReveal(const QUuid &activationId)
{
    // The session reports whether the acknowledgement applied; this interface's void signature
    // drops that answer.
    m_session.acknowledgeNotificationReveal(activationId);
}
void MacSessionShellBridge::releaseNotificationReveal(const QUuid &activationId)
{
    m_session.releaseNotificationReveal(activationId);
}
std::optional<MacTaskReveal> MacSessionShellBridge::pendingReveal() const
{
    return m_session.pendingReveal();
}
void MacSessionShellBridge::setPendingReveal(std::optional<MacTaskReveal> reveal)
{
    m_session.setPendingReveal(std::move(reveal));
}
std::optional<MacProjectNotificationReveal> MacSessionShellBridge::pendingProjectNotificationReveal() const
{
    return m_session.pendingProjectNotificationReveal();
}
std::optional<MacCalendarReveal> MacSessionShellBridge::pendingCalendarReveal() const
{
    return m_session.pendingCalendarReveal();
}
void MacSessionShellBridge::presentProjectReveal(const QUuid &projectId, const QUuid &activationId)
{
    // The shell's present call becomes the session's request call, keyed by the activation that
    // led to it.
    m_session.requestProjectNotificationReveal(projectId, activationId);
}
void MacSessionShellBridge::presentCalendarReveal(const QUuid &itemId, std::optional<Timestamp> occurrenceStart,
                                                  const QUuid &activationId)
{
    // The optional occurrence start passes through unchanged, with the activation id last as in
    // the session's signature.
    m_session.requestCalendarReveal(itemId, occurrenceStart, activationId);
}
void MacSessionShellBridge::bringMainWindowForward()
{
    // The session keeps the main window weakly along with its opener, so nothing about the window
    // is needed here.
    m_session.bringMainWindowForward();
}

#include "moc_MacSessionShellBridge.cpp"
