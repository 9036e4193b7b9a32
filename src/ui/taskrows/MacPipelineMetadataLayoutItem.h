#pragma once

#include "ui/taskrows/MacPipelineMetadataLayout.h"

#include <QtQml/qqmlregistration.h>
#include <QtQuick/QQuickItem>

// The three-slot meta line of a task row as a QML item: it places its first three visible-or-not
// children by MacPipelineMetadataLayout within its width and takes the height that needs. An
// invisible child, or one of zero size, is an empty slot. A child wider than the line is given
// the line's width and measured again by its implicit height.
class MacPipelineMetadataLayoutItem : public QQuickItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(MacPipelineMetadataLayout)
    Q_PROPERTY(double gap READ gap WRITE setGap NOTIFY gapChanged)
    Q_PROPERTY(double rowGap READ rowGap WRITE setRowGap NOTIFY rowGapChanged)

public:
    explicit MacPipelineMetadataLayoutItem(QQuickItem *parent = nullptr);
    ~MacPipelineMetadataLayoutItem() override;

    double gap() const { return m_layout.gap; }
    void setGap(double gap);
    double rowGap() const { return m_layout.rowGap; }
    void setRowGap(double rowGap);

signals:
    void gapChanged();
    void rowGapChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData &data) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void updatePolish() override;

private:
    QList<QQuickItem *> slotItems() const;
    void watch(QQuickItem *child);

    MacPipelineMetadataLayout m_layout;
    bool m_placing = false;
};
