#pragma once

#include <QtCore/QObject>
#include <QtQml/qqmlregistration.h>

// Where a scroll view's content stands to show a place: the wanted offset held within the range
// the view can scroll, so it never shows space past the content's end or above its top margin.
// Taken by a suggestion list that brings a chip to its middle and by the calendar's hours.
class ScrollPosition : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // `contentY` within [-topMargin, contentHeight - viewHeight]; the top wins when the content is
    // shorter than the view.
    Q_INVOKABLE double clampedContentY(double contentY, double viewHeight, double contentHeight,
                                       double topMargin) const;
    // The offset that puts the middle of an item (its top at `itemY` in the content) in the middle
    // of the view, as far as the range allows.
    Q_INVOKABLE double centredContentY(double itemY, double itemHeight, double viewHeight, double contentHeight) const;
};
