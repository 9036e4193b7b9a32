#pragma once

#include "models/Project.h"
#include "models/SidebarSection.h"
#include "services/domain/ProjectMutationContext.h"
#include "store/ProjectMutationSource.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QUuid>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

class ProjectMutationGate;
class ProjectsServices;

// The sidebar's sections and the edits of them: adding, renaming, reordering and deleting a
// section, moving a project between sections and placing a created project in its section. One
// section edit runs at a time (`pendingSectionId`); every write is awaited before the next, and
// a result lands, in the store's ledger first, only while the edit's context is still current.
// The caller checks the viewer may manage the organisation's projects. GUI thread.
class ProjectSectionEditor final : public QObject {
    Q_OBJECT

public:
    // `pendingSectionId` while a section is added.
    static constexpr auto creatingSectionMarker = "creating";

    // Confirmation data for deleting a section: its label, how many projects it lists and the
    // section they move to.
    struct Deletion {
        QString sectionId;
        QString label;
        int projectCount = 0;
        QString destinationLabel;

        friend bool operator==(const Deletion &, const Deletion &) = default;
    };

    ProjectSectionEditor(std::shared_ptr<ProjectsServices> services, const ProjectMutationGate &gate,
                         QObject *parent = nullptr);

    const QList<SidebarSection> &sections() const { return m_sections; }
    // The sections as a load found them; no edit animation.
    void setSections(QList<SidebarSection> sections);
    const std::optional<QString> &pendingSectionId() const { return m_pendingSectionId; }
    void setPendingSectionId(const std::optional<QString> &id);
    // The index of the section in `sections`, or -1.
    int sectionIndex(const QString &sectionId) const;
    bool canMoveSection(const QString &sectionId, bool down) const;
    bool canDeleteSection(const QString &sectionId) const;
    // None when the section may not be deleted.
    std::optional<Deletion> deletion(const QString &sectionId, int projectCount) const;
    // The destination's ids, then the deleted section's ids it lacks (ignoring letter case).
    static QList<QString> mergeProjectIds(const QList<QString> &destination, const QList<QString> &added);

    QCoro::Task<> addSection(QString label, std::optional<QString> organizationName,
                             std::optional<ProjectMutationSource> ledger);
    QCoro::Task<> renameSection(QString sectionId, QString label, std::optional<ProjectMutationSource> ledger);
    QCoro::Task<> moveSection(QString sectionId, bool down, std::optional<ProjectMutationSource> ledger);
    QCoro::Task<> deleteSection(QString sectionId, std::optional<ProjectMutationSource> ledger);
    QCoro::Task<> moveProject(QUuid projectId, QString destinationSectionId,
                              std::optional<ProjectMutationSource> ledger);
    // Adds the project just created under `name` to the section. Answers false when the creation
    // must stop here (the list moved on, or the workspace refused the change); a section that is
    // gone or a refused write is reported and the creation goes on.
    QCoro::Task<bool> placeCreatedProject(ProjectMutationContext context, QString sectionId, QUuid projectId,
                                          QString name, std::optional<ProjectMutationSource> ledger);

signals:
    void sectionsChanged();
    void pendingSectionIdChanged();
    // A confirmed edit changed the sections: the list regroups with the edit animation.
    void sectionsEdited();
    // The sidebar's failure text for the edit; none clears it.
    void errorReported(const std::optional<QString> &message);

private:
    std::shared_ptr<ProjectsServices> m_services;
    const ProjectMutationGate &m_gate;
    QList<SidebarSection> m_sections;
    std::optional<QString> m_pendingSectionId;
};
