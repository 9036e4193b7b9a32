#pragma once

#include <QLoggingCategory>
#include <QString>

namespace zelvor::logging {

// The logging categories of the program, named subsystem + "." + category (for example
// "com.zelvor.mac.cache"), so QT_LOGGING_RULES can switch a subsystem or one category. Their
// debug messages are off by default ("com.zelvor.mac.*.debug=true" turns them on).
// Each is made once, on first use, safely from any thread, and lives until the process ends.
class LogCategory {
public:
    static const QLoggingCategory &get(const QString &subsystem, const QString &category);
};

} // namespace zelvor::logging
