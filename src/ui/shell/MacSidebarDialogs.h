#pragma once

#include "ui/shell/MacSectionNaming.h"
#include "ui/shell/MacSidebarProjects.h"

#include <QCoro/QCoroTask>
#include <QtCore/QObject>
#include <QtCore/QString>

#include <optional>

class MacCollapsedSections;
class MacNameSheetState;

// The sidebar's sheets and alerts: the section and project naming sheets, the confirmations of a
// section's or project's deletion, and the alert of a failed sidebar write. Each sheet closes
// before its write starts, so a slow or failing write never keeps it open. GUI thread only.
class MacSidebarDialogs : public QObject {
    Q_OBJECT

public:
    MacSidebarDialogs(MacSidebarProjects &projects, MacCollapsedSections &collapsed, QObject *parent = nullptr);

    MacNameSheetState &sectionSheet() const { return *m_sectionSheet; }
    MacNameSheetState &projectRenameSheet() const { return *m_projectRenameSheet; }
    const std::optional<MacSectionNaming> &sectionNaming() const { return m_sectionNaming; }
    const std::optional<Project> &projectRenameTarget() const { return m_projectRenameTarget; }

    void beginRenameProject(const Project &project);
    void confirmDeleteProject(const Project &project);
    void beginRenameSection(const SidebarSection &section);
    void beginAddSection();
    void confirmDeleteSection(const QString &sectionId);

    bool isSectionDeletionPresented() const { return m_pendingDeletion.has_value(); }
    QString sectionDeletionMessage() const;
    void confirmSectionDeletion();
    void dismissSectionDeletion();
    bool isProjectDeletionPresented() const { return m_pendingProjectDeletion.has_value(); }
    QString projectDeletionTitle() const;
    QString projectDeletionMessage() const;
    void confirmProjectDeletion();
    void dismissProjectDeletion();
    bool isSidebarErrorPresented() const { return !sidebarErrorMessage().isEmpty(); }
    QString sidebarErrorMessage() const;
    void dismissSidebarError();

    // A sheet, a confirmation or the error alert is up.
    bool isPresenting() const;

signals:
    // The confirmations or the error alert changed.
    void dialogsChanged();
    // A sheet, confirmation or alert opened or closed.
    void presentationChanged();

private:
    void commitSectionNaming();
    void commitProjectRename();
    void closeSectionSheet();
    void closeProjectRenameSheet();
    QCoro::Task<> deleteSection(MacSidebarProjects::SectionDeletion deletion);

    MacSidebarProjects &m_projects;
    MacCollapsedSections &m_collapsed;
    MacNameSheetState *m_sectionSheet;
    MacNameSheetState *m_projectRenameSheet;
    std::optional<MacSectionNaming> m_sectionNaming;
    std::optional<Project> m_projectRenameTarget;
    std::optional<MacSidebarProjects::SectionDeletion> m_pendingDeletion;
    std::optional<Project> m_pendingProjectDeletion;
};
