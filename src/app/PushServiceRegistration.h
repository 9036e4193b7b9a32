/*
 * Declares an adapter that holds the push service by reference, for callers of
 * MacPushRegistration.
 */
#pragma once

#include "app/MacPushRegistration.h"

class PushNotificationService;

// The application delegate's view of the process's push service.
class PushServiceRegistration final : public MacPushRegistration {
public:
    explicit PushServiceRegistration(PushNotificationService &push) : m_push(push) { }

    QCoro::Task<> refreshAuthorizationStatus() override;
    int authorizationStatus() const override;
    void registerForRemoteNotificationsIfSignedIn() override;

private:
    // Not owned: the service must outlive this adapter.
    PushNotificationService &m_push;
};
