/*
 * Declares the bridge that presents MacSession and MacActivationRouting to the main shell through
 * the MacShellSession interface, with each override forwarding to one of the two.
 */
#pragma once

#include "ui/shell/MacShellSession.h"

// Forward declarations are enough because the bridge holds only references; the source file
// includes the full headers.
class MacActivationRouting;
class MacSession;

// The application's session and its queue of clicked notifications, as the main shell meets them.
class MacSessionShellBridge final : public MacShellSession {
    Q_OBJECT
public:
    // Both are kept by reference and their signals are connected at once, so the session and the
    // routing must outlive the bridge.
    MacSessionShellBridge(MacSession &session, MacActivationRouting &activations, QObject *parent = nullptr);

    std::optional<MacSurface> requestedSurface() const override;
    void setRequestedSurface(std::optional<MacSurface> surface) override;
    int refreshToken() const override;
    int quickAddToken() const override;
    std::optional<QUuid> quickAddProjectId() const override;
    std::optional<QUuid> quickAddPipelineLaneUserId() const override;
    int newProjectToken() const override;
    bool isQuickAddComposerPresented() const override;
    void quickAddComposerAppeared() override;
    void quickAddComposerDisappeared() override;
    bool isMainWindowPresentingSheet() const override;
    bool isSearchPresented() const override;
    // Yields the shell's own Prefill, narrowed from the session's MacQuickAddPrefill.
    std::optional<Prefill> takeServiceQuickAdd() override;
    std::optional<bool> checkInsEnabled() const override;
    std::optional<QMap<QString, bool>> smartFilterVisibility() const override;
    void setCheckInsEnabled(std::optional<bool> enabled) override;
    void setSmartFilterVisibility(std::optional<QMap<QString, bool>> visibility) override;
    // Answered by the routing rather than the session.
    std::optional<MacNotificationActivation> pendingActivation() const override;
    bool claimNotificationActivation(const QUuid &activationId, const QUuid &userId) override;
    // Returns void, though the session's matching call returns bool.
    void acknowledgeNotificationReveal(const QUuid &activationId) override;
    void releaseNotificationReveal(const QUuid &activationId) override;
    std::optional<MacTaskReveal> pendingReveal() const override;
    void setPendingReveal(std::optional<MacTaskReveal> reveal) override;
    std::optional<MacProjectNotificationReveal> pendingProjectNotificationReveal() const override;
    std::optional<MacCalendarReveal> pendingCalendarReveal() const override;
    void presentProjectReveal(const QUuid &projectId, const QUuid &activationId) override;
    void presentCalendarReveal(const QUuid &itemId, std::optional<Timestamp> occurrenceStart,
                               const QUuid &activationId) override;
    void bringMainWindowForward() override;

private:
    // Neither is owned.
    MacSession &m_session;
    MacActivationRouting &m_activations;
};
