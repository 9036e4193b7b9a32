#pragma once

#include "services/session/MacNotificationActivation.h"
#include "ui/shell/MacCalendarReveal.h"
#include "ui/shell/MacProjectNotificationReveal.h"
#include "ui/shell/MacSurface.h"
#include "ui/shell/MacTaskReveal.h"

#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QUuid>

#include <optional>

// The window's session as the main shell meets it: the requests other parts of the program hand
// it (surfaces, refreshes, quick adds, new projects, Services texts), the organisation flags it
// copies in, the clicked notification waiting to be revealed with its claim, acknowledgement and
// release, and the reveals it publishes. GUI thread only.
class MacShellSession : public QObject {
    Q_OBJECT
public:
    // Text sent through the Services entry, to prefill a new task.
    struct Prefill {
        QString title;
        std::optional<QString> notes;

        friend bool operator==(const Prefill &, const Prefill &) = default;
    };

    using QObject::QObject;

    virtual std::optional<MacSurface> requestedSurface() const = 0;
    virtual void setRequestedSurface(std::optional<MacSurface> surface) = 0;
    virtual int refreshToken() const = 0;
    virtual int quickAddToken() const = 0;
    virtual std::optional<QUuid> quickAddProjectId() const = 0;
    virtual std::optional<QUuid> quickAddPipelineLaneUserId() const = 0;
    virtual int newProjectToken() const = 0;
    virtual bool isQuickAddComposerPresented() const = 0;
    // A composer came on screen or went; the session counts them for isQuickAddComposerPresented.
    virtual void quickAddComposerAppeared() = 0;
    virtual void quickAddComposerDisappeared() = 0;
    virtual bool isMainWindowPresentingSheet() const = 0;
    virtual bool isSearchPresented() const = 0;
    // The oldest queued Services text, taken off the queue; nothing when the queue is empty.
    virtual std::optional<Prefill> takeServiceQuickAdd() = 0;

    virtual std::optional<bool> checkInsEnabled() const = 0;
    virtual std::optional<QMap<QString, bool>> smartFilterVisibility() const = 0;
    virtual void setCheckInsEnabled(std::optional<bool> enabled) = 0;
    virtual void setSmartFilterVisibility(std::optional<QMap<QString, bool>> visibility) = 0;

    virtual std::optional<MacNotificationActivation> pendingActivation() const = 0;
    virtual bool claimNotificationActivation(const QUuid &activationId, const QUuid &userId) = 0;
    virtual void acknowledgeNotificationReveal(const QUuid &activationId) = 0;
    virtual void releaseNotificationReveal(const QUuid &activationId) = 0;
    virtual std::optional<MacTaskReveal> pendingReveal() const = 0;
    virtual void setPendingReveal(std::optional<MacTaskReveal> reveal) = 0;
    virtual std::optional<MacProjectNotificationReveal> pendingProjectNotificationReveal() const = 0;
    virtual std::optional<MacCalendarReveal> pendingCalendarReveal() const = 0;
    virtual void presentProjectReveal(const QUuid &projectId, const QUuid &activationId) = 0;
    virtual void presentCalendarReveal(const QUuid &itemId, std::optional<Timestamp> occurrenceStart,
                                       const QUuid &activationId) = 0;
    virtual void bringMainWindowForward() = 0;

signals:
    void requestedSurfaceChanged();
    void refreshTokenChanged();
    void quickAddTokenChanged();
    void newProjectTokenChanged();
    void serviceQuickAddRevisionChanged();
    void presentationChanged();
    void pendingActivationChanged();
    void pendingCalendarRevealChanged();
    // The task reveal waiting for its project's page was set, replaced or consumed.
    void pendingRevealChanged();
    // The project notification waiting for its project's page was set or cleared.
    void pendingProjectNotificationRevealChanged();
};
