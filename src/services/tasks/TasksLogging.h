#pragma once

#include <QtCore/QLoggingCategory>

// Storage clean-up after a confirmed deletion: its failures cannot undo the deletion, so they
// are logged here rather than thrown.
Q_DECLARE_LOGGING_CATEGORY(lcTaskStorageCleanup)
