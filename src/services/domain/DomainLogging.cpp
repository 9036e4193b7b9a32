/*
 * Defines the logging category the header declares, under the name below.
 */
#include "services/domain/DomainLogging.h"

Q_LOGGING_CATEGORY(lcDomainActivityLog, "com.zelvor.mac.ActivityLog")
