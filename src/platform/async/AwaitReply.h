#pragma once

#include "platform/async/CancellationToken.h"

#include <QCoro/QCoroTask>

class QNetworkReply;

namespace zelvor::async {

// Waits for the reply to finish; cancelling the token aborts it and ends the wait with
// CancelledError. Errors of the reply itself are left to the caller to read.
QCoro::Task<QNetworkReply *> awaitReply(QNetworkReply *reply, CancellationToken token);

} // namespace zelvor::async
