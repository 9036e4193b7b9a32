/*
 * Forwards each MacPushRegistration call to the push service and returns its task or status
 * unchanged.
 */
#include "app/PushServiceRegistration.h"

#include "services/session/PushNotificationService.h"

QCoro::Task<> PushServiceRegistration::refreshAuthorizationStatus()
{
    return m_push.refreshAuthorizationStatus();
}

// The status is the service's raw int value.
int PushServiceRegistration::authorizationStatus() const
{
    return m_push.authorizationStatusValue();
}

void PushServiceRegistration::registerForRemoteNotificationsIfSignedIn()
{
    m_push.registerForRemoteNotificationsIfSignedIn();
}
