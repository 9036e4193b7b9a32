import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelvor

// The tracker editor sheet: the goal (name, target, unit), the schedule (cycle, finish weekday,
// pace alerts and the monthly checkpoint) and the owners, with the save-error banner and the
// footer. Every value, rule and text is its MacCycleTrackerEditor's; while it saves the sheet is
// locked and ignores Escape.
MacSheet {
    id: sheet

    required property MacCycleTrackerEditor editor

    objectName: "task130.trackerEditor"
    width: Math.min(Theme.metrics.scaled(500), parent ? parent.width - Theme.metrics.scaled(40) : Theme.metrics.scaled(500))
    height: Math.min(Theme.metrics.scaled(630), parent ? parent.height - Theme.metrics.scaled(40) : Theme.metrics.scaled(630))
    padding: 0
    background: Rectangle {
        radius: Theme.metrics.scaled(12)
        color: Theme.color.pageBackground
        border.color: Theme.color.border
        border.width: 1
    }
    onOpened: nameField.forceActiveFocus()

    Connections {
        target: sheet.editor
        function onDismissed() { sheet.close() }
        function onFocusRequested(field) {
            if (field === "target")
                targetField.forceActiveFocus()
            else
                nameField.forceActiveFocus()
        }
    }

    component Caption: Text {
        textFormat: Text.PlainText
        font.capitalization: Font.AllUppercase
        font.weight: Font.DemiBold
        font.pointSize: Theme.metrics.scaled(9) * Theme.pointsPerPixel
        color: Theme.color.textSecondary
    }
    component Help: Text {
        Layout.fillWidth: true
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pointSize: Theme.metrics.scaled(12) * Theme.pointsPerPixel
        color: Theme.color.textSecondary
        opacity: 0.85
    }
    component FieldError: MacRevealGroup {
        id: fieldError
        property string message
        Layout.fillWidth: true
        shown: message.length > 0
        Accessible.role: Accessible.StaticText
        Accessible.name: "Error: " + message
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.metrics.scaled(4)
            SymbolIcon { name: "exclamationmark.circle.fill"; size: Theme.metrics.scaled(12); color: Theme.color.destructive }
            Text {
                Layout.fillWidth: true
                text: fieldError.message
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: Theme.color.destructive
                font.pointSize: Theme.metrics.scaled(12) * Theme.pointsPerPixel
            }
        }
    }
    component SectionCard: Rectangle {
        id: cardRoot
        property string symbol
        property string title
        property string subtitle
        default property alias content: body.data
        Layout.fillWidth: true
        implicitHeight: cardColumn.implicitHeight + 2 * Theme.metrics.scaled(16)
        radius: Theme.metrics.scaled(12)
        color: Theme.color.surface
        border.color: Theme.color.border
        border.width: 1
        ColumnLayout {
            id: cardColumn
            anchors.fill: parent
            anchors.margins: Theme.metrics.scaled(16)
            spacing: Theme.metrics.scaled(12)
            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.metrics.scaled(8)
                Item {
                    Layout.alignment: Qt.AlignTop
                    implicitWidth: Theme.metrics.scaled(22)
                    implicitHeight: Theme.metrics.scaled(22)
                    SymbolIcon {
                        anchors.centerIn: parent
                        name: cardRoot.symbol
                        size: Theme.metrics.scaled(11)
                        weight: Font.DemiBold
                        color: Theme.sectionAccent.trackers.icon
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: Theme.metrics.scaled(2)
                    Text {
                        text: cardRoot.title
                        textFormat: Text.PlainText
                        color: Theme.color.textPrimary
                        font.pointSize: Theme.metrics.scaled(16) * Theme.pointsPerPixel
                        font.weight: Font.Medium
                    }
                    Help { text: cardRoot.subtitle; opacity: 1 }
                }
            }
            ColumnLayout {
                id: body
                Layout.fillWidth: true
                spacing: Theme.metrics.scaled(12)
            }
        }
    }

    contentItem: ColumnLayout {
        spacing: 0
        Keys.onEscapePressed: (event) => {
            event.accepted = true
            sheet.editor.cancel()
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: Theme.metrics.scaled(20)
            Layout.rightMargin: Theme.metrics.scaled(20)
            Layout.topMargin: Theme.metrics.scaled(16)
            Layout.bottomMargin: Theme.metrics.scaled(16)
            spacing: Theme.metrics.scaled(12)
            Rectangle {
                implicitWidth: Theme.metrics.scaled(34)
                implicitHeight: Theme.metrics.scaled(34)
                radius: Theme.metrics.scaled(10)
                color: Theme.color.withOpacity(Theme.sectionAccent.trackers.wash, 0.05)
                SymbolIcon {
                    anchors.centerIn: parent
                    name: "chart.bar.fill"
                    size: Theme.metrics.scaled(14)
                    weight: Font.DemiBold
                    color: Theme.sectionAccent.trackers.icon
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: Theme.metrics.scaled(2)
                Text {
                    objectName: "task130.caption"
                    text: sheet.editor.caption
                    textFormat: Text.PlainText
                    font.capitalization: Font.AllUppercase
                    font.letterSpacing: 1.4 * Theme.interfaceScale
                    font.weight: Font.DemiBold
                    font.pointSize: Theme.metrics.scaled(10) * Theme.pointsPerPixel
                    color: Theme.color.textPrimary
                }
                Help { text: "Set a goal, choose its cycle, and keep ownership clear."; opacity: 1 }
            }
            BusyIndicator {
                objectName: "task130.saving"
                visible: sheet.editor.saving
                running: visible
                implicitWidth: Theme.metrics.scaled(16)
                implicitHeight: Theme.metrics.scaled(16)
                Accessible.name: "Saving tracker"
            }
        }
        Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: Theme.color.divider }

        ScrollView {
            id: form
            objectName: "task130.form"
            Layout.fillWidth: true
            Layout.fillHeight: true
            enabled: !sheet.editor.saving
            contentWidth: availableWidth
            ScrollBar.vertical.policy: ScrollBar.AsNeeded
            Accessible.description: sheet.editor.saving ? "Saving" : "Ready"

            ColumnLayout {
                width: form.availableWidth - 2 * Theme.metrics.scaled(20)
                x: Theme.metrics.scaled(20)
                y: Theme.metrics.scaled(20)
                spacing: Theme.metrics.scaled(12)

                SectionCard {
                    symbol: "target"
                    title: "Goal"
                    subtitle: "Name what you are counting and the result you want each cycle."

                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: Theme.metrics.scaled(4)
                        Caption { text: "Name" }
                        MacTextField {
                            id: nameField
                            objectName: "task116.trackerName"
                            Layout.fillWidth: true
                            placeholderText: "Social posts"
                            text: sheet.editor.name
                            onTextEdited: sheet.editor.name = text
                            onAccepted: sheet.editor.save()
                            KeyNavigation.tab: targetField
                        }
                        Help { text: "A short title shown on the tracker card." }
                    }
                    FieldError { objectName: "task130.nameError"; message: sheet.editor.nameError }
                    GridLayout {
                        Layout.fillWidth: true
                        columns: width >= Theme.metrics.scaled(110 + 12 + 180) ? 2 : 1
                        columnSpacing: Theme.metrics.scaled(12)
                        rowSpacing: Theme.metrics.scaled(12)
                        ColumnLayout {
                            Layout.fillWidth: true
                            Layout.minimumWidth: Theme.metrics.scaled(110)
                            Layout.alignment: Qt.AlignTop
                            spacing: Theme.metrics.scaled(4)
                            Caption { text: "Target" }
                            MacTextField {
                                id: targetField
                                objectName: "task130.trackerTarget"
                                Layout.fillWidth: true
                                placeholderText: "10"
                                validator: IntValidator {}
                                text: sheet.editor.targetText
                                onTextEdited: sheet.editor.targetText = text
                                onAccepted: sheet.editor.save()
                                KeyNavigation.tab: unitField
                            }
                            Help { text: "The number to complete in every cycle." }
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            Layout.minimumWidth: Theme.metrics.scaled(180)
                            Layout.alignment: Qt.AlignTop
                            spacing: Theme.metrics.scaled(4)
                            Caption { text: "Unit name" }
                            MacTextField {
                                id: unitField
                                objectName: "task130.trackerUnit"
                                Layout.fillWidth: true
                                placeholderText: "posts"
                                text: sheet.editor.unitLabel
                                onTextEdited: sheet.editor.unitLabel = text
                                onAccepted: sheet.editor.save()
                            }
                            Help { text: "The label that gives the count context." }
                        }
                    }
                    FieldError { objectName: "task130.targetError"; message: sheet.editor.targetError }
                }

                SectionCard {
                    symbol: "calendar"
                    title: "Schedule"
                    subtitle: "Choose when the count resets and when progress needs attention."

                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: Theme.metrics.scaled(4)
                        Caption { text: "Cycle" }
                        MacSegmentedPicker {
                            objectName: "task130.trackerCycle"
                            options: sheet.editor.cycleOptions
                            current: sheet.editor.cycle
                            accessibleName: "Cycle"
                            onPicked: (value) => sheet.editor.cycle = value
                        }
                        Help { text: "Weekly resets each week. Monthly resets on the first day of the month." }
                    }
                    MacRevealGroup {
                        Layout.fillWidth: true
                        shown: sheet.editor.showsFinishBy
                        spacing: Theme.metrics.scaled(4)
                        Caption { text: "Finish by" }
                        MacSettingsPicker {
                            objectName: "task130.weeklyFinish"
                            model: sheet.editor.weekdayOptions
                            currentIndex: sheet.editor.weeklyDueWeekday - 1
                            onActivated: (index) => sheet.editor.weeklyDueWeekday = index + 1
                        }
                        Help { text: "The weekday used for due soon reminders." }
                    }
                    Rectangle {
                        Layout.fillWidth: true
                        implicitHeight: paceColumn.implicitHeight + 2 * Theme.metrics.scaled(12)
                        radius: Theme.metrics.scaled(10)
                        color: Theme.color.subtleFill
                        border.color: Theme.color.border
                        border.width: 1
                        ColumnLayout {
                            id: paceColumn
                            anchors.fill: parent
                            anchors.margins: Theme.metrics.scaled(12)
                            spacing: Theme.metrics.scaled(12)
                            RowLayout {
                                Layout.fillWidth: true
                                spacing: Theme.metrics.scaled(12)
                                ColumnLayout {
                                    Layout.fillWidth: true
                                    spacing: Theme.metrics.scaled(2)
                                    Text {
                                        text: "Pace alerts"
                                        textFormat: Text.PlainText
                                        color: Theme.color.textPrimary
                                        font.pointSize: Theme.metrics.scaled(13) * Theme.pointsPerPixel
                                        font.weight: Font.Medium
                                    }
                                    Help { objectName: "task130.paceSummary"; text: sheet.editor.paceSummary; opacity: 1 }
                                }
                                Switch {
                                    objectName: "task130.paceAlerts"
                                    Accessible.name: "Pace alerts"
                                    checked: sheet.editor.paceEnabled
                                    onToggled: sheet.editor.paceEnabled = checked
                                }
                            }
                            MacRevealGroup {
                                Layout.fillWidth: true
                                shown: sheet.editor.showsCheckpoint
                                spacing: Theme.metrics.scaled(12)
                                Rectangle {
                                    Layout.fillWidth: true
                                    implicitHeight: 1
                                    color: Theme.color.divider
                                }
                                ColumnLayout {
                                    Layout.fillWidth: true
                                    spacing: Theme.metrics.scaled(4)
                                    Caption { text: "Checkpoint weekday" }
                                    MacSettingsPicker {
                                        objectName: "task130.monthlyCheckpoint"
                                        model: sheet.editor.checkpointOptions
                                        currentIndex: sheet.editor.checkpointWeekday
                                        onActivated: (index) => sheet.editor.checkpointWeekday = index
                                    }
                                    Help { text: "Optionally split the monthly target across every matching weekday." }
                                }
                            }
                        }
                    }
                }

                SectionCard {
                    visible: !sheet.editor.isPersonal
                    symbol: "person.2"
                    title: "People"
                    subtitle: "Choose who owns this tracker. You can leave it unassigned."

                    RowLayout {
                        Layout.fillWidth: true
                        visible: sheet.editor.owners.length === 0
                        spacing: Theme.metrics.scaled(6)
                        SymbolIcon { name: "person.crop.circle.badge.questionmark"; size: Theme.metrics.scaled(12); color: Theme.color.textSecondary }
                        Help { text: "No people are available for this project."; opacity: 1 }
                    }
                    Rectangle {
                        Layout.fillWidth: true
                        visible: sheet.editor.owners.length > 0
                        implicitHeight: ownerColumn.implicitHeight + 2 * Theme.metrics.scaled(2)
                        radius: Theme.metrics.scaled(10)
                        color: Theme.color.subtleFill
                        border.color: Theme.color.border
                        border.width: 1
                        ColumnLayout {
                            id: ownerColumn
                            anchors.fill: parent
                            anchors.margins: Theme.metrics.scaled(2)
                            spacing: Theme.metrics.scaled(2)
                            Repeater {
                                model: sheet.editor.owners
                                delegate: CheckDelegate {
                                    required property var modelData
                                    objectName: "task130.assignee." + modelData.id
                                    Layout.fillWidth: true
                                    text: modelData.title
                                    checked: modelData.isSelected
                                    Accessible.description: "Toggles tracker ownership"
                                    contentItem: Text {
                                        text: modelData.title
                                        textFormat: Text.PlainText
                                        elide: Text.ElideRight
                                        verticalAlignment: Text.AlignVCenter
                                        color: Theme.color.textPrimary
                                        font.pointSize: Theme.metrics.scaled(13) * Theme.pointsPerPixel
                                    }
                                    onClicked: sheet.editor.toggleOwner(modelData.id)
                                }
                            }
                        }
                    }
                }
                Item { implicitHeight: Theme.metrics.scaled(8) }
            }
        }

        MacRevealGroup {
            objectName: "task130.saveError"
            Layout.fillWidth: true
            Layout.leftMargin: Theme.metrics.scaled(20)
            Layout.rightMargin: Theme.metrics.scaled(20)
            shown: sheet.editor.saveError.length > 0
            Rectangle {
                Layout.fillWidth: true
                Layout.bottomMargin: Theme.metrics.scaled(12)
                implicitHeight: bannerRow.implicitHeight + 2 * Theme.metrics.scaled(12)
                radius: Theme.metrics.scaled(10)
                color: Theme.color.withOpacity(Theme.color.destructive, 0.08)
                RowLayout {
                    id: bannerRow
                    anchors.fill: parent
                    anchors.margins: Theme.metrics.scaled(12)
                    spacing: Theme.metrics.scaled(6)
                    SymbolIcon { name: "exclamationmark.triangle.fill"; size: Theme.metrics.scaled(12); color: Theme.color.destructive }
                    Text {
                        Layout.fillWidth: true
                        text: sheet.editor.saveError
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        color: Theme.color.destructive
                        font.pointSize: Theme.metrics.scaled(12) * Theme.pointsPerPixel
                    }
                }
            }
        }
        Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: Theme.color.divider }

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: Theme.metrics.scaled(20)
            Layout.rightMargin: Theme.metrics.scaled(20)
            Layout.topMargin: Theme.metrics.scaled(12)
            Layout.bottomMargin: Theme.metrics.scaled(12)
            spacing: Theme.metrics.scaled(8)
            Text {
                objectName: "task130.ownerCount"
                visible: !sheet.editor.isPersonal
                text: sheet.editor.ownerCountText
                textFormat: Text.PlainText
                color: Theme.color.textSecondary
                font.pointSize: Theme.metrics.scaled(12) * Theme.pointsPerPixel
            }
            Item { Layout.fillWidth: true; Layout.minimumWidth: Theme.metrics.scaled(8) }
            MacPushButton {
                objectName: "task130.cancel"
                text: "Cancel"
                enabled: !sheet.editor.saving
                onClicked: sheet.editor.cancel()
            }
            MacPushButton {
                objectName: "task116.saveTracker"
                text: sheet.editor.saveButtonTitle
                enabled: !sheet.editor.saving
                highlighted: true
                onClicked: sheet.editor.save()
            }
        }
    }
}
