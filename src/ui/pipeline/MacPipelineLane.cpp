/*
 * Owns a lane's two row models and its header snapshot; the pool controller is only watched, not
 * owned.
 */
#include "ui/pipeline/MacPipelineLane.h"

MacPipelineLane::MacPipelineLane(const QUuid &personId, MacPipelineToggleController *pool, QObject *parent)
    : QObject(parent), m_personId(personId), m_rows(new MacPipelineLaneRowsModel(this)),
      m_poolRows(new MacPipelineLaneRowsModel(this)), m_pool(pool)
{
}

void MacPipelineLane::setHeader(const MacPipelineLaneRows::Header &header)
{
    // Skipping an equal header spares every header-bound property a needless refresh, since they
    // all share one signal.
    if (m_header == header)
        return;
    m_header = header;
    emit headerChanged();
}

void MacPipelineLane::askForHeights()
{
    ++m_heightsRevision;
    emit heightsRevisionChanged();
}

#include "moc_MacPipelineLane.cpp"
