/*
 * Stands in for the shell session in controller tests. Plain public fields back every getter, and
 * the test drives the controller by setting those fields and emitting the session's change signals
 * itself. Notification handling follows a claim-then-acknowledge-or-release sequence. activate
 * queues one activation, claimNotificationActivation records a matching claim, and acknowledge or
 * release then clears every claim and reveal tied to that activation id. Acknowledge also drops
 * the queued activation. The journal keeps the order of acknowledgements, releases and window
 * raises for tests to compare.
 */
#pragma once

#include "ui/shell/MacShellSession.h"

#include <QtCore/QList>
#include <QtCore/QStringList>

// A session held in memory: its requests as the test raises them, one queued activation with the
// push queue's claim rule (only its recipient may claim it), and a journal of acknowledgements,
// releases and window raises.
class FakeShellSession final : public MacShellSession {
public:
    // This is written by setRequestedSurface and by both present*Reveal calls. The controller is
    // expected to take the request over and write nullopt back.
    std::optional<MacSurface> requested;
    // The refresh, quick-add and new-project tokens have no setters. Tests bump them and emit the
    // matching token signal by hand.
    int refresh = 0;
    int quickAdd = 0;
    std::optional<QUuid> quickAddProject;
    std::optional<QUuid> quickAddLane;
    int newProject = 0;
    // This changes only through the composer's appeared and disappeared calls.
    bool composerPresented = false;
    bool windowPresentingSheet = false;
    // takeServiceQuickAdd pops from the front, so prefills come out in the order queued, and an
    // empty queue yields nullopt.
    QList<Prefill> serviceQueue;
    std::optional<bool> checkIns;
    std::optional<QMap<QString, bool>> visibility;
    std::optional<MacNotificationActivation> activation;
    // This holds the last activation id that was claimed successfully. It is cleared when that
    // same id is acknowledged or released.
    std::optional<QUuid> claimed;
    std::optional<MacTaskReveal> taskReveal;
    std::optional<MacProjectNotificationReveal> projectReveal;
    std::optional<MacCalendarReveal> calendarReveal;
    // The entries are "acknowledge", "release" and "forward", appended in call order.
    QStringList journal;

    std::optional<MacSurface> requestedSurface() const override { return requested; }
    void setRequestedSurface(std::optional<MacSurface> surface) override
    {
        requested = surface;
        emit requestedSurfaceChanged();
    }
    int refreshToken() const override { return refresh; }
    int quickAddToken() const override { return quickAdd; }
    std::optional<QUuid> quickAddProjectId() const override { return quickAddProject; }
    std::optional<QUuid> quickAddPipelineLaneUserId() const override { return quickAddLane; }
    int newProjectToken() const override { return newProject; }
    bool isQuickAddComposerPresented() const override { return composerPresented; }
    void quickAddComposerAppeared() override { composerPresented = true; }
    void quickAddComposerDisappeared() override { composerPresented = false; }
    bool isMainWindowPresentingSheet() const override { return windowPresentingSheet; }
    // Search is never presented here, so it never holds back a sheet.
    bool isSearchPresented() const override { return false; }
    std::optional<Prefill> takeServiceQuickAdd() override
    {
        if (serviceQueue.isEmpty())
            return std::nullopt;
        return serviceQueue.takeFirst();
    }
    std::optional<bool> checkInsEnabled() const override { return checkIns; }
    std::optional<QMap<QString, bool>> smartFilterVisibility() const override { return visibility; }
    // Unlike setRequestedSurface, these two setters emit no signal; the controller writes them and
    // tests read them back.
    void setCheckInsEnabled(std::optional<bool> enabled) override { checkIns = enabled; }
    void setSmartFilterVisibility(std::optional<QMap<QString, bool>> map) override { visibility = map; }

    std::optional<MacNotificationActivation> pendingActivation() const override { return activation; }
    bool claimNotificationActivation(const QUuid &activationId, const QUuid &userId) override
    {
        // A claim succeeds only for the queued activation's own id and recipient. A foreign user's
        // claim leaves claimed untouched, which keeps another account's activation pending.
        if (!activation || activation->id != activationId || activation->recipientUserId != userId)
            return false;
        claimed = activationId;
        return true;
    }
    void acknowledgeNotificationReveal(const QUuid &activationId) override
    {
        journal.append(QStringLiteral("acknowledge"));
        // The queued activation is dropped only when the ids match, but references are cleared
        // either way.
        if (activation && activation->id == activationId)
            activation.reset();
        clearReferencesTo(activationId);
    }
    void releaseNotificationReveal(const QUuid &activationId) override
    {
        // A release leaves the activation queued, so it can be revealed again later.
        journal.append(QStringLiteral("release"));
        clearReferencesTo(activationId);
    }
    std::optional<MacTaskReveal> pendingReveal() const override { return taskReveal; }
    void setPendingReveal(std::optional<MacTaskReveal> reveal) override
    {
        taskReveal = reveal;
        emit pendingRevealChanged();
    }
    std::optional<MacProjectNotificationReveal> pendingProjectNotificationReveal() const override
    {
        return projectReveal;
    }
    std::optional<MacCalendarReveal> pendingCalendarReveal() const override { return calendarReveal; }
    void presentProjectReveal(const QUuid &projectId, const QUuid &activationId) override
    {
        projectReveal = MacProjectNotificationReveal{projectId, activationId};
        emit pendingProjectNotificationRevealChanged();
        // The reveal signal fires first and the surface request second, so listeners see the
        // reveal before the project surface is asked for.
        setRequestedSurface(MacSurface::project(projectId));
    }
    void presentCalendarReveal(const QUuid &itemId, std::optional<Timestamp> occurrenceStart,
                               const QUuid &activationId) override
    {
        // No calendar-specific signal is emitted; the controller hears of this reveal only through
        // the surface request.
        calendarReveal = MacCalendarReveal{itemId, occurrenceStart, activationId};
        setRequestedSurface(MacSurface(MacSurface::Kind::teamCalendar));
    }
    void bringMainWindowForward() override { journal.append(QStringLiteral("forward")); }

    void activate(MacNotificationActivation next)
    {
        // This replaces any queued activation but leaves claimed as it was.
        activation = std::move(next);
        emit pendingActivationChanged();
    }

private:
    // Only the project reveal emits when cleared. The task and calendar reveals are reset
    // directly, so pendingRevealChanged does not fire for the task reveal.
    void clearReferencesTo(const QUuid &activationId)
    {
        if (claimed == activationId)
            claimed.reset();
        if (taskReveal && taskReveal->notificationActivationId == activationId)
            taskReveal.reset();
        if (projectReveal && projectReveal->activationId == activationId) {
            projectReveal.reset();
            emit pendingProjectNotificationRevealChanged();
        }
        if (calendarReveal && calendarReveal->activationId == activationId)
            calendarReveal.reset();
    }
};
