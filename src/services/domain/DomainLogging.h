#pragma once

#include <QtCore/QLoggingCategory>

// The "ActivityLog" category of the domain's activity helpers.
Q_DECLARE_LOGGING_CATEGORY(lcDomainActivityLog)
