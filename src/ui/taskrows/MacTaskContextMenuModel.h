#pragma once

#include "ui/taskrows/MacTaskContextMenu.h"

#include <QtCore/QObject>
#include <QtCore/QVariantList>
#include <QtQml/qqmlregistration.h>

// The task context menu for QML: the page hands it the menu (its targets and what it offers) and
// the actions its entries call; the menu view draws `entries` and reports each choice.
class MacTaskContextMenuModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // [{ kind: "action" | "toggle" | "submenu" | "section" | "text" | "separator", id, title,
    //    symbol, enabled, checked, destructive, badge, children }]
    Q_PROPERTY(QVariantList entries READ entries NOTIFY entriesChanged)

public:
    using QObject::QObject;

    void setMenu(MacTaskContextMenu menu);
    const MacTaskContextMenu &menu() const { return m_menu; }
    // Not owned; must outlive this model or be reset first.
    void setActions(MacTaskMenuActions *actions) { m_actions = actions; }
    // What a page host does when a row asks for its menu: shows the page's menu for that row with
    // the page's actions behind it. False, leaving the model as it was, when the page has no menu
    // for the row.
    bool present(const std::optional<MacTaskContextMenu> &menu, MacTaskMenuActions &actions);
    QVariantList entries() const;

    // For QML without the page's C++: the target tasks as backend rows, and for a single task the
    // assignable people as { team: [...], external: [...] } and the projects it may move to as
    // { organization: the viewer's organisation name, projects: [project rows] }.
    Q_INVOKABLE void showTasks(const QVariantList &tasks, bool allowsAssignment, bool isExpanded,
                               const QVariantMap &people = {}, const QVariantMap &destinations = {});
    Q_INVOKABLE void choose(const QString &id);

signals:
    void entriesChanged();
    // Every choice of an enabled entry, after the actions ran.
    void chosen(const QString &id);

private:
    MacTaskContextMenu m_menu;
    MacTaskMenuActions *m_actions = nullptr;
};
