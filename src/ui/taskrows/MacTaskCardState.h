/*
 * Declares the QML object whose writable properties are the card's presentation, selection,
 * expansion and hover, and whose read-only properties are the paint answers derived from them.
 * Every property, input or output, notifies through the single inputsChanged signal. Any one input
 * change therefore makes QML re-read every answer. The answers come from MacTaskCardStyle::make
 * with the four stored inputs.
 */
#pragma once

#include "ui/taskrows/MacTaskCardStyle.h"

#include <QtCore/QObject>
#include <QtQml/qqmlregistration.h>

// How a task card paints itself, for QML: the card sets its presentation and state and binds its
// layers to the answers.
class MacTaskCardState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // "standard" or "subduedAtRest"
    Q_PROPERTY(QString accentPresentation READ accentPresentation WRITE setAccentPresentation NOTIFY inputsChanged)
    Q_PROPERTY(bool isSelected READ isSelected WRITE setSelected NOTIFY inputsChanged)
    Q_PROPERTY(bool isExpanded READ isExpanded WRITE setExpanded NOTIFY inputsChanged)
    Q_PROPERTY(bool isHovering READ isHovering WRITE setHovering NOTIFY inputsChanged)

    Q_PROPERTY(double accentBarOpacity READ accentBarOpacity NOTIFY inputsChanged)
    // "clear", "selected" or "hoverWash"
    Q_PROPERTY(QString stateLayer READ stateLayer NOTIFY inputsChanged)
    // "none", "selected" or "accent"
    Q_PROPERTY(QString border READ border NOTIFY inputsChanged)
    Q_PROPERTY(bool showsSeparator READ showsSeparator NOTIFY inputsChanged)
    Q_PROPERTY(bool washEnabled READ washEnabled NOTIFY inputsChanged)
    Q_PROPERTY(bool tracksHover READ tracksHover NOTIFY inputsChanged)
    Q_PROPERTY(double headerTintOpacity READ headerTintOpacity NOTIFY inputsChanged)

public:
    using QObject::QObject;

    // Text form of `m_presentation`, and the only one QML sees.
    QString accentPresentation() const;
    void setAccentPresentation(const QString &raw);
    bool isSelected() const { return m_selected; }
    void setSelected(bool on);
    bool isExpanded() const { return m_expanded; }
    void setExpanded(bool on);
    bool isHovering() const { return m_hovering; }
    void setHovering(bool on);

    // The inline getters below each call style() anew, and each call builds a whole style.
    double accentBarOpacity() const { return style().accentBarOpacity; }
    QString stateLayer() const;
    QString border() const;
    bool showsSeparator() const { return style().showsSeparator; }
    bool washEnabled() const { return style().washEnabled; }
    bool tracksHover() const { return style().tracksHover; }
    double headerTintOpacity() const { return style().headerTintOpacity; }

signals:
    // Emitted only when an input really changes, never for the derived properties themselves.
    void inputsChanged();

private:
    // Combines the four inputs through MacTaskCardStyle::make.
    MacTaskCardStyle style() const;

    // A new state starts standard, unselected, collapsed and not hovered, so the card gets the
    // style make() gives for those inputs.
    MacTaskCardStyle::AccentPresentation m_presentation = MacTaskCardStyle::AccentPresentation::standard;
    bool m_selected = false;
    bool m_expanded = false;
    bool m_hovering = false;
};
