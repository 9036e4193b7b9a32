#pragma once

#include <QtGui/QColor>
#include <QtQml/qqmlregistration.h>
#include <QtQuick/QQuickPaintedItem>

// The pipeline's route symbol stroked on a 24-unit grid centred in the shorter side of the item:
// a circle at each end joined by a route that turns twice. Painted as an image rather than a
// shape so that every scene graph, the software one included, clips it like any other item.
class PipelineRoutePainter : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(qreal lineWidth READ lineWidth WRITE setLineWidth NOTIFY lineWidthChanged)

public:
    explicit PipelineRoutePainter(QQuickItem *parent = nullptr);

    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    qreal lineWidth() const { return m_lineWidth; }
    void setLineWidth(qreal width);

    void paint(QPainter *painter) override;

signals:
    void colorChanged();
    void lineWidthChanged();

private:
    QColor m_color = Qt::black;
    qreal m_lineWidth = 1.5;
};
