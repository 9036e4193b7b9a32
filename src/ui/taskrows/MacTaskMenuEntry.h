#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

// One line of the task context menu: an action, a toggle, a submenu with its entries, a section
// header, a plain text or a separator. `id` names what choosing it does (MacTaskContextMenu).
struct MacTaskMenuEntry {
    enum class Kind { action, toggle, submenu, section, text, separator };

    Kind kind = Kind::action;
    QString id;
    QString title;
    QString symbol;
    bool isEnabled = true;
    bool isChecked = false;
    bool isDestructive = false;
    QString badge; // a section header's tag ("EXT")
    QList<MacTaskMenuEntry> children;

    static MacTaskMenuEntry separator() { return {Kind::separator, {}, {}, {}, true, false, false, {}, {}}; }

    friend bool operator==(const MacTaskMenuEntry &, const MacTaskMenuEntry &) = default;
};
