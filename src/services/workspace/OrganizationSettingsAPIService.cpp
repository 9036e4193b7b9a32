/*
 * Sends the two workspace settings writes through the client's web application channel, each as a
 * POST whose body has a single key. The note call decodes the answer into
 * CheckInsPageNoteResponse, while the switch call ignores the answer once it arrives.
 */
#include "services/workspace/OrganizationSettingsAPIService.h"

#include "platform/backend/BackendClient.h"
#include "services/workspace/SingleKeyObject.h"

OrganizationSettingsAPIService::OrganizationSettingsAPIService(zelvor::backend::BackendClient &client)
    : m_client(client)
{
}

QCoro::Task<void> OrganizationSettingsAPIService::setCheckInsEnabled(bool enabled)
{
    co_await m_client.webApp().send("POST", QStringLiteral("api/team/check-ins-settings"),
                                    singleKeyObject("enabled", enabled));
}

QCoro::Task<CheckInsPageNoteResponse> OrganizationSettingsAPIService::saveCheckInsPageNote(QString note)
{
    // The note is converted to UTF-8 standard text for the body; errors from send or from decoding
    // reach the caller unchanged.
    const Json answer = co_await m_client.webApp().send("POST", QStringLiteral("api/team/check-ins-page-note"),
                                                        singleKeyObject("note", note.toStdString()));
    co_return CheckInsPageNoteResponse::fromJson(answer);
}
