#pragma once

#include <QtCore/QObject>
#include <QtCore/QVariant>
#include <QtQml/qqmlregistration.h>

// The texts and small decisions of the shared views, for QML to bind: labels read by assistive
// technology, counts, names, initials and what a project icon draws as. Optional inputs are
// taken as variants: undefined or null is absent.
class DesignText : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE QString countText(qint64 count) const;
    Q_INVOKABLE QString countPhrase(qint64 count, const QString &singularNoun) const;
    Q_INVOKABLE QString taskGroupHeading(const QString &title, qint64 count) const;
    Q_INVOKABLE QString projectSectionHeading(const QString &title, qint64 count, const QString &itemNoun) const;
    Q_INVOKABLE QString projectIdentity(const QString &projectName) const;
    // The parent's kind is "section", "projects", "externalOrganization" or "personal".
    Q_INVOKABLE QString parentDescription(const QString &parentLabel, const QString &parentKind) const;
    Q_INVOKABLE QString projectTitleBarOpen(const QString &projectName, const QVariant &parentLabel,
                                            const QString &parentKind, qint64 count, const QString &itemNoun) const;
    Q_INVOKABLE QString projectTitleBarTooltip(const QString &projectName) const;
    Q_INVOKABLE QString disclosureValue(bool isExpanded, qint64 count, const QString &countNoun) const;
    Q_INVOKABLE QString disclosureHint(bool isExpanded) const;
    Q_INVOKABLE QString valueAndHint(const QString &value, const QString &hint) const;
    Q_INVOKABLE QString figureName(const QString &value, const QString &caption) const;
    Q_INVOKABLE QString groupHeadingName(const QString &title, bool isExternal) const;
    Q_INVOKABLE QString newTaskInProjectHelp(const QString &projectName) const;
    Q_INVOKABLE QString destructiveButtonTitle(const QString &title, bool isBusy) const;

    Q_INVOKABLE QString displayName(const QVariant &name, const QVariant &email) const;
    Q_INVOKABLE QString initials(const QVariant &name, const QVariant &email) const;

    // "emoji", "symbol" or "none" for a project's stored icon, and the text or symbol name to draw.
    Q_INVOKABLE QString projectIconKind(const QVariant &icon) const;
    Q_INVOKABLE QString projectIconText(const QVariant &icon) const;
    // The symbol of a project icon, or "folder.fill" when the icon draws nothing.
    Q_INVOKABLE QString projectIconSymbolOrFolder(const QVariant &icon) const;

    // Whether a photo address may be fetched at all: http or https with a host.
    Q_INVOKABLE bool isFetchableAvatarAddress(const QVariant &address) const;
};
