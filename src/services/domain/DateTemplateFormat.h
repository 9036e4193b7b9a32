#pragma once

#include <QtCore/QDate>
#include <QtCore/QLocale>
#include <QtCore/QString>
#include <QtCore/QTime>

// Formats a calendar day with the locale's own pattern for a field template such as "MMMd"
// ("Dec 13" in English, "13. Dez." in German) or "MMMdy", the way the desktop's date formatters
// build localised formats from templates. Patterns are built once per locale and template.
QString formatDateFromTemplate(QDate day, const QString &dateTemplate, const QLocale &locale);

// Formats a time of day the same way, for a template such as "j" (the hour with the locale's
// day period or 24-hour form: "9 AM", "09 Uhr") or "jmm" ("9:30 AM", "09:30").
QString formatTimeFromTemplate(QTime time, const QString &timeTemplate, const QLocale &locale);
