#pragma once

#include <QtQml/qqmlregistration.h>
#include <QtQuick/QQuickItem>

// A check-in row's two children: a leading column of fixed width (narrower below the breakpoint)
// and a card that takes the rest (mac_card_pair_layout). The leading column gets the pair's full
// height; the pair is as tall as the card needs at its width, and at least the minimum. GUI thread.
class MacCheckInCardPairLayout : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double interfaceScale READ interfaceScale WRITE setInterfaceScale NOTIFY interfaceScaleChanged)

public:
    explicit MacCheckInCardPairLayout(QQuickItem *parent = nullptr);

    double interfaceScale() const { return m_interfaceScale; }
    void setInterfaceScale(double scale);

signals:
    void interfaceScaleChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData &value) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void updatePolish() override;

private:
    double m_interfaceScale = 1;
};
