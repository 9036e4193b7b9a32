import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import QtQuick.Layouts
import Zelvor

// The attachments card: the files of the task with their sizes, one file attached at a time
// through the file chooser, previews in the app, and removal after a confirmation.
ColumnLayout {
    id: root

    property alias viewModel: card.viewModel

    objectName: "panelSection.attachments"
    spacing: 0
    Layout.fillWidth: true

    MacTaskAttachmentsCard { id: card }

    FileDialog {
        id: chooser
        objectName: "attachments.chooser"
        title: "Choose one file, 6 MB or smaller."
        acceptLabel: "Attach"
        fileMode: FileDialog.OpenFile
        nameFilters: card.nameFilters
        onAccepted: card.attach(selectedFile)
    }

    MacSectionBand {
        Layout.fillWidth: true
        accent: Theme.sectionAccent.attachments
        symbol: "paperclip"
        title: "Attachments"
        count: root.viewModel && root.viewModel.attachmentCount > 0 ? root.viewModel.attachmentCount : undefined
        trailing: RowLayout {
            spacing: 0
            BusyIndicator {
                visible: card.headerControl === "progress"
                running: visible
                Layout.preferredWidth: Theme.metrics.scaled(16)
                Layout.preferredHeight: Theme.metrics.scaled(16)
                HoverHandler { id: uploadHover }
                MacToolTip {
                    text: "Adding a file"
                    shown: uploadHover.hovered
                    delay: 0
                }
            }
            MacSectionAddButton {
                objectName: "panelSection.attachments.add"
                visible: card.headerControl === "add"
                help: "Attach a file, up to 6 MB"
                onClicked: chooser.open()
            }
            Text {
                visible: card.headerControl === "limit"
                text: "Limit reached"
                textFormat: Text.PlainText
                font.pointSize: Theme.metrics.scaled(11) * Theme.pointsPerPixel
                font.weight: Font.Medium
                color: Theme.color.textSecondary
                HoverHandler { id: limitHover }
                MacToolTip {
                    text: card.limitTooltip
                    shown: limitHover.hovered
                    delay: 0
                }
            }
        }
    }

    Rectangle {
        Layout.fillWidth: true
        Layout.preferredHeight: body.implicitHeight
        visible: card.hasBodyContent
        color: Theme.color.withOpacity(Theme.color.subtleFill, 0.25)

        ColumnLayout {
            id: body
            anchors.left: parent.left
            anchors.right: parent.right
            spacing: 0

            Repeater {
                model: root.viewModel ? root.viewModel.attachmentRows : null
                delegate: Item {
                    id: attachmentRow
                    required property int index
                    required property string attachmentId
                    required property string name
                    required property string mimeType
                    required property double sizeBytes
                    readonly property bool removable: card.canRemove(index)
                    readonly property string busyText: root.viewModel
                        ? card.rowBusyText(root.viewModel.removingAttachmentId === attachmentId,
                                           root.viewModel.preparingPreviewAttachmentId === attachmentId)
                        : ""
                    objectName: "attachmentRow." + index
                    Layout.fillWidth: true
                    implicitHeight: rowLayout.implicitHeight + 2 * Theme.metrics.scaled(8)

                    HoverHandler { onHoveredChanged: card.trackHover(attachmentRow.attachmentId, hovered) }
                    TapHandler { acceptedButtons: Qt.RightButton; onTapped: rowMenu.popup() }
                    Menu {
                        id: rowMenu
                        MacPlainMenuItem { text: "Preview"; onTriggered: card.preview(attachmentRow.index) }
                        MacDividerMenuSeparator { visible: attachmentRow.removable }
                        MacPlainMenuItem {
                            visible: attachmentRow.removable
                            height: visible ? implicitHeight : 0
                            text: "Remove…"
                            onTriggered: card.requestRemoval(attachmentRow.index)
                        }
                    }

                    RowLayout {
                        id: rowLayout
                        anchors.fill: parent
                        anchors.leftMargin: Theme.metrics.scaled(20)
                        anchors.rightMargin: Theme.metrics.scaled(20)
                        spacing: Theme.metrics.scaled(8)
                        MacPressableButton {
                            objectName: "attachmentRow.preview"
                            Layout.fillWidth: true
                            help: MacTaskDetailTexts.previewAttachmentHelp(attachmentRow.name)
                            Accessible.name: card.accessibleName(attachmentRow.index)
                            onClicked: card.preview(attachmentRow.index)
                            contentItem: RowLayout {
                                spacing: Theme.metrics.scaled(8)
                                SymbolIcon {
                                    Layout.preferredWidth: Theme.metrics.scaled(14)
                                    name: card.symbol(attachmentRow.mimeType)
                                    size: Theme.metrics.scaled(12)
                                    color: Theme.color.withOpacity(Theme.color.textSecondary, 0.6)
                                }
                                Text {
                                    Layout.fillWidth: true
                                    text: attachmentRow.name
                                    textFormat: Text.PlainText
                                    elide: Text.ElideMiddle
                                    maximumLineCount: 1
                                    font.pointSize: Theme.metrics.scaled(14) * Theme.pointsPerPixel
                                    color: Theme.color.textPrimary
                                }
                                Text {
                                    text: card.sizeText(attachmentRow.sizeBytes)
                                    textFormat: Text.PlainText
                                    font.pointSize: Theme.metrics.scaled(11) * Theme.pointsPerPixel
                                    font.weight: Font.Medium
                                    color: Theme.color.textSecondary
                                }
                            }
                        }
                        Item {
                            Layout.preferredWidth: Theme.metrics.scaled(16)
                            Layout.preferredHeight: Theme.metrics.scaled(16)
                            BusyIndicator {
                                objectName: "attachmentRow.busy"
                                anchors.fill: parent
                                visible: attachmentRow.busyText !== ""
                                running: visible
                                HoverHandler { id: busyHover }
                                MacToolTip {
                                    text: attachmentRow.busyText
                                    shown: busyHover.hovered
                                    delay: 0
                                }
                            }
                            // Shown only on the hovered row, always laid out; it takes clicks only
                            // while its row is hovered, not while it fades out.
                            MacPressableButton {
                                objectName: "attachmentRow.remove"
                                readonly property bool isRevealed: card.hoveredId === attachmentRow.attachmentId
                                anchors.fill: parent
                                visible: attachmentRow.removable && attachmentRow.busyText === ""
                                opacity: isRevealed ? 1 : 0
                                enabled: isRevealed
                                Behavior on opacity { MotionNumberAnimation {} }
                                help: MacTaskDetailTexts.removeAttachmentHelp(attachmentRow.name)
                                Accessible.name: help
                                onClicked: card.requestRemoval(attachmentRow.index)
                                contentItem: SymbolIcon {
                                    name: "xmark"
                                    size: Theme.metrics.scaled(9)
                                    weight: Font.Bold
                                    color: Theme.color.textSecondary
                                }
                            }
                        }
                    }
                    MacBottomHairline { visible: card.rowHasRule(attachmentRow.index) }
                }
            }

            Item {
                objectName: "attachments.uploadRow"
                Layout.fillWidth: true
                visible: root.viewModel && root.viewModel.isUploadingAttachment
                implicitHeight: visible ? uploadRow.implicitHeight + 2 * Theme.metrics.scaled(8) : 0
                RowLayout {
                    id: uploadRow
                    anchors.fill: parent
                    anchors.leftMargin: Theme.metrics.scaled(20)
                    anchors.rightMargin: Theme.metrics.scaled(20)
                    spacing: Theme.metrics.scaled(8)
                    BusyIndicator {
                        running: parent.visible
                        Layout.preferredWidth: Theme.metrics.scaled(14)
                        Layout.preferredHeight: Theme.metrics.scaled(14)
                    }
                    Text {
                        Layout.fillWidth: true
                        text: card.uploadText
                        textFormat: Text.PlainText
                        elide: Text.ElideMiddle
                        font.pointSize: Theme.metrics.scaled(14) * Theme.pointsPerPixel
                        color: Theme.color.textSecondary
                    }
                }
            }

            MacPanelMessageRow {
                objectName: "attachments.loadError"
                visible: card.loadErrorMessage.length > 0
                message: card.loadErrorMessage
                buttonTitle: "Try Again"
                hasRule: card.loadErrorRowHasRule
                onButtonClicked: card.retry()
            }
            MacPanelMessageRow {
                objectName: "attachments.errorBanner"
                visible: card.errorMessage.length > 0
                message: card.errorMessage
                buttonTitle: "Dismiss"
                Accessible.name: MacTaskDetailTexts.attachmentErrorName(card.errorMessage)
                onButtonClicked: card.dismissError()
            }
        }
    }

    MacPanelConfirmation {
        objectName: "attachments.removalConfirmation"
        shown: card.hasPendingRemoval
        title: "Remove attachment?"
        message: card.removalMessage
        confirmVerb: "Remove"
        onConfirmed: card.confirmRemoval()
        onDismissed: card.dismissRemoval()
    }

    MacAttachmentPreview { card: card }
}
