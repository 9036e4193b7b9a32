/*
 * Implements the target's setters, each of which stores its value and emits its change signal only
 * when the value actually differs. It also turns the waiting command into its raw name for the
 * page.
 */
#include "mac/taskrows/MacTaskCommandTarget.h"

namespace {

// Reports whether the field changed, so an equal write raises no signal. T needs == and
// assignment, which std::optional provides.
template <typename T>
bool assign(T &field, T value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}

} // namespace

MacTaskCommandTarget &MacTaskCommandTarget::fallback()
{
    // Allocated once and never deleted, so the reference stays valid until the process ends and
    // isFallback's identity test keeps holding.
    static MacTaskCommandTarget *shared = new MacTaskCommandTarget;
    return *shared;
}

void MacTaskCommandTarget::setSelectionCount(int count)
{
    if (assign(m_selectionCount, count))
        emit selectionCountChanged();
}

void MacTaskCommandTarget::setRowCount(int count)
{
    if (assign(m_rowCount, count))
        emit rowCountChanged();
}

void MacTaskCommandTarget::setPrimaryIsCompleted(bool on)
{
    if (assign(m_primaryIsCompleted, on))
        emit primaryIsCompletedChanged();
}

void MacTaskCommandTarget::setPrimaryIsPriority(bool on)
{
    if (assign(m_primaryIsPriority, on))
        emit primaryIsPriorityChanged();
}

void MacTaskCommandTarget::setPrimaryIsExpanded(bool on)
{
    if (assign(m_primaryIsExpanded, on))
        emit primaryIsExpandedChanged();
}

void MacTaskCommandTarget::setSelectMode(bool on)
{
    if (assign(m_isSelectMode, on))
        emit isSelectModeChanged();
}

void MacTaskCommandTarget::setSupportsSelectMode(bool on)
{
    if (assign(m_supportsSelectMode, on))
        emit supportsSelectModeChanged();
}

void MacTaskCommandTarget::setPending(std::optional<MacTaskCommand> command)
{
    // Clearing an already empty pending command emits nothing.
    if (assign(m_pending, command))
        emit pendingChanged();
}

QString MacTaskCommandTarget::pendingName() const
{
    // When no command waits, the result is an empty string.
    if (!m_pending)
        return {};
    const std::string_view raw = rawValue(*m_pending);
    // The raw names in RawValueTraits are plain ASCII, so the Latin-1 conversion keeps them as
    // spelled.
    return QString::fromLatin1(raw.data(), static_cast<qsizetype>(raw.size()));
}
