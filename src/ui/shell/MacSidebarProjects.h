#pragma once

#include "models/Profile.h"
#include "models/Project.h"
#include "models/SidebarSection.h"

#include <QCoro/QCoroTask>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QUuid>

#include <optional>

// The sidebar's projects as the shell meets them: the groups it lists, the user's sections,
// open-task counts, the viewer's right to manage local projects, and every project and section
// change, whose failures end in `mutationErrorMessage`. GUI thread only.
class MacSidebarProjects : public QObject {
    Q_OBJECT
public:
    // One section of the sidebar's project list: a user-defined section, the flat "local-flat"
    // group, or one external organisation.
    struct Group {
        QString id;
        QString label;
        QList<Project> projects;
        bool isExternal = false;

        friend bool operator==(const Group &, const Group &) = default;
    };

    // What deleting a section does: its projects move to the destination section.
    struct SectionDeletion {
        QString sectionId;
        QString label;
        int projectCount = 0;
        QString destinationLabel;

        friend bool operator==(const SectionDeletion &, const SectionDeletion &) = default;
    };

    enum class Direction { up, down };

    using QObject::QObject;

    virtual QList<Group> groups() const = 0;
    virtual QList<SidebarSection> sections() const = 0;
    virtual QHash<QUuid, int> activeTaskCounts() const = 0;
    virtual bool canManageLocalProjects() const = 0;
    virtual std::optional<QString> mutationErrorMessage() const = 0;
    virtual void clearMutationErrorMessage() = 0;

    // The section a group stands for when the viewer may manage it; none for external groups and
    // the flat group.
    virtual std::optional<SidebarSection> editableSection(const QString &groupId, bool isExternal) const = 0;
    virtual bool canMoveSection(const QString &sectionId, Direction direction) const = 0;
    virtual bool canDeleteSection(const QString &sectionId) const = 0;
    virtual std::optional<SectionDeletion> sectionDeletion(const QString &sectionId) const = 0;
    virtual std::optional<Project> projectWithId(const QUuid &projectId) const = 0;

    // Wires the model to the store for the signed-in user.
    virtual void attach(const QUuid &userId) = 0;
    virtual void reset() = 0;
    virtual void applyProjects(const QList<Project> &projects, const std::optional<Profile> &profile) = 0;
    virtual QCoro::Task<> load(bool force) = 0;
    virtual QCoro::Task<> loadIfNeeded() = 0;

    virtual QCoro::Task<> addSection(QString name) = 0;
    virtual QCoro::Task<> renameSection(QString sectionId, QString name) = 0;
    virtual QCoro::Task<> deleteSection(QString sectionId) = 0;
    virtual QCoro::Task<> moveSection(QString sectionId, Direction direction) = 0;
    virtual QCoro::Task<> renameProject(Project project, QString name) = 0;
    virtual QCoro::Task<> deleteProject(Project project) = 0;
    virtual QCoro::Task<> archiveProject(Project project) = 0;
    virtual QCoro::Task<> moveProject(Project project, QString sectionId) = 0;

signals:
    // Groups, sections or counts changed.
    void contentChanged();
    void canManageLocalProjectsChanged();
    void mutationErrorMessageChanged();
    // The next change of the groups comes from an edit and moves over `durationMs` on the cubic
    // curve `bezierCurve` (in the form QML's Easing.BezierSpline takes), or linearly when empty.
    void regroupAnimated(int durationMs, const QList<qreal> &bezierCurve);
};
