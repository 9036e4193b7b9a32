import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelvor

// The new project sheet: a name, an icon, a colour, the sidebar section and the first assignees.
// What it offers, whether Create can run and what a creation left are its editor's; the sheet
// lays out and forwards. While a creation runs it stays open whatever is pressed.
MacSheet {
    id: sheet

    property string userId
    property string sectionId
    readonly property MacNewProjectSheetEditor editor: host.editor

    signal created(string groupId)
    signal done()

    objectName: "newProjectSheet"
    width: Theme.metrics.scaled(470)
    padding: Theme.metrics.scaled(20)
    background: Rectangle {
        radius: Theme.metrics.scaled(12)
        color: Theme.color.popoverBackground
        border.color: Theme.color.border
        border.width: 1
    }

    MacNewProjectSheetHost {
        id: host
        Component.onCompleted: open(sheet.userId, sheet.sectionId)
        onCreated: (groupId) => sheet.created(groupId)
        onFinished: sheet.done()
    }

    component Caption: Text {
        textFormat: Text.PlainText
        font.capitalization: Font.AllUppercase
        font.letterSpacing: 1.4 * Theme.interfaceScale
        font.weight: Font.DemiBold
        font.pointSize: Theme.metrics.scaled(10) * Theme.pointsPerPixel
        color: Theme.color.textSecondary
    }

    contentItem: ColumnLayout {
        spacing: Theme.metrics.scaled(12)
        enabled: sheet.editor !== null
        Keys.onEscapePressed: (event) => {
            event.accepted = true
            if (!sheet.editor.isSubmitting)
                sheet.done()
        }

        RowLayout {
            Caption { text: "New Project" }
            Item { Layout.fillWidth: true }
            BusyIndicator {
                visible: sheet.editor !== null && sheet.editor.isSubmitting
                running: visible
                implicitWidth: Theme.metrics.scaled(16)
                implicitHeight: Theme.metrics.scaled(16)
            }
        }
        Text {
            Layout.fillWidth: true
            text: "Selected assignees and workspace managers can see this project."
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: Theme.color.textSecondary
            font.pointSize: Theme.metrics.scaled(12) * Theme.pointsPerPixel
        }

        Caption { text: "Name" }
        MacTextField {
            id: nameField
            objectName: "newProjectSheet.name"
            Layout.fillWidth: true
            placeholderText: "e.g. Brand refresh"
            text: sheet.editor ? sheet.editor.name : ""
            focus: true
            onTextChanged: if (sheet.editor && text !== sheet.editor.name) sheet.editor.name = text
            onAccepted: sheet.editor.submit()
        }
        Text {
            objectName: "newProjectSheet.nameWarning"
            Layout.fillWidth: true
            visible: text.length > 0
            text: sheet.editor ? sheet.editor.nameWarning : ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: Theme.color.destructive
            font.pointSize: Theme.metrics.scaled(12) * Theme.pointsPerPixel
        }

        Caption { text: "Icon" }
        MacTextField {
            Layout.fillWidth: true
            placeholderText: "Search icons"
            onTextChanged: if (sheet.editor) sheet.editor.iconSearch = text
        }
        GridView {
            objectName: "newProjectSheet.icons"
            Layout.fillWidth: true
            Layout.preferredHeight: Theme.metrics.scaled(148)
            clip: true
            cellWidth: 42
            cellHeight: 36
            model: sheet.editor ? sheet.editor.icons : []
            ScrollBar.vertical: ScrollBar {}
            delegate: MacPressableButton {
                id: iconCell
                required property var modelData
                readonly property bool chosen: sheet.editor.selectedIcon === modelData.value
                width: 38
                height: 32
                help: modelData.label
                Accessible.name: modelData.label + " icon"
                onClicked: sheet.editor.setSelectedIcon(modelData.value)
                background: Rectangle {
                    color: iconCell.chosen ? Theme.color.projectTint(sheet.editor.selectedColor)
                                           : Theme.color.withOpacity(Theme.color.subtleFill, 0.5)
                    border.width: 1
                    border.color: iconCell.chosen ? Theme.color.projectTint(sheet.editor.selectedColor) : Theme.color.border
                }
                contentItem: Item {
                    SymbolIcon {
                        anchors.centerIn: parent
                        name: iconCell.modelData.symbol
                        size: Theme.metrics.scaled(16)
                        color: iconCell.chosen ? "white" : Theme.color.textPrimary
                    }
                }
            }
            Text {
                anchors.top: parent.top
                visible: parent.count === 0
                text: "No icon matches that. Clear the search to see all of them."
                textFormat: Text.PlainText
                color: Theme.color.textSecondary
                font.pointSize: Theme.metrics.scaled(12) * Theme.pointsPerPixel
            }
        }

        Caption { text: "Color" }
        GridView {
            objectName: "newProjectSheet.colors"
            Layout.fillWidth: true
            Layout.preferredHeight: 2 * 30
            interactive: false
            cellWidth: 30
            cellHeight: 30
            model: sheet.editor ? sheet.editor.colors : []
            delegate: MacPressableButton {
                id: swatch
                required property var modelData
                readonly property bool chosen: sheet.editor.selectedColor === modelData.token
                width: 26
                height: 26
                Accessible.name: modelData.label + " project color"
                onClicked: sheet.editor.setSelectedColor(modelData.token)
                background: Rectangle {
                    radius: width / 2
                    color: "transparent"
                    border.width: 2
                    border.color: swatch.chosen ? Theme.color.textPrimary : "transparent"
                    Rectangle {
                        anchors.centerIn: parent
                        width: 20
                        height: 20
                        radius: 10
                        color: swatch.modelData.color
                    }
                }
            }
        }

        RowLayout {
            spacing: Theme.metrics.scaled(20)
            ColumnLayout {
                visible: sheet.editor !== null && sheet.editor.showsSectionColumn
                Caption { text: "Section" }
                MacPushButton {
                    id: sectionButton
                    objectName: "newProjectSheet.section"
                    text: sheet.editor ? sheet.editor.sectionTitle : ""
                    onClicked: sectionMenu.popup(sectionButton, 0, sectionButton.height)
                    Menu {
                        id: sectionMenu
                        Repeater {
                            model: sheet.editor ? sheet.editor.sections : []
                            delegate: MacPlainMenuItem {
                                required property var modelData
                                text: modelData.label
                                checkable: true
                                checked: modelData.isChosen
                                onTriggered: sheet.editor.selectSection(modelData.id)
                            }
                        }
                    }
                }
            }
            ColumnLayout {
                Caption { text: "Assignees" }
                MacPushButton {
                    id: assigneeButton
                    objectName: "newProjectSheet.assignees"
                    text: sheet.editor ? sheet.editor.assigneeSummary : ""
                    onClicked: assigneeMenu.popup(assigneeButton, 0, assigneeButton.height)
                    Menu {
                        id: assigneeMenu
                        Repeater {
                            model: sheet.editor ? sheet.editor.assignees : []
                            delegate: MacPlainMenuItem {
                                required property var modelData
                                text: modelData.title
                                checkable: true
                                checked: modelData.isSelected
                                enabled: !modelData.isLocked
                                onTriggered: sheet.editor.toggleMember(modelData.id)
                            }
                        }
                    }
                }
            }
        }

        Text {
            objectName: "newProjectSheet.error"
            Layout.fillWidth: true
            visible: text.length > 0
            text: sheet.editor ? sheet.editor.submitError : ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: Theme.color.destructive
            font.pointSize: Theme.metrics.scaled(12) * Theme.pointsPerPixel
        }
        RowLayout {
            Layout.alignment: Qt.AlignRight
            spacing: Theme.metrics.scaled(8)
            MacAlertButton {
                objectName: "newProjectSheet.cancel"
                text: "Cancel"
                onClicked: sheet.done()
            }
            MacAlertButton {
                objectName: "newProjectSheet.create"
                text: "Create Project"
                prominent: true
                enabled: sheet.editor !== null && sheet.editor.canSubmit
                onClicked: sheet.editor.submit()
            }
        }
    }
}
