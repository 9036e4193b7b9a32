import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelvor

// The add row of a panel section: symbol, a plain field and a close button. Return hands the
// text to `committed` (the controller trims it and closes the row on a blank one); Escape and
// the close button close it. Losing focus does nothing.
Item {
    id: root

    property string symbol
    property string placeholder
    property string text
    property bool hasRule: false
    signal committed(string text)
    signal closed()
    signal edited(string text)

    implicitHeight: row.implicitHeight + 2 * Theme.metrics.scaled(8)
    Layout.fillWidth: true
    Component.onCompleted: field.forceActiveFocus()

    Rectangle { anchors.fill: parent; color: Theme.color.surface }

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: Theme.metrics.scaled(20)
        anchors.rightMargin: Theme.metrics.scaled(20)
        spacing: Theme.metrics.scaled(8)
        SymbolIcon {
            Layout.preferredWidth: Theme.metrics.scaled(14)
            name: root.symbol
            size: Theme.metrics.scaled(12)
            color: Theme.color.withOpacity(Theme.color.textSecondary, 0.6)
        }
        TextField {
            id: field
            objectName: "panelInputRow.field"
            Layout.fillWidth: true
            placeholderText: root.placeholder
            text: root.text
            background: null
            padding: 0
            color: Theme.color.textPrimary
            placeholderTextColor: Theme.color.textSecondary
            font.pointSize: Theme.metrics.scaled(14) * Theme.pointsPerPixel
            Accessible.name: root.placeholder
            onTextEdited: root.edited(text)
            Keys.onReturnPressed: root.committed(text)
            Keys.onEnterPressed: root.committed(text)
            Keys.onEscapePressed: (event) => { event.accepted = true; root.closed() }
        }
        MacPressableButton {
            objectName: "panelInputRow.close"
            help: "Close"
            Accessible.name: "Close"
            onClicked: root.closed()
            contentItem: SymbolIcon {
                name: "xmark"
                size: Theme.metrics.scaled(9)
                weight: Font.DemiBold
                color: Theme.color.textSecondary
            }
        }
    }
    MacBottomHairline { visible: root.hasRule }
}
