#pragma once

#include "ui/projectpage/MacProjectHeaderPath.h"
#include "ui/projectpage/MacProjectView.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtQml/qqmlregistration.h>

#include <memory>

Q_MOC_INCLUDE("MacAssigneeRosterModel.h")

class DirectoryStore;
class MacAssigneeRosterModel;
class MacShellController;

// Makes the project page for the view through the project page factory the application gave the
// host's QML engine, for the user and project the shell names.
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

signals:
    void pageChanged();

private:
    void showBulkAssignRoster();
    // The header's path follows the project, the viewer's organisation and the shell's sections.
    void followHeaderPath(DirectoryStore *directory, MacShellController *shell);

    MacProjectHeaderPath m_headerPath;
    std::unique_ptr<MacProjectView> m_page;
    QPointer<MacAssigneeRosterModel> m_bulkAssignRoster;
};
