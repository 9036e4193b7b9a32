import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelvor

// The search panel over the whole window: a dimmed backdrop that dismisses it when clicked, and
// the card with the field, the hits and the line under them. The field keeps the keyboard:
// Escape dismisses, Up and Down move the highlight, Return opens it. The panel and its model are
// made for the signed-in user each time it is shown; what it lists and says is its
// MacSearchPanel's.
Item {
    id: view

    required property MacShellController shell
    required property MacSession session
    readonly property MacSearchPanel panel: host.panel

    objectName: "searchPanel"
    parent: Overlay.overlay
    anchors.fill: parent
    z: 1000

    function dismiss() { view.session.dismissSearch() }
    function submit() {
        if (view.panel && view.panel.submitSelection())
            view.dismiss()
    }
    function open(resultId) {
        if (view.panel.openResult(resultId))
            view.dismiss()
    }

    MacSearchPanelHost {
        id: host
        Component.onCompleted: open(view.shell.userIdText, view.shell)
    }

    // The field takes the keyboard a turn after the panel appears, and only while search is still
    // presented: a dismissal in the same turn drops the request.
    Timer {
        id: focusOnNextTurn
        interval: 0
        onTriggered: {
            if (view.session.isSearchPresented)
                field.forceActiveFocus()
        }
    }
    Component.onCompleted: focusOnNextTurn.start()
    Component.onDestruction: view.session.deferredHandBack("panel removed")

    Rectangle {
        objectName: "searchPanel.backdrop"
        anchors.fill: parent
        color: Theme.isDark ? Qt.rgba(0, 0, 0, 0.4) : Qt.rgba(0, 0, 0, 0.14)
        TapHandler { onTapped: view.dismiss() }
    }

    Rectangle {
        id: card
        objectName: "searchPanel.card"
        anchors.centerIn: parent
        width: Theme.metrics.scaled(520)
        height: content.implicitHeight
        radius: Theme.metrics.scaled(12)
        color: Theme.color.surface
        border.width: 1
        border.color: Theme.color.border
        clip: true
        // Clicks on the card stay on the card.
        TapHandler {}

        ColumnLayout {
            id: content
            width: parent.width
            spacing: 0

            RowLayout {
                Layout.fillWidth: true
                Layout.leftMargin: Theme.metrics.scaled(16)
                Layout.rightMargin: Theme.metrics.scaled(16)
                Layout.topMargin: Theme.metrics.scaled(12)
                Layout.bottomMargin: Theme.metrics.scaled(12)
                spacing: Theme.metrics.scaled(12)
                SymbolIcon {
                    name: "magnifyingglass"
                    size: Theme.metrics.scaled(14)
                    color: Theme.color.textSecondary
                }
                TextField {
                    id: field
                    objectName: "searchPanel.field"
                    Layout.fillWidth: true
                    placeholderText: "Search tasks…"
                    placeholderTextColor: Theme.color.textSecondary
                    background: null
                    padding: 0
                    color: Theme.color.textPrimary
                    font.pointSize: Theme.metrics.scaled(16) * Theme.pointsPerPixel
                    font.weight: Font.Medium
                    Accessible.name: "Search tasks"
                    text: view.panel ? view.panel.query : ""
                    onTextEdited: if (view.panel) view.panel.query = text
                    Keys.onEscapePressed: (event) => { event.accepted = true; view.dismiss() }
                    Keys.onUpPressed: (event) => { event.accepted = true; view.panel.moveSelection(-1) }
                    Keys.onDownPressed: (event) => { event.accepted = true; view.panel.moveSelection(1) }
                    Keys.onReturnPressed: (event) => { event.accepted = true; view.submit() }
                    Keys.onEnterPressed: (event) => { event.accepted = true; view.submit() }
                }
                MacKeyCap { label: "ESC" }
            }
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: 1
                color: Theme.color.border
            }
            Text {
                objectName: "searchPanel.empty"
                visible: view.panel !== null && view.panel.hasEmptyMessage
                Layout.fillWidth: true
                leftPadding: Theme.metrics.scaled(16)
                rightPadding: Theme.metrics.scaled(16)
                topPadding: Theme.metrics.scaled(24)
                bottomPadding: Theme.metrics.scaled(24)
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: view.panel ? view.panel.emptyMessage : ""
                textFormat: Text.PlainText
                color: Theme.color.textSecondary
                font.pointSize: Theme.metrics.scaled(14) * Theme.pointsPerPixel
            }
            ListView {
                id: list
                objectName: "searchPanel.list"
                visible: view.panel !== null && !view.panel.hasEmptyMessage
                Layout.fillWidth: true
                Layout.preferredHeight: Math.min(contentHeight + 2 * Theme.metrics.scaled(4), Theme.metrics.scaled(340))
                topMargin: Theme.metrics.scaled(4)
                bottomMargin: Theme.metrics.scaled(4)
                clip: true
                spacing: -1
                boundsBehavior: Flickable.StopAtBounds
                model: view.panel ? view.panel.rows : null
                ScrollBar.vertical: ScrollBar {}
                delegate: MacSearchRow {
                    width: ListView.view.width
                    panel: view.panel
                    onOpened: (resultId) => view.open(resultId)
                }
                // The highlighted hit stays in view, its bottom at the bottom edge when it moved
                // out of sight.
                Connections {
                    target: view.panel
                    function onSelectionChanged() {
                        if (view.panel.selectedRow >= 0)
                            list.positionViewAtIndex(view.panel.selectedRow, ListView.Contain)
                    }
                }
            }
            Rectangle {
                visible: view.panel !== null && view.panel.hasStatusLine
                Layout.fillWidth: true
                implicitHeight: 1
                color: Theme.color.withOpacity(Theme.color.border, 0.6)
            }
            Text {
                objectName: "searchPanel.status"
                visible: view.panel !== null && view.panel.hasStatusLine
                Layout.fillWidth: true
                leftPadding: Theme.metrics.scaled(16)
                rightPadding: Theme.metrics.scaled(16)
                topPadding: Theme.metrics.scaled(8)
                bottomPadding: Theme.metrics.scaled(8)
                wrapMode: Text.Wrap
                text: view.panel ? view.panel.statusLine : ""
                textFormat: Text.PlainText
                color: Theme.color.textSecondary
                font.pointSize: Theme.metrics.scaled(12) * Theme.pointsPerPixel
            }
        }
    }
}
