#pragma once

#include "platform/foundation/Timestamp.h"

#include <QtCore/QLocale>
#include <QtCore/QString>

// "2 hours ago", "3 days ago": how far a moment lies before or after another, in words of the
// locale, in the largest unit that is not zero. The store's offline text says with it when the
// shown workspace was saved.
class FullRelativeTimeText {
public:
    static QString format(Timestamp moment, Timestamp relativeTo, const QLocale &locale);
};
