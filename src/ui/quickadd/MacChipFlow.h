#pragma once

#include <QtQml/qqmlregistration.h>
#include <QtQuick/QQuickItem>

// Lays its visible children out as MacChipFlowLayout says, within its own width, and reports the
// height the wrapped lines need as its implicit height (a Flow cannot narrow a chip to the line).
// A child whose "wrapsToAvailableWidth" property is true and that is wider than the line is
// narrowed to it and measured again, so its label wraps.
class MacChipFlow : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal spacing READ spacing WRITE setSpacing NOTIFY spacingChanged)
    Q_PROPERTY(qreal lineSpacing READ lineSpacing WRITE setLineSpacing NOTIFY lineSpacingChanged)

public:
    explicit MacChipFlow(QQuickItem *parent = nullptr);

    qreal spacing() const { return m_spacing; }
    void setSpacing(qreal spacing);
    qreal lineSpacing() const { return m_lineSpacing; }
    void setLineSpacing(qreal lineSpacing);

signals:
    void spacingChanged();
    void lineSpacingChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData &data) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void updatePolish() override;

private:
    qreal m_spacing = 0;
    qreal m_lineSpacing = 0;
};
