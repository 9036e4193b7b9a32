/*
 * Keeps the chip flow's layout current by asking for a polish whenever the spacing, a child's size
 * or visibility, the set of children or the item's width changes. updatePolish then measures the
 * visible children and narrows any wrapping chip that overflows the line. It hands the sizes to
 * MacChipFlowLayout::arrange and applies the positions and total size it returns. Polishing
 * gathers several changes in one frame into a single layout pass.
 */
#include "ui/quickadd/MacChipFlow.h"

#include "ui/quickadd/MacChipFlowLayout.h"

#include <cmath>
#include <limits>

MacChipFlow::MacChipFlow(QQuickItem *parent) : QQuickItem(parent)
{
}

void MacChipFlow::setSpacing(qreal spacing)
{
    if (qFuzzyCompare(spacing, m_spacing))
        return;
    m_spacing = spacing;
    emit spacingChanged();
    polish();
}

void MacChipFlow::setLineSpacing(qreal lineSpacing)
{
    if (qFuzzyCompare(lineSpacing, m_lineSpacing))
        return;
    m_lineSpacing = lineSpacing;
    emit lineSpacingChanged();
    polish();
}

void MacChipFlow::itemChange(ItemChange change, const ItemChangeData &data)
{
    // The connections are made only when a child arrives, so each chip asks for a new layout
    // itself and the flow never polls sizes.
    if (change == ItemChildAddedChange && data.item) {
        // A chip whose size or visibility changes moves the chips after it.
        for (auto signal :
             {&QQuickItem::implicitWidthChanged, &QQuickItem::implicitHeightChanged, &QQuickItem::visibleChanged})
            connect(data.item, signal, this, &QQuickItem::polish);
    }
    // Adding or removing a child reflows the chips after it, even before the new child has
    // reported a size.
    if (change == ItemChildAddedChange || change == ItemChildRemovedChange)
        polish();
    QQuickItem::itemChange(change, data);
}

void MacChipFlow::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // A height change is ignored, since the flow sets its own implicit height from the layout and
    // would otherwise schedule another pass for a change that pass made.
    if (!qFuzzyCompare(newGeometry.width(), oldGeometry.width()))
        polish();
}

void MacChipFlow::updatePolish()
{
    // Without a width, the flow lays every chip on one line: an infinite width never makes arrange
    // wrap.
    const double available = widthValid() ? width() : std::numeric_limits<double>::infinity();
    QList<QQuickItem *> chips;
    QList<QSizeF> sizes;
    for (QQuickItem *child : childItems()) {
        // A repeater sits among the chips it makes but takes no place of its own.
        if (!child->isVisible() || child->inherits("QQuickRepeater"))
            continue;
        QSizeF size(child->implicitWidth(), child->implicitHeight());
        // The implicit height is read again after setWidth, so a label that wraps at the narrower
        // width is counted. For example, a 300-wide chip in a 200-wide flow gets width 200.
        // std::max keeps a negative width at 0.
        if (child->property("wrapsToAvailableWidth").toBool() && std::isfinite(available) && size.width() > available) {
            child->setWidth(std::max(available, 0.0));
            size = QSizeF(child->width(), child->implicitHeight());
        } else {
            child->setWidth(size.width());
        }
        child->setHeight(size.height());
        chips.append(child);
        sizes.append(size);
    }
    // chips and sizes were appended together, so positions[i] belongs to chips[i].
    const MacChipFlowLayout layout = MacChipFlowLayout::arrange(sizes, available, m_spacing, m_lineSpacing);
    for (qsizetype i = 0; i < chips.size(); ++i)
        chips[i]->setPosition(layout.positions[i]);
    // A finite width is reported back as the implicit width, so a flow that has a width does not
    // shrink to its content.
    setImplicitSize(layout.size.width(), layout.size.height());
}

#include "moc_MacChipFlow.cpp"
