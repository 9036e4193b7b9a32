/*
 * Holds the four inputs of a task card and turns them into paint answers for QML. Each setter
 * changes its field only when the value differs, and only then emits the shared inputsChanged.
 * Each derived getter rebuilds a MacTaskCardStyle from the current inputs and reads one field of
 * it, so no answer is cached.
 */
#include "ui/taskrows/MacTaskCardState.h"

namespace {

// Returns true only when the field actually changed, which keeps repeated equal writes from
// re-emitting inputsChanged.
bool assign(bool &field, bool value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}

} // namespace

QString MacTaskCardState::accentPresentation() const
{
    return m_presentation == MacTaskCardStyle::AccentPresentation::subduedAtRest ? QStringLiteral("subduedAtRest")
                                                                                 : QStringLiteral("standard");
}

void MacTaskCardState::setAccentPresentation(const QString &raw)
{
    // Any text other than "subduedAtRest", including an empty string, selects the standard
    // presentation.
    const auto next = raw == QStringLiteral("subduedAtRest") ? MacTaskCardStyle::AccentPresentation::subduedAtRest
                                                             : MacTaskCardStyle::AccentPresentation::standard;
    if (m_presentation == next)
        return;
    m_presentation = next;
    emit inputsChanged();
}

void MacTaskCardState::setSelected(bool on)
{
    if (assign(m_selected, on))
        emit inputsChanged();
}

void MacTaskCardState::setExpanded(bool on)
{
    if (assign(m_expanded, on))
        emit inputsChanged();
}

void MacTaskCardState::setHovering(bool on)
{
    if (assign(m_hovering, on))
        emit inputsChanged();
}

MacTaskCardStyle MacTaskCardState::style() const
{
    // Rebuilt on every call, so each getter reflects the latest inputs without any stored copy.
    return MacTaskCardStyle::make(m_presentation, m_selected, m_expanded, m_hovering);
}

QString MacTaskCardState::stateLayer() const
{
    switch (style().stateLayer) {
    case MacTaskCardStyle::StateLayer::selected:
        return QStringLiteral("selected");
    case MacTaskCardStyle::StateLayer::hoverWash:
        return QStringLiteral("hoverWash");
    case MacTaskCardStyle::StateLayer::clear:
        // clear breaks out to the shared return, so that return also covers any value not handled
        // above.
        break;
    }
    return QStringLiteral("clear");
}

QString MacTaskCardState::border() const
{
    switch (style().border) {
    case MacTaskCardStyle::Border::selected:
        return QStringLiteral("selected");
    case MacTaskCardStyle::Border::accent:
        return QStringLiteral("accent");
    case MacTaskCardStyle::Border::none:
        break;
    }
    return QStringLiteral("none");
}

#include "moc_MacTaskCardState.cpp"
