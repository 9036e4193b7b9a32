#pragma once

#include <QtCore/QString>

// The title an inline rename saves: every line feed becomes one space, then white space and
// line breaks are trimmed from both ends. Empty means the rename is abandoned.
QString cleanedInlineTitle(const QString &draft);
