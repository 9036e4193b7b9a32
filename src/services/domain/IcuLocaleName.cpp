/*
 * Maps Qt's C locale to ICU's POSIX name; any other locale passes its Qt name.
 */
#include "services/domain/IcuLocaleName.h"

QByteArray icuLocaleName(const QLocale &locale)
{
    if (locale.language() == QLocale::C)
        return QByteArrayLiteral("en_US_POSIX");
    return locale.name().toUtf8();
}
