/*
 * Runs a Quick item that lays out its visible children with mac_wrap_layout. Adding or removing a
 * child, a width change, a spacing change, and a child's size, visibility or preferred minimum
 * width changing each call polish(). updatePolish then measures and places all the children in one
 * pass before the next frame. The attached object stores the per-child minimum width that the math
 * reads.
 */
#include "ui/checkins/MacWrapLayout.h"

#include "ui/checkins/MacWrapLayoutMath.h"

#include <QtQml/QQmlEngine>

void MacWrapLayoutAttached::setPreferredMinimumWidth(double width)
{
    // An equal value returns early without a signal or a repolish.
    if (qFuzzyCompare(width, m_preferredMinimumWidth))
        return;
    m_preferredMinimumWidth = width;
    emit preferredMinimumWidthChanged();
}

MacWrapLayout::MacWrapLayout(QQuickItem *parent) : QQuickItem(parent)
{
}

void MacWrapLayout::setSpacing(double spacing)
{
    if (qFuzzyCompare(spacing, m_spacing))
        return;
    m_spacing = spacing;
    emit spacingChanged();
    // Spacing changes both the gaps and the wrap points, so the layout is redone.
    polish();
}

MacWrapLayoutAttached *MacWrapLayout::qmlAttachedProperties(QObject *object)
{
    // The attached object is parented to the child, so it is destroyed along with it.
    return new MacWrapLayoutAttached(object);
}

void MacWrapLayout::itemChange(ItemChange change, const ItemChangeData &value)
{
    // Connects to each child as it is added, so its later changes repolish the layout.
    if (change == ItemChildAddedChange)
        watch(value.item);
    if (change == ItemChildAddedChange || change == ItemChildRemovedChange)
        polish();
    QQuickItem::itemChange(change, value);
}

void MacWrapLayout::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // Only the width moves children between rows; a change of height alone needs no new layout.
    if (newGeometry.width() != oldGeometry.width())
        polish();
}

void MacWrapLayout::watch(QQuickItem *child)
{
    connect(child, &QQuickItem::implicitWidthChanged, this, &QQuickItem::polish);
    connect(child, &QQuickItem::implicitHeightChanged, this, &QQuickItem::polish);
    connect(child, &QQuickItem::visibleChanged, this, &QQuickItem::polish);
    // Without a create argument this call makes the attached object if the child has none, so a
    // preferredMinimumWidth set later still repolishes.
    if (auto *attached = qobject_cast<MacWrapLayoutAttached *>(qmlAttachedPropertiesObject<MacWrapLayout>(child)))
        connect(attached, &MacWrapLayoutAttached::preferredMinimumWidthChanged, this, &QQuickItem::polish);
}

void MacWrapLayout::updatePolish()
{
    QList<QQuickItem *> children;
    QList<MacWrapItem> items;
    for (QQuickItem *child : childItems()) {
        // An item without a size of its own (the Repeater that makes the chips) takes no place.
        if (!child->isVisible() || (child->implicitWidth() <= 0 && child->implicitHeight() <= 0))
            continue;
        auto *attached =
            qobject_cast<MacWrapLayoutAttached *>(qmlAttachedPropertiesObject<MacWrapLayout>(child, false));
        const double height = child->implicitHeight();
        children.append(child);
        items.append({QSizeF(child->implicitWidth(), height), attached ? attached->preferredMinimumWidth() : 0.0,
                      // A child fills the width it is offered; its height does not depend on it.
                      [height](double width) { return QSizeF(width, height); }});
    }
    // With no width yet, the children are measured as one unbounded row, so the implicit width is
    // their sum plus the spacing.
    const double offered = width() > 0 ? width() : mac_wrap_layout::unlimited;
    const QSizeF needed = mac_wrap_layout::measure(items, offered, m_spacing);
    setImplicitSize(needed.width(), needed.height());
    // The implicit size is set even then, so the layout's parent can size it; placing waits until
    // the layout has a width.
    if (width() <= 0)
        return;
    const QList<QRectF> frames = mac_wrap_layout::place(items, QRectF(0, 0, width(), height()), m_spacing);
    // children and frames are parallel lists built in the same order, so index i names the same
    // child in both.
    for (qsizetype i = 0; i < children.size(); ++i) {
        children[i]->setPosition(frames[i].topLeft());
        children[i]->setSize(frames[i].size());
    }
}

#include "moc_MacWrapLayout.cpp"
