/*
 * Strokes the route symbol from a path built once in grid units and fitted to the item on each
 * paint. Both setters repaint only on a real change, and a change of width or height also
 * repaints, because the symbol's placement depends on the item's size.
 */
#include "design/PipelineRoutePainter.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QPen>

#include <algorithm>

namespace {

// The symbol on its 24-unit grid; y grows downwards.
QPainterPath routeOnGrid()
{
    QPainterPath path;
    // The circle round (6, 19), radius 3, from its right, clockwise on screen.
    const QRectF lowerEnd(3, 16, 6, 6);
    path.moveTo(9, 19);
    path.arcTo(lowerEnd, 0, -180);
    // Two half turns close the circle and bring the current point back to (9, 19), where the
    // route's first line starts.
    path.arcTo(lowerEnd, 180, -180);
    // The route.
    path.lineTo(17.5, 19);
    path.cubicTo(22.2, 19, 22.2, 12, 17.5, 12);
    path.lineTo(6.5, 12);
    path.cubicTo(1.8, 12, 1.8, 5, 6.5, 5);
    // The route ends at (15, 5), the left edge of the upper circle, which starts as its own
    // subpath from its right edge at (21, 5).
    path.lineTo(15, 5);
    // The circle round (18, 5), radius 3.
    const QRectF upperEnd(15, 2, 6, 6);
    path.moveTo(21, 5);
    path.arcTo(upperEnd, 0, -180);
    path.arcTo(upperEnd, 180, -180);
    return path;
}

} // namespace

PipelineRoutePainter::PipelineRoutePainter(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    connect(this, &QQuickItem::widthChanged, this, [this] { update(); });
    connect(this, &QQuickItem::heightChanged, this, [this] { update(); });
}

void PipelineRoutePainter::setColor(const QColor &color)
{
    if (color == m_color)
        return;
    m_color = color;
    update();
    emit colorChanged();
}

void PipelineRoutePainter::setLineWidth(qreal width)
{
    if (qFuzzyCompare(width, m_lineWidth))
        return;
    m_lineWidth = width;
    update();
    emit lineWidthChanged();
}

void PipelineRoutePainter::paint(QPainter *painter)
{
    static const QPainterPath grid = routeOnGrid();
    const qreal side = std::min(width(), height());
    // A zero-sized item would give a scale of zero, so nothing is drawn.
    if (side <= 0)
        return;
    const qreal unit = side / 24;
    QTransform place;
    place.translate((width() - side) / 2, (height() - side) / 2);
    // A 48 by 30 item gives side 30, unit 1.25 and an offset of (9, 0), which centres the square
    // across the width.
    place.scale(unit, unit);

    QPen pen(m_color, m_lineWidth);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setMiterLimit(10);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    // The path is mapped and the painter is not scaled, so the pen width stays in item pixels at
    // any size.
    painter->drawPath(place.map(grid));
}

#include "moc_PipelineRoutePainter.cpp"
