#include "platform/async/AwaitReply.h"

#include "platform/async/CancelledError.h"

#include <QCoro/QCoroNetworkReply>
#include <QNetworkReply>

namespace zelvor::async {

QCoro::Task<QNetworkReply *> awaitReply(QNetworkReply *reply, CancellationToken token) {
    const auto abortRegistration = token.abortOnCancel(reply);
    co_await reply;
    token.throwIfCancelled();
    co_return reply;
}

} // namespace zelvor::async
