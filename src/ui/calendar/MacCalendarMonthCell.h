#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QRectF>
#include <QtCore/QString>

// One day cell of the month grid as its view draws it: where it sits, its number, its shading
// outside the month, the today mark and the "N more" control of the bars that did not fit.
struct MacCalendarMonthCell {
    int position = 0;
    QDateTime date;
    QString dayNumber;
    bool inMonth = false;
    bool isToday = false;
    int hiddenCount = 0;
    QString overflowText;
    QRectF frame;

    friend bool operator==(const MacCalendarMonthCell &, const MacCalendarMonthCell &) = default;
};
