#pragma once

#include <QtCore/QDate>
#include <QtCore/QLocale>
#include <QtCore/QString>

// Formats a calendar day with the locale's own pattern for a field template such as "MMMd"
// ("Dec 13" in English, "13. Dez." in German) or "MMMdy", the way the desktop's date formatters
// build localised formats from templates. Patterns are built once per locale and template.
QString formatDateFromTemplate(QDate day, const QString &dateTemplate, const QLocale &locale);
