/*
 * Logging helpers behind runToEnd and runInBackground: a failure that escapes background work is
 * written to a category, by default one named background, and a cancellation is passed over.
 */
#include "platform/async/RunToEnd.h"

#include "platform/async/CancelledError.h"
#include "platform/logging/AppLog.h"
#include "platform/logging/ExceptionText.h"
#include "platform/logging/LogFormat.h"

namespace zelvor::async {

const QLoggingCategory &backgroundLog()
{
    return logging::AppLog::category(QStringLiteral("background"));
}

void reportBackgroundFailure(const std::exception_ptr &failure, const QLoggingCategory &category)
{
    if (isCancellation(failure))
        return;
    // noquote keeps the formatted text from being quoted a second time.
    qCWarning(category).noquote() << logging::formatLogMessage(u"background work failed: %{public}s",
                                                               {logging::exceptionText(failure)});
}

} // namespace zelvor::async
