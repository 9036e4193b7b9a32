#pragma once

#include <QtCore/QRectF>
#include <QtCore/QString>
#include <QtGui/QColor>

// One drawn occurrence on a calendar grid (a timed block, an all-day chip or a month bar): where
// it sits and what it shows, everything computed before the view draws it.
struct MacCalendarGridItem {
    QString occurrenceId;
    QRectF frame;
    double leadingInset = 0;
    double trailingInset = 0;
    QString title;
    QString symbol;
    QColor colorLight;
    QColor colorDark;
    QString timeText;
    QString projectName;
    QString help;
    bool showsTime = false;
    bool showsAccent = true;
    bool showsSecondLine = false;

    friend bool operator==(const MacCalendarGridItem &, const MacCalendarGridItem &) = default;
};
