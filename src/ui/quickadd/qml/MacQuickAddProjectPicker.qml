import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelvor

// The project popover: a search field over the projects grouped as every picker groups them.
MacArrowPopover {
    id: picker

    required property MacQuickAddView view

    objectName: "quickAddProjectPicker"
    width: Theme.metrics.scaled(300)
    onOpened: search.forceActiveFocus()

    contentItem: ColumnLayout {
        spacing: 0

        MacTextField {
            id: search

            objectName: "quickAddProjectSearch"
            Layout.fillWidth: true
            Layout.margins: Theme.metrics.scaled(8)
            placeholderText: "Search projects"
            text: picker.view.projectQuery
            onTextEdited: picker.view.projectQuery = text
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: Theme.color.divider
        }
        ListView {
            id: list

            objectName: "quickAddProjectList"
            visible: count > 0
            Layout.fillWidth: true
            Layout.preferredHeight: Math.min(Theme.metrics.scaled(280), contentHeight + Theme.metrics.scaled(8))
            clip: true
            model: picker.view.projectRows
            topMargin: Theme.metrics.scaled(4)
            bottomMargin: Theme.metrics.scaled(4)
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}
            delegate: Column {
                id: entry

                required property string key
                required property string label
                required property string dotColor
                required property string section
                required property string badge
                required property bool isFirstInSection
                required property bool isSelected

                width: ListView.view.width

                Row {
                    visible: entry.isFirstInSection
                    leftPadding: Theme.metrics.scaled(12)
                    spacing: Theme.metrics.scaled(6)

                    MacQuickAddGroupLabel {
                        title: entry.section
                    }
                    Text {
                        visible: entry.badge.length > 0
                        anchors.bottom: parent.bottom
                        bottomPadding: Theme.metrics.scaled(2)
                        text: entry.badge
                        textFormat: Text.PlainText
                        color: Theme.color.warning
                        font.pointSize: Theme.metrics.scaled(8) * Theme.pointsPerPixel
                        font.weight: Font.DemiBold
                    }
                }
                ItemDelegate {
                    id: rowButton

                    objectName: "quickAddProject." + entry.key
                    width: parent.width
                    height: Theme.metrics.scaled(28)
                    leftPadding: Theme.metrics.scaled(12)
                    rightPadding: Theme.metrics.scaled(12)
                    hoverEnabled: true
                    Accessible.name: entry.label
                    background: Rectangle {
                        color: rowButton.hovered ? Theme.color.hoverFill : "transparent"
                    }
                    contentItem: RowLayout {
                        spacing: Theme.metrics.scaled(8)

                        Rectangle {
                            implicitWidth: Theme.metrics.scaled(8)
                            implicitHeight: Theme.metrics.scaled(8)
                            radius: width / 2
                            color: Theme.color.projectTint(entry.dotColor)
                        }
                        Text {
                            Layout.fillWidth: true
                            text: entry.label
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            color: Theme.color.textPrimary
                            font.pointSize: Theme.metrics.scaled(13) * Theme.pointsPerPixel
                            font.weight: Font.Medium
                        }
                        SymbolIcon {
                            visible: entry.isSelected
                            name: "checkmark"
                            size: Theme.metrics.scaled(10)
                            weight: Font.DemiBold
                            color: Theme.color.accent
                        }
                    }
                    onClicked: {
                        picker.view.pickProject(entry.key)
                        picker.close()
                    }
                }
            }
        }
        Text {
            visible: list.count === 0
            Layout.fillWidth: true
            padding: Theme.metrics.scaled(12)
            text: picker.view.projectEmptyText
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: Theme.color.textSecondary
            font.pointSize: Theme.metrics.scaled(14) * Theme.pointsPerPixel
        }
    }
}
