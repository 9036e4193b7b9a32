#pragma once

#include "design/MacProjectPathParent.h"

#include <QtCore/QString>

#include <optional>

// The spoken and shown texts of the shared views, so that the views only bind them.
namespace design_labels {

// A count as the views show it: plain decimal digits, no grouping.
QString countText(qint64 count);
// "1 task", "0 tasks", "3 trackers": the noun with an "s" unless the count is exactly 1.
QString countPhrase(qint64 count, const QString &singularNoun);
// "Today, 1 task": a task group heading.
QString taskGroupHeading(const QString &title, qint64 count);
// "Design, 3 projects": a project section heading with its item noun.
QString projectSectionHeading(const QString &title, qint64 count, const QString &itemNoun);
// "Project Apollo", the identity pill.
QString projectIdentity(const QString &projectName);
// "Project Apollo", or "Section Design, Project Apollo" with a parent.
QString projectPath(const QString &projectName, const std::optional<MacProjectPathParent> &parent);
// "Open Section Design, Project Apollo, 3 tasks": a project title bar that opens its project.
QString projectTitleBarOpen(const QString &projectName, const std::optional<MacProjectPathParent> &parent, qint64 count,
                            const QString &itemNoun);
// "Open Apollo": the title bar's tooltip.
QString projectTitleBarTooltip(const QString &projectName);
// "Expanded, 3 tasks": the value of a disclosure band.
QString disclosureValue(bool isExpanded, qint64 count, const QString &countNoun);
// "Collapse section" or "Expand section".
QString disclosureHint(bool isExpanded);
// "Expanded, 3 tasks. Collapse section": a control's value, then the hint of what it does.
QString valueAndHint(const QString &value, const QString &hint);
// "12 tasks": a settings figure read with its caption.
QString figureName(const QString &value, const QString &caption);
// "Orbit, external organization": a menu's group heading, naming a group from outside the team.
QString groupHeadingName(const QString &title, bool isExternal);
// "New task in Apollo": the add button of a project's title bar.
QString newTaskInProjectHelp(const QString &projectName);
// The destructive text button's label: "Working…" while busy.
QString destructiveButtonTitle(const QString &title, bool isBusy);

} // namespace design_labels
