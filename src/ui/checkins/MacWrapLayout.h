#pragma once

#include <QtQml/qqmlregistration.h>
#include <QtQuick/QQuickItem>

// What a child of a MacWrapLayout asks of it: `MacWrapLayout.preferredMinimumWidth`.
class MacWrapLayoutAttached : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(double preferredMinimumWidth READ preferredMinimumWidth WRITE setPreferredMinimumWidth NOTIFY
                   preferredMinimumWidthChanged)

public:
    using QObject::QObject;

    double preferredMinimumWidth() const { return m_preferredMinimumWidth; }
    void setPreferredMinimumWidth(double width);

signals:
    void preferredMinimumWidthChanged();

private:
    double m_preferredMinimumWidth = 0;
};

// A flow of its children from the leading edge, wrapping onto further rows when a row is full
// (mac_wrap_layout). Its implicit height is what the rows need at its width. GUI thread.
class MacWrapLayout : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    QML_ATTACHED(MacWrapLayoutAttached)
    Q_PROPERTY(double spacing READ spacing WRITE setSpacing NOTIFY spacingChanged)

public:
    explicit MacWrapLayout(QQuickItem *parent = nullptr);

    double spacing() const { return m_spacing; }
    void setSpacing(double spacing);

    static MacWrapLayoutAttached *qmlAttachedProperties(QObject *object);

signals:
    void spacingChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData &value) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void updatePolish() override;

private:
    void watch(QQuickItem *child);

    double m_spacing = 0;
};
