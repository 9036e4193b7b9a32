/*
 * Stores one open flag and notifies only on real change.
 */
#include "ui/pipeline/MacPipelineToggleController.h"

void MacPipelineToggleController::setOpen(bool open)
{
    if (m_isOpen == open)
        return;
    m_isOpen = open;
    emit isOpenChanged();
}

#include "moc_MacPipelineToggleController.cpp"
