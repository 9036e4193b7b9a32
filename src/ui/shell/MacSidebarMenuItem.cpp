/*
 * Builds menu entries through two factories and turns an entry, together with all its children,
 * into the QVariantMap the view reads. No factory makes a submenu, so callers set kind, title and
 * children directly.
 */
#include "ui/shell/MacSidebarMenuItem.h"

#include <QtCore/QVariantList>

MacSidebarMenuItem MacSidebarMenuItem::button(QString title, QString symbol, Action action, QString argument)
{
    MacSidebarMenuItem item;
    item.title = std::move(title);
    item.symbol = std::move(symbol);
    item.action = action;
    item.argument = std::move(argument);
    return item;
}

MacSidebarMenuItem MacSidebarMenuItem::divider()
{
    MacSidebarMenuItem item;
    item.kind = Kind::divider;
    return item;
}

QVariantMap MacSidebarMenuItem::toVariant() const
{
    // Children are converted first and recursively, so a submenu carries its whole tree; a button
    // or a divider gives an empty list.
    QVariantList childItems;
    for (const MacSidebarMenuItem &child : children)
        childItems.append(child.toVariant());
    // Indexed by Kind's value in declaration order: 0 is button, 1 divider, 2 submenu.
    static const char *const kinds[] = {"button", "divider", "submenu"};
    return {
        {QStringLiteral("kind"), QString::fromLatin1(kinds[static_cast<int>(kind)])},
        {QStringLiteral("title"), title},
        {QStringLiteral("symbol"), symbol},
        {QStringLiteral("action"), static_cast<int>(action)},
        {QStringLiteral("destructive"), isDestructive},
        {QStringLiteral("argument"), argument},
        {QStringLiteral("children"), childItems},
    };
}
