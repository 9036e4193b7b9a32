/*
 * Builds the application's single backend client over a Secret Service keychain and exposes the
 * deployment's addresses as static lookups. The client is made from the keychain the service owns.
 */
#include "services/session/SupabaseService.h"

#include "platform/backend/BackendDeployment.h"
#include "platform/backend/WebAppClient.h"
#include "platform/security/SecretServiceKeychain.h"

using zelvor::backend::BackendClient;
using zelvor::backend::BackendClientOptions;
using zelvor::backend::BackendDeployment;

SupabaseService::SupabaseService() : m_keychain(std::make_unique<zelvor::security::SecretServiceKeychain>())
{
    // m_keychain is already set by the initializer list, so the client can be built from it here.
    m_client = BackendClient::forDeployment(*m_keychain);
}

SupabaseService::~SupabaseService() = default;

QUrl SupabaseService::projectURL()
{
    return BackendDeployment::projectUrl();
}

QUrl SupabaseService::webAppBaseURL()
{
    return BackendDeployment::webAppBaseUrl();
}

QUrl SupabaseService::webAppURL(const QString &relativePath)
{
    // The base URL is read on every call; joining the base URL and the relative path is left to
    // WebAppClient::endpointUrl.
    return zelvor::backend::WebAppClient::endpointUrl(webAppBaseURL(), relativePath);
}

BackendClientOptions SupabaseService::clientOptions()
{
    // The defaults of the client's option groups are the product's settings.
    return BackendClientOptions{};
}
