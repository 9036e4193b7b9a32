#pragma once

#include "ui/projectpage/MacProjectHeaderPath.h"
#include "ui/projectpage/MacProjectView.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtQml/qqmlregistration.h>

#include <memory>

Q_MOC_INCLUDE("MacAssigneeRosterModel.h")
Q_MOC_INCLUDE("MacTaskContextMenuModel.h")
Q_MOC_INCLUDE("MacTaskDuplicationCoordinator.h")

class DirectoryStore;
class MacAssigneeRosterModel;
class MacShellController;
class MacTaskContextMenuModel;
class MacTaskDuplicationCoordinator;
class MacTaskDuplicator;

// Makes the project page for the view through the project page factory the application gave the
// host's QML engine, for the user and project the shell names. Hands the rows' context menus and
// the duplicate sheet what they need.
class MacProjectPageHost : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(MacProjectView *page READ page NOTIFY pageChanged)
    Q_PROPERTY(MacProjectHeaderPath *headerPath READ headerPath CONSTANT)

public:
    explicit MacProjectPageHost(QObject *parent = nullptr);
    ~MacProjectPageHost() override;

    MacProjectView *page() const { return m_page.get(); }
    MacProjectHeaderPath *headerPath() { return &m_headerPath; }

    // `shell` (optional) supplies the session.
    Q_INVOKABLE void open(const QString &userId, const QString &projectId, QObject *shell);
    // The bulk bar's Assign popover shows the page's roster in `roster`, kept current while the
    // page's picks and rows change.
    Q_INVOKABLE void prepareBulkAssign(MacAssigneeRosterModel *roster);
    // Fills the menu for the row and connects its choices to the page; false when the task is
    // not listed.
    Q_INVOKABLE bool prepareContextMenu(MacTaskContextMenuModel *menu, const QString &taskId);
    // The sheet duplicates through the page's model.
    Q_INVOKABLE void attachDuplication(MacTaskDuplicationCoordinator *coordinator);

signals:
    void pageChanged();

private:
    void showBulkAssignRoster();
    void followSidebarSections(MacShellController &controller);
    // The header's path follows the project, the viewer's organisation and the shell's sections.
    void followHeaderPath(DirectoryStore *directory, MacShellController *shell);

    MacProjectHeaderPath m_headerPath;
    std::unique_ptr<MacProjectView> m_page;
    std::unique_ptr<MacTaskDuplicator> m_duplicator;
    QPointer<MacTaskDuplicationCoordinator> m_coordinator;
    QPointer<MacAssigneeRosterModel> m_bulkAssignRoster;
};
