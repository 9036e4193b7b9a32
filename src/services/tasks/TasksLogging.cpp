/*
 * Defines the storage clean-up logging category that the header declares.
 */
#include "services/tasks/TasksLogging.h"

Q_LOGGING_CATEGORY(lcTaskStorageCleanup, "com.zelvor.mac.TaskStorageCleanup")
