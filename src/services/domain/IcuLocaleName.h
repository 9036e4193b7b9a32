#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QLocale>

// The ICU locale id for a Qt locale. Qt names the POSIX locale "C", which ICU reads as an unknown
// language "c": English texts with no plural rules ("1 days ago"). ICU's own name for it is
// "en_US_POSIX".
QByteArray icuLocaleName(const QLocale &locale);
