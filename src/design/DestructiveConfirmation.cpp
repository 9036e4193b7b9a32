/*
 * Drives the destructive button's two-step flow: request() opens the confirmation unless busy,
 * confirm() emits confirmed() only from the confirming state, and dismiss() closes it without the
 * action.
 */
#include "design/DestructiveConfirmation.h"

void DestructiveConfirmation::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    emit isBusyChanged();
}

void DestructiveConfirmation::request()
{
    if (m_busy)
        return;
    setConfirming(true);
}

void DestructiveConfirmation::confirm()
{
    // Without the confirming state there is nothing to confirm, so a repeated confirm after the
    // first emits nothing more.
    if (!m_confirming)
        return;
    setConfirming(false);
    emit confirmed();
}

void DestructiveConfirmation::dismiss()
{
    setConfirming(false);
}

void DestructiveConfirmation::setConfirming(bool confirming)
{
    if (m_confirming == confirming)
        return;
    m_confirming = confirming;
    emit isConfirmingChanged();
}

#include "moc_DestructiveConfirmation.cpp"
