#pragma once

#include "app/MacMainWindow.h"
#include "app/MacQuickAddPrefill.h"
#include "ui/shell/MacCalendarReveal.h"
#include "ui/shell/MacProjectNotificationReveal.h"
#include "ui/shell/MacSurface.h"
#include "ui/shell/MacTaskCommandTarget.h"
#include "ui/shell/MacTaskReveal.h"

#include <QCoro/QCoroTask>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QUuid>

#include <functional>
#include <optional>

class MacActivationRouting;
class MacSessionAuth;

// The application's one session: whether somebody is signed in, and the requests that the menu
// bar, the shell, the pages and the Services entry hand each other without knowing each other.
// A request is a counter that grows by one, an optional value that is set, or a queue; the
// session never navigates by itself. It also remembers the main window (weakly), runs search's
// keyboard hand-back, the claim and release of clicked notifications, and the sign-out flow with
// its failure alert. GUI thread only.
class MacSession : public QObject {
    Q_OBJECT
    Q_PROPERTY(int refreshToken READ refreshToken NOTIFY refreshTokenChanged)
    Q_PROPERTY(bool isSignedIn READ isSignedIn NOTIFY isSignedInChanged)
    Q_PROPERTY(QString requestedSurfaceId READ requestedSurfaceId NOTIFY requestedSurfaceChanged)
    Q_PROPERTY(int quickAddToken READ quickAddToken NOTIFY quickAddTokenChanged)
    Q_PROPERTY(int newProjectToken READ newProjectToken NOTIFY newProjectTokenChanged)
    Q_PROPERTY(int serviceQuickAddRevision READ serviceQuickAddRevision NOTIFY serviceQuickAddRevisionChanged)
    Q_PROPERTY(
        bool isQuickAddComposerPresented READ isQuickAddComposerPresented NOTIFY isQuickAddComposerPresentedChanged)
    Q_PROPERTY(
        bool isMainWindowPresentingSheet READ isMainWindowPresentingSheet NOTIFY isMainWindowPresentingSheetChanged)
    Q_PROPERTY(bool isSearchPresented READ isSearchPresented NOTIFY isSearchPresentedChanged)
    Q_PROPERTY(bool isSignOutAlertPresented READ isSignOutAlertPresented NOTIFY signOutAlertChanged)
    Q_PROPERTY(QString signOutAlertText READ signOutAlertText NOTIFY signOutAlertChanged)

public:
    static inline const QString signOutAlertTitle = QStringLiteral("Couldn't sign out");
    static inline const QString signOutFallbackText = QStringLiteral(
        "Zelvor couldn't sign you out safely. Check your connection and try again. You remain signed in on this "
        "computer.");

    // With `observe` the session follows the authentication state and the pending activation.
    MacSession(MacSessionAuth &auth, MacActivationRouting &activations, bool observe = true, QObject *parent = nullptr);
    ~MacSession() override;

    // --- Published values ---
    int refreshToken() const { return m_refreshToken; }
    bool isSignedIn() const { return m_isSignedIn; }
    const std::optional<MacSurface> &requestedSurface() const { return m_requestedSurface; }
    QString requestedSurfaceId() const { return m_requestedSurface ? m_requestedSurface->id() : QString(); }
    const std::optional<bool> &checkInsEnabled() const { return m_checkInsEnabled; }
    const std::optional<QMap<QString, bool>> &smartFilterVisibility() const { return m_smartFilterVisibility; }
    int quickAddToken() const { return m_quickAddToken; }
    const std::optional<QUuid> &quickAddProjectId() const { return m_quickAddProjectId; }
    const std::optional<QUuid> &quickAddPipelineLaneUserId() const { return m_quickAddPipelineLaneUserId; }
    const QList<MacQuickAddPrefill> &serviceQuickAdds() const { return m_serviceQuickAdds; }
    int serviceQuickAddRevision() const { return m_serviceQuickAddRevision; }
    bool isQuickAddComposerPresented() const { return m_isQuickAddComposerPresented; }
    bool isMainWindowPresentingSheet() const { return m_isMainWindowPresentingSheet; }
    int newProjectToken() const { return m_newProjectToken; }
    bool isSearchPresented() const { return m_isSearchPresented; }
    const std::optional<MacTaskReveal> &pendingReveal() const { return m_pendingReveal; }
    const std::optional<MacProjectNotificationReveal> &pendingProjectNotificationReveal() const
    {
        return m_pendingProjectNotificationReveal;
    }
    const std::optional<MacCalendarReveal> &pendingCalendarReveal() const { return m_pendingCalendarReveal; }
    MacTaskCommandTarget *taskCommands() const { return m_taskCommands; }
    // A task page on screen takes the Task menu, and gives it back when it leaves.
    Q_INVOKABLE void takeTaskCommands(QObject *target)
    {
        setTaskCommands(qobject_cast<MacTaskCommandTarget *>(target));
    }
    Q_INVOKABLE void releaseTaskCommands(QObject *target)
    {
        resignTaskCommands(qobject_cast<MacTaskCommandTarget *>(target));
    }
    const std::optional<QUuid> &claimedNotificationActivationId() const { return m_claimedNotificationActivationId; }
    MacMainWindow *mainWindow() const { return m_mainWindow; }

    // Every assignment publishes, also of the surface already requested.
    void setRequestedSurface(std::optional<MacSurface> surface);
    Q_INVOKABLE void requestSurface(const QString &surfaceId);
    void setCheckInsEnabled(std::optional<bool> enabled);
    void setSmartFilterVisibility(std::optional<QMap<QString, bool>> visibility);
    void setPendingReveal(std::optional<MacTaskReveal> reveal);
    void setTaskCommands(MacTaskCommandTarget *target);

    // --- Requests ---
    Q_INVOKABLE void requestRefresh();
    Q_INVOKABLE void requestNewProject();
    Q_INVOKABLE void requestQuickAdd();
    void requestQuickAddInProject(const QUuid &projectId);
    void requestQuickAddInPipelineLane(const QUuid &userId);
    // The pipeline page's "Add" chip: a quick add locked to the lane of the person with this id.
    Q_INVOKABLE void requestQuickAddInLane(const QString &userId);
    void enqueueServiceQuickAdd(const MacQuickAddPrefill &prefill);
    // Takes the oldest queued prefill, or nothing.
    std::optional<MacQuickAddPrefill> takeServiceQuickAdd();
    Q_INVOKABLE void quickAddComposerAppeared();
    Q_INVOKABLE void quickAddComposerDisappeared();
    void resignTaskCommands(MacTaskCommandTarget *target);
    Q_INVOKABLE bool isSmartFilterVisible(const QString &key) const;

    // --- Main window ---
    void registerMainWindow(MacMainWindow *window);
    void installOpenMainWindow(std::function<void()> open);
    void bringMainWindowForward();

    // --- Search and the keyboard ---
    Q_INVOKABLE void toggleSearch();
    Q_INVOKABLE void dismissSearch();
    Q_INVOKABLE void handBackKeyboard(const QString &reason);
    // A second hand-back on a later turn of the event loop.
    Q_INVOKABLE void deferredHandBack(const QString &reason);

    // --- Notification reveals ---
    bool claimNotificationActivation(const QUuid &activationId, const QUuid &recipientUserId);
    void requestProjectNotificationReveal(const QUuid &projectId, const QUuid &activationId);
    void requestCalendarReveal(const QUuid &itemId, std::optional<Timestamp> occurrenceStart,
                               const QUuid &activationId);
    bool acknowledgeNotificationReveal(const QUuid &activationId);
    void releaseNotificationReveal(const QUuid &activationId);
    void handleClosedMainWindow();

    // --- Sign-out ---
    // Starts the sign-out flow; a failure opens the alert.
    Q_INVOKABLE void signOut();
    QCoro::Task<> signOutFlow();
    bool isSignOutAlertPresented() const { return m_signOutAlertText.has_value(); }
    QString signOutAlertText() const { return m_signOutAlertText.value_or(QString()); }
    // The alert's answer: "Try again" (true) or "Cancel".
    Q_INVOKABLE void answerSignOutAlert(bool tryAgain);

signals:
    void refreshTokenChanged();
    void isSignedInChanged();
    void requestedSurfaceChanged();
    void checkInsEnabledChanged();
    void smartFilterVisibilityChanged();
    void quickAddTokenChanged();
    void serviceQuickAddRevisionChanged();
    void isQuickAddComposerPresentedChanged();
    void isMainWindowPresentingSheetChanged();
    void newProjectTokenChanged();
    void isSearchPresentedChanged();
    void pendingRevealChanged();
    void pendingProjectNotificationRevealChanged();
    void pendingCalendarRevealChanged();
    void taskCommandsChanged();
    void signOutAlertChanged();

private:
    void observeAuthState();
    void applyAuthState();
    void clearForAccountChange();
    void clearForSignedOut();
    void setSignedIn(bool signedIn);
    void setSearchPresented(bool presented);
    void setMainWindowPresentingSheet(bool presenting);
    void setPendingProjectNotificationReveal(std::optional<MacProjectNotificationReveal> reveal);
    void setPendingCalendarReveal(std::optional<MacCalendarReveal> reveal);
    void clearReferencesTo(const QUuid &activationId);
    void watchSheets(MacMainWindow *window);
    void bringForwardOnNextTurn();
    void bringForwardWhenActivationPending();

    MacSessionAuth &m_auth;
    MacActivationRouting &m_activations;

    int m_refreshToken = 0;
    bool m_isSignedIn = false;
    std::optional<MacSurface> m_requestedSurface;
    std::optional<bool> m_checkInsEnabled;
    std::optional<QMap<QString, bool>> m_smartFilterVisibility;
    int m_quickAddToken = 0;
    std::optional<QUuid> m_quickAddProjectId;
    std::optional<QUuid> m_quickAddPipelineLaneUserId;
    QList<MacQuickAddPrefill> m_serviceQuickAdds;
    int m_serviceQuickAddRevision = 0;
    bool m_isQuickAddComposerPresented = false;
    int m_quickAddComposerPresentationCount = 0;
    bool m_isMainWindowPresentingSheet = false;
    int m_newProjectToken = 0;
    bool m_isSearchPresented = false;
    std::optional<MacTaskReveal> m_pendingReveal;
    std::optional<MacProjectNotificationReveal> m_pendingProjectNotificationReveal;
    std::optional<MacCalendarReveal> m_pendingCalendarReveal;
    QPointer<MacTaskCommandTarget> m_taskCommands;
    std::function<void()> m_openMainWindow;
    std::optional<QUuid> m_claimedNotificationActivationId;
    std::optional<QUuid> m_observedAuthUserId;
    QPointer<QObject> m_responderBeforeSearch;
    QPointer<MacMainWindow> m_mainWindow;
    QList<QMetaObject::Connection> m_sheetObservers;
    std::optional<QString> m_signOutAlertText;
};
