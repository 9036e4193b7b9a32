/*
 * Exposes the label, name, icon and avatar helpers to QML as const methods. Each one turns its
 * QVariant arguments into optional text, because a QML null or undefined arrives as a null or
 * invalid variant. It then forwards to design_labels, profile_names, ProjectIconGlyph or
 * avatar_address, so the views and the C++ code share one set of rules.
 */
#include "design/DesignText.h"

#include "design/DesignLabels.h"
#include "design/ProfileNames.h"
#include "design/ProjectIconGlyph.h"
#include "services/directory/AvatarAddress.h"

#include <QtQml/qqmlinfo.h>

namespace {

std::optional<QString> optionalText(const QVariant &value)
{
    // Invalid (undefined) and null variants both mean no value; anything else is read through
    // toString.
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    return value.toString();
}

std::optional<MacProjectPathParent> parentOf(const QVariant &label, const QString &kind)
{
    const std::optional<QString> text = optionalText(label);
    // No label means no parent, so the path and the title bar show the project alone.
    if (!text)
        return std::nullopt;
    // Any kind text not matched below, including an empty one, leaves the parent a section.
    // Matching is exact and case-sensitive.
    MacProjectPathParent parent{*text, MacProjectPathParent::Kind::section};
    if (kind == QStringLiteral("projects"))
        parent.kind = MacProjectPathParent::Kind::projects;
    else if (kind == QStringLiteral("externalOrganization"))
        parent.kind = MacProjectPathParent::Kind::externalOrganization;
    else if (kind == QStringLiteral("personal"))
        parent.kind = MacProjectPathParent::Kind::personal;
    return parent;
}

} // namespace

QString DesignText::countText(qint64 count) const
{
    return design_labels::countText(count);
}

QString DesignText::countPhrase(qint64 count, const QString &singularNoun) const
{
    return design_labels::countPhrase(count, singularNoun);
}

QString DesignText::taskGroupHeading(const QString &title, qint64 count) const
{
    return design_labels::taskGroupHeading(title, count);
}

QString DesignText::projectSectionHeading(const QString &title, qint64 count, const QString &itemNoun) const
{
    return design_labels::projectSectionHeading(title, count, itemNoun);
}

QString DesignText::projectIdentity(const QString &projectName) const
{
    return design_labels::projectIdentity(projectName);
}

QString DesignText::parentDescription(const QString &parentLabel, const QString &parentKind) const
{
    // Maps parentKind exactly as projectTitleBarOpen does, and returns only the parent's
    // descriptive label.
    return parentOf(parentLabel, parentKind)->descriptiveLabel();
}

QString DesignText::projectTitleBarOpen(const QString &projectName, const QVariant &parentLabel,
                                        const QString &parentKind, qint64 count, const QString &itemNoun) const
{
    // parentLabel stays a QVariant here, so a QML null gives a project path with no parent.
    return design_labels::projectTitleBarOpen(projectName, parentOf(parentLabel, parentKind), count, itemNoun);
}

QString DesignText::projectTitleBarTooltip(const QString &projectName) const
{
    return design_labels::projectTitleBarTooltip(projectName);
}

QString DesignText::disclosureValue(bool isExpanded, qint64 count, const QString &countNoun) const
{
    return design_labels::disclosureValue(isExpanded, count, countNoun);
}

QString DesignText::disclosureHint(bool isExpanded) const
{
    return design_labels::disclosureHint(isExpanded);
}

QString DesignText::valueAndHint(const QString &value, const QString &hint) const
{
    return design_labels::valueAndHint(value, hint);
}

QString DesignText::figureName(const QString &value, const QString &caption) const
{
    return design_labels::figureName(value, caption);
}

QString DesignText::groupHeadingName(const QString &title, bool isExternal) const
{
    return design_labels::groupHeadingName(title, isExternal);
}

QString DesignText::newTaskInProjectHelp(const QString &projectName) const
{
    return design_labels::newTaskInProjectHelp(projectName);
}

QString DesignText::destructiveButtonTitle(const QString &title, bool isBusy) const
{
    return design_labels::destructiveButtonTitle(title, isBusy);
}

QString DesignText::displayName(const QVariant &name, const QVariant &email) const
{
    return profile_names::displayName(optionalText(name), optionalText(email));
}

QString DesignText::initials(const QVariant &name, const QVariant &email) const
{
    return profile_names::initials(optionalText(name), optionalText(email));
}

QString DesignText::projectIconKind(const QVariant &icon) const
{
    // Maps each glyph kind to the string QML compares against; none breaks out to the shared
    // "none" return.
    switch (ProjectIconGlyph::resolve(optionalText(icon)).kind) {
    case ProjectIconGlyph::Kind::emoji:
        return QStringLiteral("emoji");
    case ProjectIconGlyph::Kind::symbol:
        return QStringLiteral("symbol");
    case ProjectIconGlyph::Kind::none:
        break;
    }
    return QStringLiteral("none");
}

QString DesignText::projectIconText(const QVariant &icon) const
{
    return ProjectIconGlyph::resolve(optionalText(icon)).text;
}

QString DesignText::projectIconSymbolOrFolder(const QVariant &icon) const
{
    const ProjectIconGlyph glyph = ProjectIconGlyph::resolve(optionalText(icon));
    // Anything that is not a symbol, emoji included, gives the "folder.fill" name instead of its
    // own text.
    return glyph.kind == ProjectIconGlyph::Kind::symbol ? glyph.text : QStringLiteral("folder.fill");
}

bool DesignText::isFetchableAvatarAddress(const QVariant &address) const
{
    // This is the same avatar_address::fetchable check AvatarImage applies to its source, so a
    // view can choose initials before any load starts.
    return avatar_address::fetchable(optionalText(address)).has_value();
}

#include "moc_DesignText.cpp"
