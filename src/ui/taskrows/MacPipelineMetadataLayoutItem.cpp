/*
 * Lays out the first three child items on one line or more, using the arrangement held in
 * `m_layout`, and takes as its implicit size whatever that arrangement reports. Every added child
 * is watched for changes to its implicit size and visibility. Changes to gap, row gap, the child
 * list or the item's width also schedule a polish, so all placement happens in updatePolish. While
 * updatePolish resizes children, `m_placing` stops the resulting size signals from scheduling a
 * second polish.
 */
#include "ui/taskrows/MacPipelineMetadataLayoutItem.h"

namespace {

QSizeF naturalSize(const QQuickItem *child)
{
    // A missing or hidden child counts as a slot of zero size.
    if (!child || !child->isVisible())
        return {};
    return {child->implicitWidth(), child->implicitHeight()};
}

} // namespace

MacPipelineMetadataLayoutItem::MacPipelineMetadataLayoutItem(QQuickItem *parent) : QQuickItem(parent)
{
}

MacPipelineMetadataLayoutItem::~MacPipelineMetadataLayoutItem()
{
    // The children go with the base item, and their last changes must not reach this one.
    const QList<QQuickItem *> children = childItems();
    for (QQuickItem *child : children)
        disconnect(child, nullptr, this, nullptr);
}

void MacPipelineMetadataLayoutItem::setGap(double gap)
{
    // An unchanged value returns early, so QML rebinding the same gap neither re-emits nor
    // relayouts.
    if (m_layout.gap == gap)
        return;
    m_layout.gap = gap;
    emit gapChanged();
    polish();
}

void MacPipelineMetadataLayoutItem::setRowGap(double rowGap)
{
    if (m_layout.rowGap == rowGap)
        return;
    m_layout.rowGap = rowGap;
    emit rowGapChanged();
    polish();
}

void MacPipelineMetadataLayoutItem::itemChange(ItemChange change, const ItemChangeData &data)
{
    // Every child is watched, including those past the third, which slotItems() never places.
    if (change == ItemChildAddedChange)
        watch(data.item);
    if (change == ItemChildAddedChange || change == ItemChildRemovedChange)
        polish();
    QQuickItem::itemChange(change, data);
}

void MacPipelineMetadataLayoutItem::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // Only width changes relayout. The height follows from setImplicitSize in updatePolish, so
    // relayouting on height would loop.
    if (newGeometry.width() != oldGeometry.width())
        polish();
}

void MacPipelineMetadataLayoutItem::watch(QQuickItem *child)
{
    const auto relayout = [this] {
        // setWidth and setSize in updatePolish change the children's implicit sizes. Without this
        // guard each layout pass would schedule another.
        if (!m_placing)
            polish();
    };
    connect(child, &QQuickItem::implicitWidthChanged, this, relayout);
    connect(child, &QQuickItem::implicitHeightChanged, this, relayout);
    connect(child, &QQuickItem::visibleChanged, this, relayout);
}

QList<QQuickItem *> MacPipelineMetadataLayoutItem::slotItems() const
{
    // mid() caps the list at three and returns fewer when there are fewer children, so every later
    // loop runs to children.size(), not 3.
    return childItems().mid(0, 3);
}

void MacPipelineMetadataLayoutItem::updatePolish()
{
    const QList<QQuickItem *> children = slotItems();
    // Slots without a child keep a zero size.
    std::array<QSizeF, 3> natural{};
    for (int i = 0; i < children.size(); ++i)
        natural[static_cast<size_t>(i)] = naturalSize(children.at(i));

    m_placing = true;
    // Called by the arrangement for a child that needs a set width. It applies that width, then
    // reads back the child's implicit height, falling back to the natural height when the child
    // reports 0.
    const auto fitted = [&children, &natural](int i, double width) {
        QQuickItem *child = children.at(i);
        child->setWidth(width);
        return QSizeF(width, child->implicitHeight() > 0 ? child->implicitHeight() : natural[size_t(i)].height());
    };
    // Without a width of its own the line is as wide as everything on one line.
    const auto proposed = width() > 0 ? std::optional<double>(width()) : std::nullopt;
    // Only the first children.size() frames are read below.
    const auto result = m_layout.arrange(proposed, natural, fitted);
    for (int i = 0; i < children.size(); ++i) {
        const QRectF &frame = result.frames[static_cast<size_t>(i)];
        QQuickItem *child = children.at(i);
        child->setPosition(frame.topLeft());
        child->setSize(frame.size());
    }
    setImplicitSize(result.size.width(), result.size.height());
    m_placing = false;
}

#include "moc_MacPipelineMetadataLayoutItem.cpp"
