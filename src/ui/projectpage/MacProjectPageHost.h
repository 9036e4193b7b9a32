#pragma once

#include "ui/projectpage/MacProjectView.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtQml/qqmlregistration.h>

#include <memory>

Q_MOC_INCLUDE("MacAssigneeRosterModel.h")

class MacAssigneeRosterModel;

// Makes the project page for the view through the project page factory the application gave the
// host's QML engine, for the user and project the shell names.
class MacProjectPageHost : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(MacProjectView *page READ page NOTIFY pageChanged)

public:
    explicit MacProjectPageHost(QObject *parent = nullptr);
    ~MacProjectPageHost() override;

    MacProjectView *page() const { return m_page.get(); }

    // `shell` (optional) supplies the session.
    Q_INVOKABLE void open(const QString &userId, const QString &projectId, QObject *shell);
    // The bulk bar's Assign popover shows the page's roster in `roster`, kept current while the
    // page's picks and rows change.
    Q_INVOKABLE void prepareBulkAssign(MacAssigneeRosterModel *roster);

signals:
    void pageChanged();

private:
    void showBulkAssignRoster();

    std::unique_ptr<MacProjectView> m_page;
    QPointer<MacAssigneeRosterModel> m_bulkAssignRoster;
};
