#pragma once

#include <QtCore/QString>
#include <QtCore/QStringView>

#include <optional>

// The two trimming rules that texts typed by users go through before they are stored or compared.
//
// White-space trimming removes the tab and the Unicode space separators at both ends and keeps
// line breaks. Full trimming removes line breaks (U+000A to U+000D, U+0085, U+2028, U+2029) too.

bool isWhitespaceNoLineBreak(QChar c);

QString whitespaceTrimmed(QStringView text);
QString fullyTrimmed(QStringView text);

// Absent, or nothing left after full trimming.
bool isBlank(const std::optional<QString> &text);
bool isBlank(QStringView text);
