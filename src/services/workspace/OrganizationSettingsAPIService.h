#pragma once

#include "services/workspace/CheckInsPageNoteResponse.h"

#include <QtCore/QString>

#include <QCoro/QCoroTask>

namespace zelvor::backend {
class BackendClient;
}

// The two workspace settings that need the web application's privileges: the daily check-ins
// switch and the check-ins page note. Each is one POST with the signed-in session's token.
// Throws BackendError when nobody is signed in (before sending), on transport failures and on
// an answer outside 2xx (the error carries the HTTP status), and JsonDecodingError on an
// answer of the wrong shape. GUI thread.
class OrganizationSettingsAPIService {
public:
    explicit OrganizationSettingsAPIService(zelvor::backend::BackendClient &client);

    // Any JSON answer is accepted.
    QCoro::Task<void> setCheckInsEnabled(bool enabled);
    // The note goes out as given; "ok" comes back as the endpoint sent it.
    QCoro::Task<CheckInsPageNoteResponse> saveCheckInsPageNote(QString note);

private:
    zelvor::backend::BackendClient &m_client;
};
