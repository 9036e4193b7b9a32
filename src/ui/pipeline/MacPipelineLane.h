/*
 * Exposes one lane to QML as an object the page updates and the column binds to. The page pushes a
 * whole header through setHeader, whose single headerChanged signal refreshes every header
 * property at once. The ranked and pool row models are made once and kept for the lane's life, so
 * QML may hold on to them. askForHeights only bumps a counter that QML can watch.
 */
#pragma once

#include "ui/pipeline/MacPipelineLaneRows.h"
#include "ui/pipeline/MacPipelineLaneRowsModel.h"
#include "ui/pipeline/MacPipelineToggleController.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QUuid>

// One lane as its column shows it: the header's texts and chips, the list's rows and the pool's
// cards. The page keeps it current; the column only binds. GUI thread.
class MacPipelineLane final : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString personId READ personIdText CONSTANT)
    Q_PROPERTY(QString name READ name NOTIFY headerChanged)
    Q_PROPERTY(QString roleLabel READ roleLabel NOTIFY headerChanged)
    Q_PROPERTY(bool showsAdd READ showsAdd NOTIFY headerChanged)
    Q_PROPERTY(bool showsReorder READ showsReorder NOTIFY headerChanged)
    Q_PROPERTY(bool reorderIsOn READ reorderIsOn NOTIFY headerChanged)
    Q_PROPERTY(QString reorderTitle READ reorderTitle NOTIFY headerChanged)
    Q_PROPERTY(QString reorderHelp READ reorderHelp NOTIFY headerChanged)
    Q_PROPERTY(bool needsAttention READ needsAttention NOTIFY headerChanged)
    Q_PROPERTY(int poolCount READ poolCount NOTIFY headerChanged)
    Q_PROPERTY(QString poolTooltip READ poolTooltip NOTIFY headerChanged)
    Q_PROPERTY(QString addLabel READ addLabel NOTIFY headerChanged)
    Q_PROPERTY(MacPipelineLaneRowsModel *rows READ rows CONSTANT)
    Q_PROPERTY(MacPipelineLaneRowsModel *poolRows READ poolRows CONSTANT)
    Q_PROPERTY(QObject *pool READ poolObject CONSTANT)
    // Bumped when the lane's reorder rows are to report their heights again.
    Q_PROPERTY(int heightsRevision READ heightsRevision NOTIFY heightsRevisionChanged)

public:
    // The pool controller is not owned and may be null; the two row models are created here and
    // parented to the lane.
    MacPipelineLane(const QUuid &personId, MacPipelineToggleController *pool, QObject *parent = nullptr);

    const QUuid &personId() const { return m_personId; }
    // Upper case and without braces, as QML reads it.
    QString personIdText() const { return m_personId.toString(QUuid::WithoutBraces).toUpper(); }
    QString name() const { return m_header.name; }
    QString roleLabel() const { return m_header.roleLabel; }
    bool showsAdd() const { return m_header.showsAdd; }
    bool showsReorder() const { return m_header.showsReorder; }
    bool reorderIsOn() const { return m_header.reorderIsOn; }
    QString reorderTitle() const { return m_header.reorderTitle; }
    QString reorderHelp() const { return m_header.reorderHelp; }
    bool needsAttention() const { return m_header.needsAttention; }
    int poolCount() const { return m_header.poolCount; }
    QString poolTooltip() const { return m_header.poolTooltip; }
    QString addLabel() const { return m_header.addLabel; }
    MacPipelineLaneRowsModel *rows() const { return m_rows; }
    MacPipelineLaneRowsModel *poolRows() const { return m_poolRows; }
    // Null once the pool controller has been destroyed, as it is tracked through a QPointer.
    QObject *poolObject() const { return m_pool.data(); }

    int heightsRevision() const { return m_heightsRevision; }
    // Emits headerChanged only when the new header differs from the held one.
    void setHeader(const MacPipelineLaneRows::Header &header);
    void askForHeights();

signals:
    void headerChanged();
    void heightsRevisionChanged();

private:
    QUuid m_personId;
    MacPipelineLaneRows::Header m_header;
    // Both row models are children of this object, so Qt deletes them with it.
    MacPipelineLaneRowsModel *m_rows;
    MacPipelineLaneRowsModel *m_poolRows;
    QPointer<MacPipelineToggleController> m_pool;
    // Its value carries no meaning beyond changing.
    int m_heightsRevision = 0;
};
