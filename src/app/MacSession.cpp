/*
 * Holds the session state that the shell and pages observe: the requested surface, the pending
 * reveals, counters that request a refresh, a new project or a quick add, the search and sheet
 * flags, and queued quick-add prefills. It follows the auth state, clearing reveals when the
 * account changes and most state on sign-out. It tracks the registered main window, watches its
 * sheets, and brings it forward for pending activations or queued prefills. Search takes the
 * keyboard off the window's first responder and hands it back on dismissal, at once and again on
 * the next event-loop turn.
 */
#include "app/MacSession.h"

#include "app/MacActivationRouting.h"
#include "app/MacMainWindow.h"
#include "app/MacSessionAuth.h"
#include "platform/async/RunToEnd.h"
#include "platform/async/SharedTask.h"
#include "platform/foundation/UuidText.h"
#include "platform/logging/AppLog.h"
#include "platform/logging/ExceptionText.h"
#include "platform/logging/LogFormat.h"
#include "ui/shell/MacTaskCommandTarget.h"

#include <QtCore/QTimer>

#include <algorithm>
#include <exception>
#include <stdexcept>

using zelvor::logging::AppLog;
using zelvor::logging::formatLogMessage;

namespace {

QString describe(const QObject *item)
{
    // Log label for a focus item: "nothing" for null, otherwise the class name, with the quoted
    // objectName added when one is set.
    if (!item)
        return QStringLiteral("nothing");
    const QString name = item->objectName();
    const QString type = QString::fromLatin1(item->metaObject()->className());
    return name.isEmpty() ? type : type + QStringLiteral(" \"") + name + u'"';
}

} // namespace

MacSession::MacSession(MacSessionAuth &auth, MacActivationRouting &activations, bool observe, QObject *parent)
    : QObject(parent), m_auth(auth), m_activations(activations)
{
    // With observe false the session watches neither activations nor the auth state, so it stays
    // signed out and never brings the window forward on its own.
    if (!observe)
        return;
    connect(&m_activations, &MacActivationRouting::pendingActivationChanged, this, [this] {
        if (m_activations.pendingActivation())
            bringMainWindowForward();
    });
    // An activation that is already pending is handled now, because the signal reports only later
    // changes.
    if (m_activations.pendingActivation())
        bringMainWindowForward();
    observeAuthState();
}

MacSession::~MacSession()
{
    // Drops the watches on the registered window's sheets.
    for (const QMetaObject::Connection &observer : std::as_const(m_sheetObservers))
        disconnect(observer);
}

// --- Published values ---

void MacSession::setRequestedSurface(std::optional<MacSurface> surface)
{
    // Unlike the flag setters, the surface and reveal setters emit even for an unchanged value, so
    // requesting the same surface twice is still seen.
    m_requestedSurface = std::move(surface);
    emit requestedSurfaceChanged();
}

void MacSession::requestSurface(const QString &surfaceId)
{
    if (const std::optional<MacSurface> surface = MacSurface::fromId(surfaceId))
        setRequestedSurface(*surface);
}

void MacSession::setCheckInsEnabled(std::optional<bool> enabled)
{
    // Equal values publish nothing.
    if (m_checkInsEnabled == enabled)
        return;
    m_checkInsEnabled = enabled;
    emit checkInsEnabledChanged();
}

void MacSession::setSmartFilterVisibility(std::optional<QMap<QString, bool>> visibility)
{
    if (m_smartFilterVisibility == visibility)
        return;
    m_smartFilterVisibility = std::move(visibility);
    emit smartFilterVisibilityChanged();
}

void MacSession::setPendingReveal(std::optional<MacTaskReveal> reveal)
{
    m_pendingReveal = std::move(reveal);
    emit pendingRevealChanged();
}

void MacSession::setPendingProjectNotificationReveal(std::optional<MacProjectNotificationReveal> reveal)
{
    m_pendingProjectNotificationReveal = std::move(reveal);
    emit pendingProjectNotificationRevealChanged();
}

void MacSession::setPendingCalendarReveal(std::optional<MacCalendarReveal> reveal)
{
    m_pendingCalendarReveal = std::move(reveal);
    emit pendingCalendarRevealChanged();
}

void MacSession::setTaskCommands(MacTaskCommandTarget *target)
{
    if (m_taskCommands == target)
        return;
    m_taskCommands = target;
    emit taskCommandsChanged();
}

void MacSession::setSignedIn(bool signedIn)
{
    if (m_isSignedIn == signedIn)
        return;
    m_isSignedIn = signedIn;
    emit isSignedInChanged();
}

void MacSession::setSearchPresented(bool presented)
{
    if (m_isSearchPresented == presented)
        return;
    m_isSearchPresented = presented;
    emit isSearchPresentedChanged();
}

void MacSession::setMainWindowPresentingSheet(bool presenting)
{
    if (m_isMainWindowPresentingSheet == presenting)
        return;
    m_isMainWindowPresentingSheet = presenting;
    emit isMainWindowPresentingSheetChanged();
}

// --- Requests ---

void MacSession::requestRefresh()
{
    // Requests are counters: observers act on each change of the token, not on its value.
    ++m_refreshToken;
    emit refreshTokenChanged();
}

void MacSession::requestNewProject()
{
    ++m_newProjectToken;
    emit newProjectTokenChanged();
}

void MacSession::requestQuickAdd()
{
    // Each of the three quick-add requests sets at most one target and clears the other, so no
    // project or lane is left over from an earlier request.
    m_quickAddProjectId.reset();
    m_quickAddPipelineLaneUserId.reset();
    ++m_quickAddToken;
    emit quickAddTokenChanged();
}

void MacSession::requestQuickAddInProject(const QUuid &projectId)
{
    m_quickAddProjectId = projectId;
    m_quickAddPipelineLaneUserId.reset();
    ++m_quickAddToken;
    emit quickAddTokenChanged();
}

void MacSession::requestQuickAddInLane(const QString &userId)
{
    // Lane text that does not parse as a UUID is ignored, and no request is made.
    if (const std::optional<QUuid> id = UuidText::parse(userId))
        requestQuickAddInPipelineLane(*id);
}

void MacSession::requestQuickAddInPipelineLane(const QUuid &userId)
{
    m_quickAddProjectId.reset();
    m_quickAddPipelineLaneUserId = userId;
    ++m_quickAddToken;
    emit quickAddTokenChanged();
}

void MacSession::enqueueServiceQuickAdd(const MacQuickAddPrefill &prefill)
{
    // Prefills queue in order, and the revision bump tells observers to take them. With no window
    // registered yet, registerMainWindow brings the window forward later.
    m_serviceQuickAdds.append(prefill);
    ++m_serviceQuickAddRevision;
    emit serviceQuickAddRevisionChanged();
    if (m_mainWindow)
        m_mainWindow->makeKeyAndOrderFront();
}

std::optional<MacQuickAddPrefill> MacSession::takeServiceQuickAdd()
{
    // First in, first out; nullopt when the queue is empty.
    if (m_serviceQuickAdds.isEmpty())
        return std::nullopt;
    return m_serviceQuickAdds.takeFirst();
}

void MacSession::quickAddComposerAppeared()
{
    // Counts open composers, so the flag stays true until the last one goes; two appear and one
    // disappears leaves a count of 1, still presented.
    ++m_quickAddComposerPresentationCount;
    if (!m_isQuickAddComposerPresented) {
        m_isQuickAddComposerPresented = true;
        emit isQuickAddComposerPresentedChanged();
    }
}

void MacSession::quickAddComposerDisappeared()
{
    // Clamped at zero, so an unmatched disappearance cannot push the count negative and throw off
    // the next appearance.
    m_quickAddComposerPresentationCount = std::max(0, m_quickAddComposerPresentationCount - 1);
    const bool presented = m_quickAddComposerPresentationCount > 0;
    if (m_isQuickAddComposerPresented != presented) {
        m_isQuickAddComposerPresented = presented;
        emit isQuickAddComposerPresentedChanged();
    }
}

void MacSession::resignTaskCommands(MacTaskCommandTarget *target)
{
    // Only the current target can resign; a stale target leaving after another one took over
    // changes nothing.
    if (m_taskCommands == target)
        setTaskCommands(nullptr);
}

bool MacSession::isSmartFilterVisible(const QString &key) const
{
    // With no visibility map, or a key missing from it, the filter is visible.
    if (!m_smartFilterVisibility)
        return true;
    return m_smartFilterVisibility->value(key, true);
}

// --- Authentication ---

void MacSession::observeAuthState()
{
    connect(&m_auth, &MacSessionAuth::stateChanged, this, &MacSession::applyAuthState);
    // Applied once now for the state at construction, and after that on each change.
    applyAuthState();
}

void MacSession::applyAuthState()
{
    const AuthState state = m_auth.state();
    if (const std::optional<QUuid> userId = state.userId()) {
        // A user other than the one last seen clears the reveals and the surface first; the first
        // user seen clears nothing.
        if (m_observedAuthUserId && *m_observedAuthUserId != *userId)
            clearForAccountChange();
        m_observedAuthUserId = userId;
        setSignedIn(true);
        return;
    }
    // Any state without a user id, unknown as well as signed out, takes the signed-out path.
    clearForSignedOut();
}

void MacSession::clearForAccountChange()
{
    setPendingReveal(std::nullopt);
    setPendingProjectNotificationReveal(std::nullopt);
    setPendingCalendarReveal(std::nullopt);
    setRequestedSurface(std::nullopt);
    m_claimedNotificationActivationId.reset();
}

void MacSession::clearForSignedOut()
{
    m_observedAuthUserId.reset();
    setSignedIn(false);
    setCheckInsEnabled(std::nullopt);
    setSmartFilterVisibility(std::nullopt);
    m_quickAddProjectId.reset();
    m_quickAddPipelineLaneUserId.reset();
    // Only what holds a value publishes: the first `unknown` leaves everything as it started.
    if (m_pendingReveal)
        setPendingReveal(std::nullopt);
    if (m_pendingProjectNotificationReveal)
        setPendingProjectNotificationReveal(std::nullopt);
    if (m_pendingCalendarReveal)
        setPendingCalendarReveal(std::nullopt);
    if (m_requestedSurface)
        setRequestedSurface(std::nullopt);
    m_claimedNotificationActivationId.reset();
}

// --- Main window ---

void MacSession::registerMainWindow(MacMainWindow *window)
{
    // Cases: the same window again only refreshes the sheet flag; nullptr with no window clears
    // the flag; nullptr while a window is registered handles the close and then drops it; a new
    // window replaces the old one and is watched.
    MacMainWindow *current = m_mainWindow;
    if (current) {
        if (!window) {
            // Runs while m_mainWindow still names the closing window; the code then falls through
            // to drop its watches and clear it.
            handleClosedMainWindow();
        } else if (window == current) {
            setMainWindowPresentingSheet(window->hasAttachedSheet());
            return;
        }
    } else if (!window) {
        setMainWindowPresentingSheet(false);
        return;
    }

    // The old window's sheet watches are dropped before the swap, so its signals no longer move
    // the flag.
    for (const QMetaObject::Connection &observer : std::as_const(m_sheetObservers))
        disconnect(observer);
    m_sheetObservers.clear();
    m_mainWindow = window;
    setMainWindowPresentingSheet(window && window->hasAttachedSheet());

    if (window) {
        watchSheets(window);
        // Queued prefills and a pending activation each bring the new window forward, so it may be
        // raised twice.
        if (!m_serviceQuickAdds.isEmpty())
            window->makeKeyAndOrderFront();
        if (m_activations.pendingActivation())
            window->makeKeyAndOrderFront();
        return;
    }
    // With the window gone, a pending activation is retried on the next turn, when
    // bringMainWindowForward can use the installed opener.
    if (m_activations.pendingActivation())
        bringForwardOnNextTurn();
}

void MacSession::watchSheets(MacMainWindow *window)
{
    // Both lambdas check that the watched window still exists and is still the registered one
    // before touching the flag.
    const QPointer<MacMainWindow> watched(window);
    m_sheetObservers.append(connect(window, &MacMainWindow::sheetWillBegin, this, [this, watched] {
        if (watched && watched == m_mainWindow)
            setMainWindowPresentingSheet(true);
    }));
    // Another sheet may still be attached when one ends.
    m_sheetObservers.append(connect(window, &MacMainWindow::sheetDidEnd, this, [this, watched] {
        if (watched && watched == m_mainWindow)
            setMainWindowPresentingSheet(watched->hasAttachedSheet());
    }));
}

void MacSession::installOpenMainWindow(std::function<void()> open)
{
    m_openMainWindow = std::move(open);
    // An activation that is waiting when the opener arrives is served on the next turn.
    if (m_activations.pendingActivation())
        bringForwardOnNextTurn();
}

void MacSession::bringForwardOnNextTurn()
{
    // A zero-delay single shot runs once control is back in the event loop; with this as context
    // it is dropped if the session is destroyed first.
    QTimer::singleShot(0, this, [this] { bringMainWindowForward(); });
}

void MacSession::bringMainWindowForward()
{
    // A registered window is raised; otherwise the opener, if one is installed, reopens it; with
    // neither, nothing happens.
    if (m_mainWindow) {
        m_mainWindow->makeKeyAndOrderFront();
        return;
    }
    if (m_openMainWindow)
        m_openMainWindow();
}

// --- Search and the keyboard ---

void MacSession::toggleSearch()
{
    MacMainWindow *window = m_mainWindow;
    // Ctrl+K acts only while the shell window has the keyboard.
    if (!window || !window->isKeyWindow()) {
        qCDebug(AppLog::ui()).noquote() << "Search: Ctrl+K ignored, the shell window is not key";
        return;
    }
    if (m_isSearchPresented) {
        dismissSearch();
        return;
    }
    // The responder is remembered only when the window gives up the keyboard; after a refusal
    // nothing is handed back later, though search still opens.
    QObject *responder = window->firstResponder();
    if (window->makeFirstResponder(nullptr)) {
        m_responderBeforeSearch = responder;
    } else {
        m_responderBeforeSearch = nullptr;
        qCCritical(AppLog::ui()).noquote() << formatLogMessage(
            u"Search: the window refused to give up first responder on Ctrl+K, so the keyboard is still on %{public}s",
            {describe(responder)});
    }
    setSearchPresented(true);
}

void MacSession::dismissSearch()
{
    if (!m_isSearchPresented)
        return;
    // The flag is cleared first because handBackKeyboard returns early while search is presented.
    setSearchPresented(false);
    const QString reason = QStringLiteral("dismissal");
    // The hand-back is tried now and once more on the next turn; the second try does nothing once
    // an item holds the keyboard.
    handBackKeyboard(reason);
    deferredHandBack(reason);
}

void MacSession::deferredHandBack(const QString &reason)
{
    QTimer::singleShot(0, this, [this, reason] { handBackKeyboard(QStringLiteral("the turn after ") + reason); });
}

void MacSession::handBackKeyboard(const QString &reason)
{
    // Search was reopened before this deferred try: the keyboard stays off the item.
    if (m_isSearchPresented)
        return;
    MacMainWindow *window = m_mainWindow;
    QObject *remembered = m_responderBeforeSearch;
    if (!window || !remembered)
        return;
    // A remembered item no longer shown is forgotten, and nothing gets the keyboard.
    if (!window->holds(remembered)) {
        m_responderBeforeSearch = nullptr;
        return;
    }
    // Some item already has the keyboard again: leave it there.
    if (window->firstResponder())
        return;
    // The remembered item is kept after success, so the deferred try finds a first responder and
    // stops.
    if (window->makeFirstResponder(remembered)) {
        qCDebug(AppLog::ui()).noquote() << formatLogMessage(u"Search: keyboard handed back on %{public}s", {reason});
    } else {
        qCCritical(AppLog::ui()).noquote() << formatLogMessage(
            u"Search: %{public}s refused first responder on %{public}s, the window is left with nothing focused",
            {describe(remembered), reason});
    }
}

// --- Notification reveals ---

bool MacSession::claimNotificationActivation(const QUuid &activationId, const QUuid &recipientUserId)
{
    if (!m_activations.claim(activationId, recipientUserId))
        return false;
    // Only a claim the routing grants is remembered as this session's claimed activation.
    m_claimedNotificationActivationId = activationId;
    return true;
}

void MacSession::requestProjectNotificationReveal(const QUuid &projectId, const QUuid &activationId)
{
    // The reveal goes first: the page that the surface brings up finds it already set.
    setPendingProjectNotificationReveal(MacProjectNotificationReveal{projectId, activationId});
    setRequestedSurface(MacSurface::project(projectId));
}

void MacSession::requestCalendarReveal(const QUuid &itemId, std::optional<Timestamp> occurrenceStart,
                                       const QUuid &activationId)
{
    // Same order as the project reveal: the reveal is set before the surface.
    setPendingCalendarReveal(MacCalendarReveal{itemId, occurrenceStart, activationId});
    setRequestedSurface(MacSurface(MacSurface::Kind::teamCalendar));
}

bool MacSession::acknowledgeNotificationReveal(const QUuid &activationId)
{
    const std::optional<QUuid> userId = m_auth.currentUserId();
    // Needs a signed-in user; a refused acknowledgement leaves every reference in place.
    if (!userId || !m_activations.acknowledge(activationId, *userId))
        return false;
    clearReferencesTo(activationId);
    return true;
}

void MacSession::releaseNotificationReveal(const QUuid &activationId)
{
    const std::optional<QUuid> userId = m_auth.currentUserId();
    if (!userId)
        return;
    m_activations.release(activationId, *userId);
    // The references are cleared here whatever the routing did with the release.
    clearReferencesTo(activationId);
}

void MacSession::clearReferencesTo(const QUuid &activationId)
{
    if (m_claimedNotificationActivationId == activationId)
        m_claimedNotificationActivationId.reset();
    if (m_pendingReveal && m_pendingReveal->notificationActivationId == activationId)
        setPendingReveal(std::nullopt);
    if (m_pendingProjectNotificationReveal && m_pendingProjectNotificationReveal->activationId == activationId)
        setPendingProjectNotificationReveal(std::nullopt);
    if (m_pendingCalendarReveal && m_pendingCalendarReveal->activationId == activationId)
        setPendingCalendarReveal(std::nullopt);
}

void MacSession::handleClosedMainWindow()
{
    // Signed out there is no user to release for: only the reveals are cleared, and the requested
    // surface is left as it is.
    if (!m_auth.currentUserId()) {
        setPendingReveal(std::nullopt);
        setPendingProjectNotificationReveal(std::nullopt);
        setPendingCalendarReveal(std::nullopt);
        return;
    }
    // Collects the distinct activation ids from the claim and each reveal, so each is released
    // once; a claim on A and a project reveal on A give one release.
    QList<QUuid> held;
    const auto hold = [&held](const std::optional<QUuid> &id) {
        if (id && !held.contains(*id))
            held.append(*id);
    };
    hold(m_claimedNotificationActivationId);
    if (m_pendingReveal)
        hold(m_pendingReveal->notificationActivationId);
    if (m_pendingProjectNotificationReveal)
        hold(m_pendingProjectNotificationReveal->activationId);
    if (m_pendingCalendarReveal)
        hold(m_pendingCalendarReveal->activationId);
    for (const QUuid &activationId : std::as_const(held))
        releaseNotificationReveal(activationId);
    // Clears whatever the releases left, and the requested surface too.
    setPendingReveal(std::nullopt);
    setPendingProjectNotificationReveal(std::nullopt);
    setPendingCalendarReveal(std::nullopt);
    setRequestedSurface(std::nullopt);
}

// --- Sign-out ---

void MacSession::signOut()
{
    // The flow runs to its end on its own, and signOut returns at once.
    zelvor::async::SharedTask<bool>::start(zelvor::async::runToEnd(signOutFlow()));
}

QCoro::Task<> MacSession::signOutFlow()
{
    // The session may be gone after the await, so it is checked before the alert state is touched.
    const QPointer<MacSession> self(this);
    std::exception_ptr failure;
    try {
        co_await m_auth.signOut();
    } catch (...) {
        failure = std::current_exception();
    }
    // Success, or a destroyed session, shows no alert.
    if (!failure || !self)
        co_return;
    qCCritical(AppLog::auth()).noquote() << formatLogMessage(u"macOS sign out failed: %{public}s",
                                                             {zelvor::logging::exceptionText(failure)});
    // The auth's own message when it has one, else the fallback text.
    m_signOutAlertText = m_auth.signOutErrorMessage().value_or(signOutFallbackText);
    emit signOutAlertChanged();
}

void MacSession::answerSignOutAlert(bool tryAgain)
{
    // With no alert showing, the answer is ignored; otherwise the alert and the auth's error are
    // cleared before any retry, so a new attempt starts clean.
    if (!m_signOutAlertText)
        return;
    m_signOutAlertText.reset();
    emit signOutAlertChanged();
    m_auth.clearSignOutErrorMessage();
    if (tryAgain)
        signOut();
}

#include "moc_MacSession.cpp"
