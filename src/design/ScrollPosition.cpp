/*
 * Clamps a scroll offset into the view's range and centres items within it.
 */
#include "design/ScrollPosition.h"

#include <algorithm>

double ScrollPosition::clampedContentY(double contentY, double viewHeight, double contentHeight, double topMargin) const
{
    // With content 300 tall in a view 400 tall, the upper bound is -100, so max returns
    // -topMargin.
    return std::max(-topMargin, std::min(contentY, contentHeight - viewHeight));
}

double ScrollPosition::centredContentY(double itemY, double itemHeight, double viewHeight, double contentHeight) const
{
    return clampedContentY(itemY + itemHeight / 2 - viewHeight / 2, viewHeight, contentHeight, 0);
}

#include "moc_ScrollPosition.cpp"
