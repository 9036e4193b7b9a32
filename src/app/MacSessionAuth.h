#pragma once

#include "services/session/AuthState.h"

#include <QCoro/QCoroTask>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QUuid>

#include <optional>

// What the session needs of the authentication service: the state it follows, sign-out and the
// reason of the last failed sign-out.
class MacSessionAuth : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual AuthState state() const = 0;
    std::optional<QUuid> currentUserId() const { return state().userId(); }
    // Throws when the user could not be signed out; the user then stays signed in.
    virtual QCoro::Task<> signOut() = 0;
    virtual std::optional<QString> signOutErrorMessage() const = 0;
    virtual void clearSignOutErrorMessage() = 0;

signals:
    // Every new state, also one equal to the last.
    void stateChanged();
};
