#pragma once

#include "design/MacPopoverPlacement.h"

#include <QtCore/QObject>
#include <QtCore/QRectF>
#include <QtCore/QSizeF>
#include <QtQml/qqmlregistration.h>

// The placement of an arrowed popover (or a menu) for QML: the popover hands in its anchor's bounds in window
// coordinates, its own size and the window's, and binds its position (from the anchor's top left,
// the popover's parent) and its arrow to the result.
class MacPopoverPlacer : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QRectF anchorRect MEMBER m_anchorRect NOTIFY inputsChanged)
    Q_PROPERTY(QSizeF popoverSize MEMBER m_popoverSize NOTIFY inputsChanged)
    Q_PROPERTY(QSizeF windowSize MEMBER m_windowSize NOTIFY inputsChanged)
    Q_PROPERTY(double margin MEMBER m_margin NOTIFY inputsChanged)
    Q_PROPERTY(double gap MEMBER m_gap NOTIFY inputsChanged)
    Q_PROPERTY(double arrowInset MEMBER m_arrowInset NOTIFY inputsChanged)
    Q_PROPERTY(bool leadingAligned MEMBER m_leadingAligned NOTIFY inputsChanged)
    Q_PROPERTY(double popoverX READ popoverX NOTIFY placementChanged)
    Q_PROPERTY(double popoverY READ popoverY NOTIFY placementChanged)
    Q_PROPERTY(double arrowX READ arrowX NOTIFY placementChanged)
    Q_PROPERTY(bool opensAbove READ opensAbove NOTIFY placementChanged)

public:
    explicit MacPopoverPlacer(QObject *parent = nullptr);

    double popoverX() const { return m_placement.position.x() - m_anchorRect.x(); }
    double popoverY() const { return m_placement.position.y() - m_anchorRect.y(); }
    double arrowX() const { return m_placement.arrowX; }
    bool opensAbove() const { return m_placement.opensAbove; }

signals:
    void inputsChanged();
    void placementChanged();

private:
    void place();

    QRectF m_anchorRect;
    QSizeF m_popoverSize;
    QSizeF m_windowSize;
    double m_margin = 8;
    double m_gap = 2;
    double m_arrowInset = 0;
    bool m_leadingAligned = false;
    MacPopoverPlacement m_placement;
};
