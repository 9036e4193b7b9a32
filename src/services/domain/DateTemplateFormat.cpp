#include "services/domain/DateTemplateFormat.h"

#include "services/domain/IcuLocaleName.h"

#include <QtCore/QDateTime>
#include <QtCore/QHash>
#include <QtCore/QMutex>

#include <unicode/dtptngen.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <memory>
#include <optional>

namespace {

icu::UnicodeString toUnicode(const QString &text)
{
    return icu::UnicodeString(reinterpret_cast<const UChar *>(text.utf16()), int32_t(text.size()));
}

QString fromUnicode(const icu::UnicodeString &text)
{
    return QString(reinterpret_cast<const QChar *>(text.getBuffer()), text.length());
}

icu::Locale icuLocale(const QLocale &locale)
{
    return icu::Locale(icuLocaleName(locale).constData());
}

// The locale's pattern for the template, or the template itself when the locale has no data.
icu::UnicodeString bestPattern(const QLocale &locale, const QString &dateTemplate)
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::DateTimePatternGenerator> generator(
        icu::DateTimePatternGenerator::createInstance(icuLocale(locale), status));
    if (U_FAILURE(status))
        return toUnicode(dateTemplate);
    const icu::UnicodeString pattern = generator->getBestPattern(toUnicode(dateTemplate), status);
    return U_SUCCESS(status) ? pattern : toUnicode(dateTemplate);
}

// A formatter of calendar days in UTC: the day is already resolved in the caller's zone.
std::unique_ptr<icu::SimpleDateFormat> makeFormatter(const QLocale &locale, const QString &dateTemplate)
{
    UErrorCode status = U_ZERO_ERROR;
    auto formatter =
        std::make_unique<icu::SimpleDateFormat>(bestPattern(locale, dateTemplate), icuLocale(locale), status);
    if (U_FAILURE(status))
        return nullptr;
    formatter->adoptTimeZone(icu::TimeZone::createTimeZone("UTC"));
    return formatter;
}

std::optional<QString> formatUtcReading(const QDateTime &utc, const QString &dateTemplate, const QLocale &locale)
{
    // Building a formatter costs far more than formatting, and rows format many days.
    // ICU formatters are not safe for concurrent use, so they are used under the lock.
    static QMutex mutex;
    static QHash<QString, std::shared_ptr<icu::SimpleDateFormat>> formatters;
    const QString key = locale.name() + u'|' + dateTemplate;

    QMutexLocker lock(&mutex);
    auto found = formatters.find(key);
    if (found == formatters.end())
        found = formatters.insert(key, makeFormatter(locale, dateTemplate));
    if (!*found)
        return std::nullopt;

    icu::UnicodeString text;
    (*found)->format(double(utc.toMSecsSinceEpoch()), text);
    return fromUnicode(text);
}

} // namespace

QString formatDateFromTemplate(QDate day, const QString &dateTemplate, const QLocale &locale)
{
    if (!day.isValid())
        return {};
    return formatUtcReading(QDateTime(day, QTime(12, 0), Qt::UTC), dateTemplate, locale)
        .value_or(locale.toString(day, QLocale::ShortFormat));
}

QString formatTimeFromTemplate(QTime time, const QString &timeTemplate, const QLocale &locale)
{
    if (!time.isValid())
        return {};
    return formatUtcReading(QDateTime(QDate(2000, 1, 3), time, Qt::UTC), timeTemplate, locale)
        .value_or(locale.toString(time, QLocale::ShortFormat));
}
