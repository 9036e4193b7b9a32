import QtQuick
import Zelvor

// One person in the assignee picker: the shared assignee row with the organisation of someone
// from outside the team and a check mark while they are on the task. The first outsider carries
// the "External" heading above them.
Column {
    id: root

    required property string personId
    required property string name
    required property string email
    required property string avatar
    required property string organization
    required property bool isSelected
    required property bool isExternal
    required property bool startsExternal

    signal toggled()

    MacQuickAddGroupLabel {
        objectName: "assigneePicker.externalHeading"
        visible: root.startsExternal
        title: "External"
        inset: Theme.metrics.scaled(12)
    }
    MacAssigneeRow {
        objectName: "assigneePicker.row." + root.personId
        width: root.width
        label: root.name
        name: root.name
        email: root.email
        avatar: root.avatar
        badge: root.isExternal ? root.organization : ""
        isSelected: root.isSelected
        help: MacTaskDetailTexts.assigneeHelp(root.name, root.isSelected)
        onClicked: root.toggled()
    }
}
