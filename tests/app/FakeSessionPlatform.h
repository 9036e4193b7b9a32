/*
 * Fakes the session's platform interfaces: an authentication whose state is set directly and whose
 * sign-out can fail, a notification queue that enforces claim, acknowledge and release rules
 * against the signed-in user, and a main window whose key state, focus and sheets are plain
 * fields. Each fake emits its interface's signals when a test changes it.
 */
#pragma once

#include "app/MacActivationRouting.h"
#include "app/MacMainWindow.h"
#include "app/MacSessionAuth.h"

#include <QCoro/QCoroTask>
#include <QtCore/QList>
#include <QtCore/QPointer>

#include <stdexcept>

// The session's collaborators as tests drive them: an authentication state to set, a queue of
// clicked notifications with the push service's claim rules, and a window whose keyboard and
// sheets a test moves by hand.
class FakeSessionAuth final : public MacSessionAuth {
public:
    AuthState state() const override { return m_state; }
    void setState(const AuthState &state)
    {
        m_state = state;
        emit stateChanged();
    }
    // Counts the call and clears the last error first; with failSignOut set it records
    // failureMessage and throws before the state changes, otherwise it signs out and emits
    // stateChanged.
    QCoro::Task<> signOut() override
    {
        ++signOutCalls;
        m_errorMessage.reset();
        if (failSignOut) {
            m_errorMessage = failureMessage;
            throw std::runtime_error("the network is down");
        }
        setState(AuthState::signedOut());
        co_return;
    }
    std::optional<QString> signOutErrorMessage() const override { return m_errorMessage; }
    void clearSignOutErrorMessage() override { m_errorMessage.reset(); }

    bool failSignOut = false;
    std::optional<QString> failureMessage;
    int signOutCalls = 0;

private:
    AuthState m_state;
    std::optional<QString> m_errorMessage;
};

class FakeActivationRouting final : public MacActivationRouting {
public:
    // Only the head of the queue is pending; later activations wait behind it until it is
    // acknowledged.
    std::optional<MacNotificationActivation> pendingActivation() const override
    {
        if (queue.isEmpty())
            return std::nullopt;
        return queue.first();
    }
    void enqueue(const MacNotificationActivation &activation)
    {
        queue.append(activation);
        emit pendingActivationChanged();
    }
    // A claim succeeds only for the head, only when the recipient is both the signed-in user and
    // the head's recipient, and only if no other id is claimed; claiming the claimed id again
    // returns it again.
    std::optional<MacNotificationActivation> claim(const QUuid &id, const QUuid &recipient) override
    {
        if (queue.isEmpty() || signedInUser != recipient || queue.first().id != id
            || queue.first().recipientUserId != recipient || (claimed && *claimed != id))
            return std::nullopt;
        claimed = id;
        return queue.first();
    }
    // Acknowledging needs the claimed id at the head; it then drops the head, clears the claim and
    // announces the next one.
    bool acknowledge(const QUuid &id, const QUuid &recipient) override
    {
        if (signedInUser != recipient || queue.isEmpty() || queue.first().id != id || claimed != id)
            return false;
        queue.removeFirst();
        claimed.reset();
        emit pendingActivationChanged();
        return true;
    }
    // Every release is recorded, even one that matches nothing, but the claim is dropped only for
    // the matching claimed head.
    void release(const QUuid &id, const QUuid &recipient) override
    {
        released.append(id);
        if (!queue.isEmpty() && queue.first().id == id && queue.first().recipientUserId == recipient && claimed == id)
            claimed.reset();
    }

    QList<MacNotificationActivation> queue;
    std::optional<QUuid> claimed;
    std::optional<QUuid> signedInUser;
    QList<QUuid> released;
};

class FakeMainWindow final : public MacMainWindow {
public:
    bool isKeyWindow() const override { return key; }
    bool hasAttachedSheet() const override { return sheets > 0; }
    void makeKeyAndOrderFront() override { ++broughtForward; }
    QObject *firstResponder() const override { return focus; }
    // A non-null item is refused when refuseFocus is set and a null one, a resign, when
    // refuseResign is set; a refusal leaves focus as it was.
    bool makeFirstResponder(QObject *item) override
    {
        if (item ? refuseFocus : refuseResign)
            return false;
        focus = item;
        return true;
    }
    bool holds(QObject *item) const override { return item && items.contains(item); }

    void beginSheet()
    {
        ++sheets;
        emit sheetWillBegin();
    }
    void endSheet()
    {
        --sheets;
        emit sheetDidEnd();
    }

    bool key = true;
    int sheets = 0;
    int broughtForward = 0;
    QPointer<QObject> focus;
    bool refuseResign = false;
    bool refuseFocus = false;
    QList<QObject *> items;
};
