#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

namespace zelvor::logging {

// Fills a log message written in the unified-log style: each placeholder ("%{public}s",
// "%{public}ld", "%@", "%d", "%.2f" ...) takes the next argument in order, already formatted
// by the caller; "%{private}..." placeholders show "<private>" so private values never reach
// the log; "%%" is a percent sign. Missing arguments leave the placeholder as written.
QString formatLogMessage(QStringView pattern, const QStringList &arguments);

} // namespace zelvor::logging
