#include "platform/logging/StartupStages.h"

#include "platform/logging/LogCategory.h"

#include <chrono>

namespace zelvor::logging {

void StartupStages::mark(const char *stage)
{
    // Taken first: the first mark also sets the logging up (reading its rules), which is no part of
    // the moment it marks.
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    // A fixed name: the first mark comes before the application object that names the subsystem.
    static const QLoggingCategory &category =
        LogCategory::get(QStringLiteral("com.zelvor.mac"), QStringLiteral("startup"));
    if (!category.isDebugEnabled())
        return;
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(now).count();
    qCDebug(category).noquote().nospace() << "stage " << stage << ' ' << micros;
}

} // namespace zelvor::logging
