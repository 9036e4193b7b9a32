#include "design/MacPopoverPlacer.h"

MacPopoverPlacer::MacPopoverPlacer(QObject *parent) : QObject(parent)
{
    connect(this, &MacPopoverPlacer::inputsChanged, this, &MacPopoverPlacer::place);
}

void MacPopoverPlacer::place()
{
    // Announced even when the placement in the window stays: the position is read from the
    // anchor, which may have moved.
    m_placement = MacPopoverPlacement::place(
        {m_anchorRect, m_popoverSize, m_windowSize, m_margin, m_gap, m_arrowInset, m_leadingAligned});
    emit placementChanged();
}

#include "moc_MacPopoverPlacer.cpp"
