#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QVariantMap>

// One entry of a sidebar context menu: a button with its title, symbol and action, a divider,
// or a submenu. The argument carries a section id where the action needs one.
struct MacSidebarMenuItem {
    enum class Kind { button, divider, submenu };
    enum class Action {
        none,
        addTask,
        renameProject,
        copyLink,
        moveProjectToSection,
        archiveProject,
        deleteProject,
        newProject,
        newPersonalProject,
        moveSectionUp,
        moveSectionDown,
        renameSection,
        addSection,
        deleteSection,
    };

    Kind kind = Kind::button;
    QString title;
    QString symbol;
    Action action = Action::none;
    bool isDestructive = false;
    QString argument;
    QList<MacSidebarMenuItem> children;

    static MacSidebarMenuItem button(QString title, QString symbol, Action action, QString argument = {});
    static MacSidebarMenuItem divider();

    // For the view: kind, title, symbol, action (as a number), destructive, argument, children.
    QVariantMap toVariant() const;

    friend bool operator==(const MacSidebarMenuItem &, const MacSidebarMenuItem &) = default;
};
