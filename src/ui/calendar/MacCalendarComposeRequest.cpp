#include "ui/calendar/MacCalendarComposeRequest.h"

#include <QtCore/QLocale>

using namespace Qt::StringLiterals;

QString MacCalendarComposeRequest::id() const
{
    // Seconds from 1970 to the 2001 reference date.
    constexpr double referenceOffset = 978307200.0;
    const double seconds = double(day.micros()) / 1e6 - referenceOffset;
    // The shortest text that reads back as the same number, with ".0" on whole numbers.
    QString text = QString::number(seconds, 'g', QLocale::FloatingPointShortest);
    if (!text.contains(u'.') && !text.contains(u'e'))
        text += u".0"_s;
    return text + u'-' + (hour ? QString::number(*hour) : u"default"_s);
}
