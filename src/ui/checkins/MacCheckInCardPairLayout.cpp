/*
 * Lays out its two child items with mac_card_pair_layout during polish. A scale change, a child
 * added or removed, a child's implicit height change, or a size change schedules polish.
 * updatePolish then measures the card at the current width, sets the implicit size and places both
 * children. With any other child count the implicit size becomes zero and no child is moved.
 */
#include "ui/checkins/MacCheckInCardPairLayout.h"

#include "ui/checkins/MacCardPairLayoutMath.h"

MacCheckInCardPairLayout::MacCheckInCardPairLayout(QQuickItem *parent) : QQuickItem(parent)
{
}

void MacCheckInCardPairLayout::setInterfaceScale(double scale)
{
    if (qFuzzyCompare(scale, m_interfaceScale))
        return;
    m_interfaceScale = scale;
    emit interfaceScaleChanged();
    // A new scale changes every metric, so the layout must run again.
    polish();
}

void MacCheckInCardPairLayout::itemChange(ItemChange change, const ItemChangeData &value)
{
    // The pair's height follows the card's implicit height, so each child's change in height
    // schedules a new layout.
    if (change == ItemChildAddedChange)
        connect(value.item, &QQuickItem::implicitHeightChanged, this, &QQuickItem::polish);
    if (change == ItemChildAddedChange || change == ItemChildRemovedChange)
        polish();
    QQuickItem::itemChange(change, value);
}

void MacCheckInCardPairLayout::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        polish();
}

void MacCheckInCardPairLayout::updatePolish()
{
    const QList<QQuickItem *> children = childItems();
    const int count = static_cast<int>(children.size());
    // Child order decides the roles: the second child is the card, the first is the leading
    // column.
    QQuickItem *card = count == 2 ? children[1] : nullptr;
    const auto cardSize = [card](std::optional<double> width) {
        if (!card)
            return QSizeF();
        if (!width)
            return QSizeF(card->implicitWidth(), card->implicitHeight());
        // The card wraps its text at the width it gets, so it is measured there.
        card->setWidth(*width);
        return QSizeF(*width, card->implicitHeight());
    };
    // A width of zero or less counts as no offer, so measure falls back to the card's ideal width
    // plus the wide lead.
    const std::optional<double> offered = width() > 0 ? std::optional<double>(width()) : std::nullopt;
    const QSizeF needed = mac_card_pair_layout::measure(count, offered, cardSize, m_interfaceScale);
    // The implicit size is set before placing, but place uses the current width and height. If a
    // parent resizes the item in answer, geometryChange schedules another pass.
    setImplicitSize(needed.width(), needed.height());
    const QList<QRectF> frames = mac_card_pair_layout::place(count, QRectF(0, 0, width(), height()), m_interfaceScale);
    // frames is empty unless there are exactly two children, so indexing children here stays
    // within its size.
    for (qsizetype i = 0; i < frames.size(); ++i) {
        children[i]->setPosition(frames[i].topLeft());
        children[i]->setSize(frames[i].size());
    }
}

#include "moc_MacCheckInCardPairLayout.cpp"
