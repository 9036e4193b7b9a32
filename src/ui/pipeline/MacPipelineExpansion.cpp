/*
 * Keeps at most one card open by switching at most two controllers per change; controllers are
 * made on first request, parented to this object and never removed.
 */
#include "ui/pipeline/MacPipelineExpansion.h"

MacPipelineExpansion::Controller *MacPipelineExpansion::controllerFor(const MacPipelineRowKey &key)
{
    // The subscript inserts a null entry for a new key, which is then filled in place through the
    // reference.
    Controller *&controller = m_controllers[key];
    if (!controller)
        controller = new Controller(this);
    return controller;
}

void MacPipelineExpansion::open(const MacPipelineRowKey &key)
{
    // Reopening the open card changes nothing and emits no signal.
    if (m_currentKey == key)
        return;
    if (m_currentKey)
        controllerFor(*m_currentKey)->setOpen(false);
    m_currentKey = key;
    controllerFor(key)->setOpen(true);
    emit currentKeyChanged();
}

void MacPipelineExpansion::close()
{
    if (!m_currentKey)
        return;
    controllerFor(*m_currentKey)->setOpen(false);
    m_currentKey.reset();
    emit currentKeyChanged();
}

void MacPipelineExpansion::toggle(const MacPipelineRowKey &key)
{
    if (m_currentKey == key)
        close();
    else
        open(key);
}

#include "moc_MacPipelineExpansion.cpp"
