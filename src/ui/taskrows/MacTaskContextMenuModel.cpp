/*
 * Bridges MacTaskContextMenu to QML. It exposes the menu tree as nested variant maps and passes
 * QML's chosen id back to the menu. A page in C++ supplies menu and actions through present() or
 * setMenu() and setActions(). QML alone can build a menu through showTasks(). Each read of
 * `entries` rebuilds the tree from the stored menu. Each choice is checked and run against the
 * stored actions, or against do-nothing ones when none are set, and then reported through chosen.
 */
#include "ui/taskrows/MacTaskContextMenuModel.h"

#include "ui/taskrows/QmlModelValues.h"

#include <QtCore/QVariantMap>

namespace {

// Separator is handled by the shared fallback return, so any kind not listed also reads as
// "separator".
QString kindName(MacTaskMenuEntry::Kind kind)
{
    switch (kind) {
    case MacTaskMenuEntry::Kind::action:
        return QStringLiteral("action");
    case MacTaskMenuEntry::Kind::toggle:
        return QStringLiteral("toggle");
    case MacTaskMenuEntry::Kind::submenu:
        return QStringLiteral("submenu");
    case MacTaskMenuEntry::Kind::section:
        return QStringLiteral("section");
    case MacTaskMenuEntry::Kind::text:
        return QStringLiteral("text");
    case MacTaskMenuEntry::Kind::separator:
        break;
    }
    return QStringLiteral("separator");
}

// Converts recursively, so each map's "children" holds the submenu's items in the same form, and
// an empty list for entries without children.
QVariantList entryMaps(const QList<MacTaskMenuEntry> &entries)
{
    QVariantList result;
    for (const MacTaskMenuEntry &entry : entries) {
        result.append(QVariantMap{
            {QStringLiteral("kind"), kindName(entry.kind)},
            {QStringLiteral("id"), entry.id},
            {QStringLiteral("title"), entry.title},
            {QStringLiteral("symbol"), entry.symbol},
            {QStringLiteral("enabled"), entry.isEnabled},
            {QStringLiteral("checked"), entry.isChecked},
            {QStringLiteral("destructive"), entry.isDestructive},
            {QStringLiteral("badge"), entry.badge},
            {QStringLiteral("children"), entryMaps(entry.children)},
        });
    }
    return result;
}

// Records the choices of a menu shown without a page, so choose() still reports them.
class NoActions final : public MacTaskMenuActions {
public:
    void toggleExpanded(const QList<TaskItem> &) override { }
    void rename(const TaskItem &) override { }
    void copyTitle(const TaskItem &) override { }
    void requestDuplicate(const TaskItem &) override { }
    void toggleComplete(const QList<TaskItem> &) override { }
    void togglePriority(const QList<TaskItem> &) override { }
    void setDueDate(const TaskItem &, TaskQuickDueDate) override { }
    void assign(const TaskItem &, const QList<QUuid> &) override { }
    void ping(const TaskItem &) override { }
    void requestDelete(const QList<TaskItem> &) override { }
    void moveToProject(const TaskItem &, const Project &) override { }
    void toggleWorking() override { }
    void runPipelineAction(const TaskItem &, const MacTaskPipelineAction &) override { }
};

// Stricter than the menu's own lookup: an entry must have a non-empty id and be enabled. A submenu
// counts only when it is itself enabled and holds a choosable entry.
bool isChoosable(const QList<MacTaskMenuEntry> &entries, const QString &id)
{
    for (const MacTaskMenuEntry &entry : entries) {
        if (entry.kind == MacTaskMenuEntry::Kind::submenu) {
            if (entry.isEnabled && isChoosable(entry.children, id))
                return true;
        } else if (entry.id == id && !id.isEmpty() && entry.isEnabled) {
            return true;
        }
    }
    return false;
}

} // namespace

void MacTaskContextMenuModel::setMenu(MacTaskContextMenu menu)
{
    m_menu = std::move(menu);
    // Emitted on every set, even when the new menu equals the old one.
    emit entriesChanged();
}

bool MacTaskContextMenuModel::present(const std::optional<MacTaskContextMenu> &menu, MacTaskMenuActions &actions)
{
    if (!menu)
        return false;
    // The actions are set before the menu, so the entriesChanged emitted by setMenu already sees
    // them in place.
    setActions(&actions);
    setMenu(*menu);
    return true;
}

QVariantList MacTaskContextMenuModel::entries() const
{
    return entryMaps(m_menu.entries());
}

void MacTaskContextMenuModel::showTasks(const QVariantList &tasks, bool allowsAssignment, bool isExpanded,
                                        const QVariantMap &people, const QVariantMap &destinations)
{
    MacTaskContextMenu menu;
    for (const QVariant &value : tasks) {
        // Rows that do not convert to a task are dropped. If none convert, the menu shows only its
        // "No task selected" line.
        if (const auto task = qml_model_values::task(value))
            menu.targets.append(*task);
    }
    menu.allowsAssignment = allowsAssignment;
    menu.isExpanded = isExpanded;
    menu.roster = {qml_model_values::profiles(people.value(QStringLiteral("team"))),
                   qml_model_values::profiles(people.value(QStringLiteral("external")))};
    const QString organization = destinations.value(QStringLiteral("organization")).toString();
    // An empty organisation name leaves the field unset instead of holding an empty name.
    if (!organization.isEmpty())
        menu.currentOrganizationName = organization;
    for (const QVariant &value : destinations.value(QStringLiteral("projects")).toList()) {
        if (const auto project = qml_model_values::project(value))
            menu.moveDestinations.append(*project);
    }
    // A menu built this way has no working action, no pipeline actions and no picker sections, so
    // those entries never show.
    setMenu(std::move(menu));
}

void MacTaskContextMenuModel::choose(const QString &id)
{
    if (!isChoosable(m_menu.entries(), id))
        return;
    NoActions none;
    // Without actions the choice still runs, against the local do-nothing set, so chosen is
    // emitted either way.
    m_menu.choose(id, m_actions ? *m_actions : none);
    emit chosen(id);
}

#include "moc_MacTaskContextMenuModel.cpp"
