import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Shapes
import Zelvor

// The project header's row of member avatars: a cell per visible member (its remove button on
// hover and its context menu when the member may be removed), the overflow chip, the add control
// with its candidates popover, "Nobody yet", and the removal confirmation. What shows and who may
// be removed is the stack's; the view lays out and forwards.
Row {
    id: root

    required property MacMemberAvatarStack stack
    property real size: Theme.metrics.scaled(24)

    objectName: "projectPage.memberStack"
    spacing: Theme.metrics.scaled(4)

    // At most the stack's limit of cells: the rest hide behind the overflow chip.
    Repeater {
        model: root.stack.visibleRows
        delegate: Item {
            id: cell
            required property string personId
            required property var name
            required property var email
            required property var avatar
            required property string displayName
            required property string hoverLabel
            required property bool canRemove
            required property bool showsRemoveButton
            required property string removeItemText
            required property string removeButtonHelp

            objectName: "projectPage.member." + personId
            width: root.size
            height: root.size
            Accessible.role: Accessible.Graphic
            Accessible.name: displayName

            MacAvatarBadge {
                anchors.fill: parent
                name: cell.name
                email: cell.email
                avatar: cell.avatar
                size: root.size
                ring: Theme.color.surface
            }
            // The pointer counts as over the member a fifth of the avatar beyond its edge.
            Item {
                anchors.fill: parent
                anchors.margins: -0.2 * root.size
                HoverHandler {
                    id: hover
                    onHoveredChanged: hovered ? root.stack.enterMemberById(cell.personId)
                                              : root.stack.leaveMemberById(cell.personId)
                }
                TapHandler {
                    acceptedButtons: Qt.RightButton
                    enabled: cell.canRemove
                    onTapped: memberMenu.popup()
                }
            }
            MacToolTip {
                text: cell.hoverLabel
                shown: hover.hovered
            }
            // Shown over the avatar's corner while the member is hovered, partly outside it.
            Item {
                x: parent.width - width + 0.16 * root.size
                y: -0.16 * root.size
                width: 0.44 * root.size
                height: width
                visible: cell.canRemove
                opacity: cell.showsRemoveButton ? 1 : 0
                Behavior on opacity { MotionNumberAnimation {} }
                MacPressableButton {
                    objectName: "projectPage.removeMember." + cell.personId
                    anchors.fill: parent
                    enabled: cell.showsRemoveButton && !root.stack.isMutating
                    help: cell.removeButtonHelp
                    onClicked: root.stack.requestRemovalById(cell.personId)
                    contentItem: Rectangle {
                        radius: width / 2
                        color: Theme.color.destructive
                        SymbolIcon {
                            anchors.centerIn: parent
                            name: "xmark"
                            size: 0.28 * root.size
                            color: "white"
                        }
                    }
                }
            }
            Menu {
                id: memberMenu
                MacPlainMenuItem {
                    text: cell.removeItemText
                    destructive: true
                    enabled: !root.stack.isMutating
                    onTriggered: root.stack.requestRemovalById(cell.personId)
                }
            }
        }
    }

    MacPressableButton {
        id: overflowChip
        objectName: "projectPage.memberOverflow"
        visible: root.stack.overflowCount > 0
        width: root.size
        height: root.size
        help: root.stack.overflowHelp
        Accessible.name: root.stack.overflowText
        onClicked: if (root.stack.overflowIsMenu) overflowMenu.popup(overflowChip, 0, overflowChip.height)
        background: Rectangle {
            radius: width / 2
            color: Theme.color.subtleFill
            border.width: 1.5
            border.color: Theme.color.surface
        }
        contentItem: Text {
            text: root.stack.overflowText
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            color: Theme.color.textSecondary
            font.pointSize: Math.max(0.4 * root.size, 1) * Theme.pointsPerPixel
            font.weight: Font.DemiBold
        }
        Menu {
            id: overflowMenu
            objectName: "projectPage.memberOverflowMenu"
            MenuItem {
                text: "Also on this project"
                enabled: false
            }
            Instantiator {
                model: root.stack.removableHiddenRows
                delegate: MacPlainMenuItem {
                    required property string personId
                    required property string removeItemText
                    text: removeItemText
                    destructive: true
                    enabled: !root.stack.isMutating
                    onTriggered: root.stack.requestRemovalById(personId)
                }
                onObjectAdded: (index, object) => overflowMenu.insertItem(index + 1, object)
                onObjectRemoved: (index, object) => overflowMenu.removeItem(object)
            }
        }
    }

    MacPressableButton {
        id: addControl
        objectName: "projectPage.addMember"
        visible: root.stack.canEditMembers
        enabled: !root.stack.isMutating
        width: root.size
        height: root.size
        help: "Add somebody to this project"
        onClicked: root.stack.beginPickingCandidates()
        background: Shape {
            ShapePath {
                strokeColor: Theme.color.withOpacity(Theme.color.textSecondary, 0.35)
                strokeWidth: 1
                fillColor: "transparent"
                strokeStyle: ShapePath.DashLine
                dashPattern: [2.5, 2.5]
                capStyle: ShapePath.FlatCap
                PathAngleArc {
                    centerX: root.size / 2
                    centerY: root.size / 2
                    radiusX: root.size / 2 - 0.5
                    radiusY: root.size / 2 - 0.5
                    startAngle: 0
                    sweepAngle: 360
                }
            }
        }
        contentItem: Item {
            SymbolIcon {
                anchors.centerIn: parent
                name: "plus"
                size: 0.42 * root.size
                color: Theme.color.withOpacity(Theme.color.textSecondary, 0.7)
            }
        }
        Popup {
            objectName: "projectPage.memberCandidates"
            y: addControl.height + Theme.metrics.scaled(4)
            x: addControl.width / 2 - width / 2
            visible: root.stack.isPicking
            padding: 0
            margins: Theme.metrics.scaled(8)
            closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
            onClosed: root.stack.dismissCandidates()
            background: Rectangle {
                color: Theme.color.popoverBackground
                radius: Theme.metrics.scaled(8)
                border.width: 1
                border.color: Theme.color.border
            }
            contentItem: Loader {
                sourceComponent: root.stack.hasCandidates ? candidateList : nobodyToAdd
            }
        }
    }

    Text {
        objectName: "projectPage.nobodyYet"
        visible: root.stack.showsNobodyYet
        height: root.size
        verticalAlignment: Text.AlignVCenter
        text: "Nobody yet"
        textFormat: Text.PlainText
        color: Theme.color.textSecondary
        font.pointSize: Theme.metrics.scaled(12) * Theme.pointsPerPixel
    }

    MacDestructiveAlert {
        objectName: "projectPage.removeMemberAlert"
        visible: root.stack.isRemoveConfirmPresented
        title: root.stack.removeConfirmTitle
        message: root.stack.removeConfirmMessage
        confirmVerb: "Remove"
        onConfirmed: root.stack.confirmRemovalRequest()
        onCancelled: root.stack.cancelRemovalRequest()
        onClosed: root.stack.dismissRemovalConfirm()
    }

    Component {
        id: nobodyToAdd
        Text {
            width: Math.min(implicitWidth, Theme.metrics.scaled(220)) + 2 * padding
            padding: Theme.metrics.scaled(12)
            text: "Everybody you can add is already on this project."
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: Theme.color.textSecondary
            font.pointSize: Theme.metrics.scaled(14) * Theme.pointsPerPixel
        }
    }
    component CandidateRow: MacPressableButton {
        id: candidate
        required property string personId
        required property var name
        required property var email
        required property var avatar
        required property string displayName
        required property string badge
        objectName: "projectPage.candidate." + personId
        width: ListView.view ? ListView.view.width : implicitWidth
        leftPadding: Theme.metrics.scaled(12)
        rightPadding: Theme.metrics.scaled(12)
        topPadding: Theme.metrics.scaled(4)
        bottomPadding: Theme.metrics.scaled(4)
        help: displayName
        Accessible.name: displayName
        onClicked: root.stack.pickCandidateById(personId)
        // The name takes what the badge leaves; a long organisation name is cut short on its one
        // line rather than running past the row's edge.
        contentItem: RowLayout {
            spacing: 0
            MacAvatarBadge {
                Layout.alignment: Qt.AlignVCenter
                Layout.rightMargin: Theme.metrics.scaled(8)
                name: candidate.name
                email: candidate.email
                avatar: candidate.avatar
                size: Theme.metrics.scaled(20)
            }
            Text {
                Layout.alignment: Qt.AlignVCenter
                Layout.fillWidth: true
                Layout.minimumWidth: 0
                text: candidate.displayName
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                color: Theme.color.textPrimary
                font.pointSize: Theme.metrics.scaled(14) * Theme.pointsPerPixel
            }
            Rectangle {
                objectName: "projectPage.candidateBadge"
                Layout.alignment: Qt.AlignVCenter
                Layout.leftMargin: Theme.metrics.scaled(4)
                Layout.preferredWidth: badgeText.implicitWidth + 2 * Theme.metrics.scaled(4)
                Layout.maximumWidth: Math.max(Theme.metrics.scaled(48), candidate.availableWidth / 2)
                implicitHeight: badgeText.implicitHeight + 2 * Theme.metrics.scaled(1)
                visible: candidate.badge.length > 0
                color: Theme.color.withOpacity(Theme.color.accent, 0.12)
                Text {
                    id: badgeText
                    anchors.fill: parent
                    anchors.leftMargin: Theme.metrics.scaled(4)
                    anchors.rightMargin: Theme.metrics.scaled(4)
                    verticalAlignment: Text.AlignVCenter
                    text: candidate.badge
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: Theme.color.accent
                    font.pointSize: Theme.metrics.scaled(9) * Theme.pointsPerPixel
                    font.weight: Font.DemiBold
                }
            }
        }
    }
    Component {
        id: candidateList
        ScrollView {
            id: candidateScroll
            implicitWidth: Theme.metrics.scaled(260)
            implicitHeight: Theme.metrics.scaled(root.stack.candidatesListHeight)
            ScrollBar.vertical.policy: ScrollBar.AlwaysOn
            Column {
                // The scroll bar lies over the content's right edge: the rows end before it.
                width: candidateScroll.availableWidth - candidateScroll.ScrollBar.vertical.width
                topPadding: Theme.metrics.scaled(8)
                bottomPadding: Theme.metrics.scaled(8)
                ListView {
                    width: parent.width
                    height: contentHeight
                    interactive: false
                    model: root.stack.localCandidateRows
                    delegate: CandidateRow {}
                }
                Text {
                    visible: root.stack.externalCandidateRows.count > 0
                    leftPadding: Theme.metrics.scaled(12)
                    rightPadding: Theme.metrics.scaled(12)
                    topPadding: Theme.metrics.scaled(8)
                    bottomPadding: Theme.metrics.scaled(2)
                    text: "External"
                    textFormat: Text.PlainText
                    font.capitalization: Font.AllUppercase
                    font.letterSpacing: Theme.metrics.tracking(1.4)
                    color: Theme.color.textSecondary
                    font.pointSize: Theme.metrics.scaled(10) * Theme.pointsPerPixel
                    font.weight: Font.DemiBold
                }
                ListView {
                    width: parent.width
                    height: contentHeight
                    interactive: false
                    model: root.stack.externalCandidateRows
                    delegate: CandidateRow {}
                }
            }
        }
    }
}
