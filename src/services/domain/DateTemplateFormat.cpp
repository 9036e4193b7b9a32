#include "services/domain/DateTemplateFormat.h"

#include <QtCore/QDateTime>
#include <QtCore/QHash>
#include <QtCore/QMutex>

#include <unicode/dtptngen.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <memory>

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
    return icu::Locale(locale.name().toUtf8().constData());
}

// The localised pattern for a template, or the template itself when the locale data is missing.
QString bestPattern(const QLocale &locale, const QString &dateTemplate)
{
    static QMutex mutex;
    static QHash<QString, QString> patterns;
    const QString key = locale.name() + u'|' + dateTemplate;

    QMutexLocker lock(&mutex);
    if (const auto found = patterns.constFind(key); found != patterns.cend())
        return *found;

    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::DateTimePatternGenerator> generator(
        icu::DateTimePatternGenerator::createInstance(icuLocale(locale), status));
    QString pattern = dateTemplate;
    if (U_SUCCESS(status)) {
        const icu::UnicodeString best = generator->getBestPattern(toUnicode(dateTemplate), status);
        if (U_SUCCESS(status))
            pattern = fromUnicode(best);
    }
    patterns.insert(key, pattern);
    return pattern;
}

} // namespace

QString formatDateFromTemplate(QDate day, const QString &dateTemplate, const QLocale &locale)
{
    if (!day.isValid())
        return {};
    UErrorCode status = U_ZERO_ERROR;
    icu::SimpleDateFormat formatter(toUnicode(bestPattern(locale, dateTemplate)), icuLocale(locale), status);
    if (U_FAILURE(status))
        return locale.toString(day, QLocale::ShortFormat);

    // The day is already resolved in the caller's time zone: format noon of it in UTC.
    formatter.adoptTimeZone(icu::TimeZone::createTimeZone("UTC"));
    const UDate noon = double(QDateTime(day, QTime(12, 0), Qt::UTC).toMSecsSinceEpoch());
    icu::UnicodeString text;
    formatter.format(noon, text);
    return fromUnicode(text);
}
