#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtQml/qqmlregistration.h>

// The texts and row keys of the task detail panel, for QML to bind: the titles, help texts and
// placeholders of the subtask, note and link sections, the labels that name an item of data
// (a person, a file, an update's time), and the keys by which rows are edited, hovered and
// deleted. A section's kind is "subtask", "note" or "link"; any other kind has no texts.
class MacTaskDetailTexts : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE QString sectionTitle(const QString &kind) const;
    Q_INVOKABLE QString sectionSymbol(const QString &kind) const;
    Q_INVOKABLE QString addHelp(const QString &kind) const;
    Q_INVOKABLE QString addPlaceholder(const QString &kind) const;
    Q_INVOKABLE QString addRowSymbol(const QString &kind) const;
    Q_INVOKABLE QString editPlaceholder(const QString &kind) const;
    // The context menu's titles ("Edit Subtask…") and the hover buttons' help ("Edit subtask").
    Q_INVOKABLE QString editMenuTitle(const QString &kind) const;
    Q_INVOKABLE QString deleteMenuTitle(const QString &kind) const;
    Q_INVOKABLE QString editHelp(const QString &kind) const;
    Q_INVOKABLE QString deleteHelp(const QString &kind) const;

    // The edit key of an item row ("note:2") and of a status update ("update:<ID>", the id in
    // upper case as the panel reports the edited row). Never empty: an empty key is the panel's
    // "no row", so a row whose key were empty would read as the one being edited.
    Q_INVOKABLE QString itemKey(const QString &kind, int index) const;
    Q_INVOKABLE QString updateKey(const QString &updateId) const;

    Q_INVOKABLE QString assigneeHelp(const QString &name, bool isSelected) const;
    Q_INVOKABLE QString removeAssigneeHelp(const QString &name) const;
    Q_INVOKABLE QString previewAttachmentHelp(const QString &fileName) const;
    Q_INVOKABLE QString removeAttachmentHelp(const QString &fileName) const;
    Q_INVOKABLE QString attachmentErrorName(const QString &message) const;
    Q_INVOKABLE QString updateErrorName(const QString &message) const;
    // "· 5m ago" beside an update's author; empty when there is no time to show.
    Q_INVOKABLE QString updateTimeLabel(const QString &timeText) const;
    // Texts that follow a state: a subtask's done button, the ping button, the activity toggle, a
    // calendar day, and the preview of a file kind ("external" or another) that cannot be shown.
    Q_INVOKABLE QString subtaskToggleHelp(bool isDone) const;
    Q_INVOKABLE QString pingTitle(bool isPinging) const;
    Q_INVOKABLE QString activityToggleHelp(bool isOpen) const;
    Q_INVOKABLE QString calendarDayDescription(bool isSelected) const;
    Q_INVOKABLE QString previewUnavailableMessage(const QString &previewKind) const;
    // A quick due-date choice read as "Today, Mon 14 Dec".
    Q_INVOKABLE QString dueDateChoiceName(const QString &title, const QString &dateText) const;
};
