#pragma once

#include "models/ProjectNote.h"
#include "services/workspace/ProjectRepository.h"
#include "viewmodels/projects/ProjectNoteEdit.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>

class ProjectHubHost;
class ProjectHubServices;
namespace zelvor::async {
class SerialQueue;
}

// The project hub's notes and links. The writes of the project row run one after another, each
// built when its turn comes from the project as the page then shows it (as the previous write
// left it), so a second save never erases the first; the page shows the row each write returned.
// GUI thread.
class ProjectNotesAndLinksEditor final : public QObject {
    Q_OBJECT

public:
    ProjectNotesAndLinksEditor(std::shared_ptr<ProjectHubServices> hub, ProjectHubHost &host,
                               QObject *parent = nullptr);

    bool isSavingNotes() const { return m_savingNotes > 0; }
    bool isMutatingLinks() const { return m_mutatingLinks > 0; }

    QCoro::Task<> saveNotes(QList<ProjectNote> notes);
    // One change to the notes, applied when its turn comes to the notes the earlier writes left.
    QCoro::Task<> editNotes(ProjectNoteEdit edit);
    QCoro::Task<> addProjectLink(QString url, std::optional<QString> title);
    QCoro::Task<> removeProjectLink(int index);
    QCoro::Task<> removeLegacyLink(ProjectRepository::LegacyLink link);

signals:
    void isSavingNotesChanged();
    void isMutatingLinksChanged();

private:
    // A write of the project row; built when its turn comes from the project as the previous
    // write left it, or nothing when there is nothing left to change.
    using ProjectWrite = std::function<QCoro::Task<Project>()>;
    using ProjectWriteBuilder = std::function<std::optional<ProjectWrite>(const Project &current)>;
    QCoro::Task<> queueProjectWrite(bool links, ProjectWriteBuilder build);
    void setBusy(bool links, int delta);

    std::shared_ptr<ProjectHubServices> m_hub;
    ProjectHubHost &m_host;
    zelvor::async::SerialQueue *m_projectWrites;
    int m_savingNotes = 0;
    int m_mutatingLinks = 0;
};
