#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QLocale>
#include <QtCore/QString>
#include <QtCore/QTimeZone>

#include <memory>

// Says how far a moment lies from another in the short numeric style ("5 min. ago", "in 2 hr.",
// "3 days ago"), in the largest calendar unit (year, month, week, day, hour, minute, second)
// that is not zero. The application makes one for the user's locale and time zone and hands it to
// the activity rows, notification rows, task rows, the task panel and the project hub.
class RelativeTimeFormatter {
public:
    RelativeTimeFormatter(const QLocale &locale, const QTimeZone &zone);
    ~RelativeTimeFormatter();
    RelativeTimeFormatter(const RelativeTimeFormatter &) = delete;
    RelativeTimeFormatter &operator=(const RelativeTimeFormatter &) = delete;

    QString localizedString(const QDateTime &date, const QDateTime &relativeTo) const;

private:
    struct Icu;
    QLocale m_locale;
    QTimeZone m_zone;
    std::unique_ptr<Icu> m_icu;
};
