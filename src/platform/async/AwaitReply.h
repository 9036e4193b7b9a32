#pragma once

#include "platform/async/CancellationToken.h"

#include <QCoro/QCoroTask>

class QNetworkReply;

namespace zelvor::async {

// Waits for the reply to finish; cancelling the token aborts it and ends the wait with
// CancelledError, and so does the reply's deletion by its owner. The caller resumes from the
// event loop after the reply has finished emitting, so it may delete the reply at once.
// Errors of the reply itself are left to the caller to read.
QCoro::Task<QNetworkReply *> awaitReply(QNetworkReply *reply, CancellationToken token);

} // namespace zelvor::async
