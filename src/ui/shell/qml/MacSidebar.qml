import QtQuick
import QtQuick.Controls
import Zelvor

// The sidebar: one list of the account header, the "Workspace" surfaces and the project groups,
// on the opaque sidebar colour. A row's click selects its surface; a group header's click
// collapses or expands it; right-clicks open the context menus.
Rectangle {
    id: sidebar

    required property var shell
    signal settingsRequested()
    signal searchRequested()
    signal signOutRequested()

    color: Theme.color.sidebarBackground

    ListView {
        id: list

        objectName: "sidebarList"
        anchors.fill: parent
        topMargin: Theme.metrics.scaled(8)
        bottomMargin: Theme.metrics.scaled(8)
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: sidebar.shell.sidebar
        ScrollBar.vertical: ScrollBar {}

        // How rows come, go and move: the standard motion until an edit of the project groups
        // hands the motion of its regroup, which then stays until the next one.
        property var regroupMotion: null
        readonly property int motionDuration: regroupMotion ? regroupMotion.duration : MacMotion.standard.duration
        readonly property int motionEasing: regroupMotion ? regroupMotion.easingType : MacMotion.standard.easingType
        readonly property var motionCurve: regroupMotion ? regroupMotion.bezierCurve : MacMotion.standard.bezierCurve

        Connections {
            target: sidebar.shell
            function onSidebarRegroupAnimated(durationMs, bezierCurve) {
                list.regroupMotion = { duration: durationMs, bezierCurve: bezierCurve,
                                       easingType: bezierCurve.length > 0 ? Easing.BezierSpline : Easing.Linear }
            }
        }

        // Rows that a section or a regroup brings in fade in, rows that leave fade out, and the
        // rows around them move in step.
        add: Transition {
            NumberAnimation {
                property: "opacity"; from: 0; to: 1
                duration: list.motionDuration; easing.type: list.motionEasing; easing.bezierCurve: list.motionCurve
            }
        }
        remove: Transition {
            NumberAnimation {
                property: "opacity"; to: 0
                duration: list.motionDuration; easing.type: list.motionEasing; easing.bezierCurve: list.motionCurve
            }
        }
        displaced: Transition {
            NumberAnimation {
                property: "y"
                duration: list.motionDuration; easing.type: list.motionEasing; easing.bezierCurve: list.motionCurve
            }
        }

        delegate: Loader {
            id: row

            required property int index
            required property string kind
            required property string rowId
            required property string surfaceId
            required property string title
            required property string symbol
            required property bool hasRouteIcon
            required property int badge
            required property string groupId
            required property bool isExternal
            required property bool isExpanded
            required property int openCount
            required property int overdueCount
            required property string help
            required property string accessibilityLabel
            required property string accessibilityValue
            required property string accessibilityHint
            required property string projectIcon
            required property string projectColor
            required property string overdueHelp

            width: ListView.view.width
            sourceComponent: kind === "accountHeader" ? accountHeader
                           : kind === "workspaceLabel" ? workspaceLabel
                           : kind === "sectionHeader" ? sectionHeader
                           : kind === "project" ? projectRow : surfaceRow

            Component {
                id: accountHeader
                MacSidebarAccountHeader {
                    header: sidebar.shell.accountHeader
                    shell: sidebar.shell
                    onActivityRequested: sidebar.shell.requestActivity()
                    onSettingsRequested: sidebar.settingsRequested()
                    onSearchRequested: sidebar.searchRequested()
                    onSignOutRequested: sidebar.signOutRequested()
                }
            }
            Component {
                id: workspaceLabel
                Item {
                    implicitHeight: Theme.metrics.scaled(26)
                    MacSidebarSectionLabel {
                        anchors.left: parent.left
                        anchors.leftMargin: Theme.metrics.scaled(16)
                        anchors.bottom: parent.bottom
                        anchors.bottomMargin: Theme.metrics.scaled(4)
                        text: row.title
                    }
                }
            }
            Component {
                id: surfaceRow
                MacSidebarSurfaceRow {
                    objectName: "sidebarRow." + row.surfaceId
                    title: row.title
                    symbol: row.symbol
                    hasRouteIcon: row.hasRouteIcon
                    badge: row.badge
                    selected: sidebar.shell.selectionId === row.surfaceId
                    onClicked: sidebar.shell.select(row.surfaceId)
                }
            }
            Component {
                id: sectionHeader
                MacSidebarProjectSection {
                    objectName: "sidebar.section." + row.groupId
                    label: row.title
                    isExternal: row.isExternal
                    isExpanded: row.isExpanded
                    openCount: row.openCount
                    overdueCount: row.overdueCount
                    help: row.help
                    overdueHelp: row.overdueHelp
                    accessibleLabel: row.accessibilityLabel
                    accessibleValue: row.accessibilityValue
                    accessibleHint: row.accessibilityHint
                    onToggleRequested: sidebar.shell.toggleSection(row.groupId)
                    onContextMenuRequested: (position) => contextMenu.present(sidebar.shell.sectionMenu(row.groupId),
                        (action, argument) => sidebar.shell.triggerSectionMenuItem(row.groupId, action), row, position)
                }
            }
            Component {
                id: projectRow
                MacSidebarProjectRow {
                    objectName: "sidebarRow." + row.surfaceId
                    title: row.title
                    projectIcon: row.projectIcon
                    tokenColor: row.projectColor
                    badge: row.badge
                    overdueCount: row.overdueCount
                    overdueHelp: row.overdueHelp
                    help: row.help
                    accessibleValue: row.accessibilityValue
                    selected: sidebar.shell.selectionId === row.surfaceId
                    onClicked: sidebar.shell.select(row.surfaceId)
                    onContextMenuRequested: (position) => contextMenu.present(
                        sidebar.shell.projectMenu(row.surfaceId, row.groupId),
                        (action, argument) => sidebar.shell.triggerProjectMenuItem(row.surfaceId, row.groupId,
                                                                                    action, argument),
                        row, position)
                }
            }
        }
    }

    // The context menu, made on the first right-click.
    Loader {
        id: contextMenu

        function present(items, onTriggered, anchor, position) {
            active = true
            const menu = item as MacSidebarContextMenu
            menu.present(items, onTriggered, anchor, position)
        }

        active: false
        sourceComponent: MacSidebarContextMenu {
            objectName: "sidebarContextMenu"
        }
    }
}
