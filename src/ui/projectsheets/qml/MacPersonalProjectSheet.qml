import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelvor

// The personal project sheet: a name, an icon and a colour for a project only its owner sees.
// While a creation runs nothing can be edited and Escape does nothing.
MacSheet {
    id: sheet

    // A page's own creator; the application's when unset.
    property QtObject creator: null
    readonly property MacPersonalProjectSheetEditor editor: host.editor
    readonly property bool busy: editor !== null && editor.isSubmitting

    signal done()

    objectName: "personalProjectSheet"
    width: Theme.metrics.scaled(470)
    padding: Theme.metrics.scaled(20)
    background: Rectangle {
        radius: Theme.metrics.scaled(12)
        color: Theme.color.popoverBackground
        border.color: Theme.color.border
        border.width: 1
    }

    MacPersonalProjectSheetHost {
        id: host
        creator: sheet.creator
        Component.onCompleted: open()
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
        Keys.onEscapePressed: (event) => {
            event.accepted = true
            if (sheet.editor && !sheet.editor.isSubmitting)
                sheet.done()
        }

        RowLayout {
            Caption { text: "New Personal Project" }
            Item { Layout.fillWidth: true }
            BusyIndicator {
                visible: sheet.busy
                running: visible
                implicitWidth: Theme.metrics.scaled(16)
                implicitHeight: Theme.metrics.scaled(16)
            }
        }
        Text {
            Layout.fillWidth: true
            text: "Only you can see this project. It stays off the team sidebar."
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: Theme.color.textSecondary
            font.pointSize: Theme.metrics.scaled(12) * Theme.pointsPerPixel
        }
        Caption { text: "Name" }
        MacTextField {
            objectName: "personalProjectSheet.name"
            Layout.fillWidth: true
            enabled: !sheet.busy
            placeholderText: "e.g. Brand refresh"
            focus: true
            text: sheet.editor ? sheet.editor.name : ""
            onTextChanged: if (sheet.editor && text !== sheet.editor.name) sheet.editor.name = text
            onAccepted: sheet.editor.submit()
        }
        Text {
            objectName: "personalProjectSheet.nameWarning"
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
            enabled: !sheet.busy
            placeholderText: "Search icons"
            onTextChanged: if (sheet.editor) sheet.editor.iconSearch = text
        }
        GridView {
            Layout.fillWidth: true
            Layout.preferredHeight: Theme.metrics.scaled(148)
            enabled: !sheet.busy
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
        }
        Caption { text: "Color" }
        GridView {
            Layout.fillWidth: true
            Layout.preferredHeight: 2 * 30
            enabled: !sheet.busy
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
        Text {
            objectName: "personalProjectSheet.error"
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
                objectName: "personalProjectSheet.cancel"
                text: "Cancel"
                enabled: !sheet.busy
                onClicked: sheet.done()
            }
            MacAlertButton {
                objectName: "personalProjectSheet.create"
                text: sheet.editor ? sheet.editor.createButtonTitle : "Create Project"
                prominent: true
                enabled: sheet.editor !== null && sheet.editor.canSubmit
                onClicked: sheet.editor.submit()
            }
        }
    }
}
