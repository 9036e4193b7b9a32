import QtQuick
import QtQuick.Layouts
import Zelvor

// A row's pencil and trash, fully shown and clickable only while the row is hovered.
RowLayout {
    id: root

    property string editHelp
    property string deleteHelp
    property bool isRevealed: false
    signal editClicked()
    signal deleteClicked()

    spacing: Theme.metrics.scaled(2)
    opacity: isRevealed ? 1 : 0
    enabled: isRevealed
    Behavior on opacity { MotionNumberAnimation {} }

    MacPressableButton {
        objectName: "panelRowControls.edit"
        help: root.editHelp
        Accessible.name: root.editHelp
        onClicked: root.editClicked()
        contentItem: SymbolIcon { name: "pencil"; size: Theme.metrics.scaled(11); color: Theme.color.textSecondary }
    }
    MacPressableButton {
        objectName: "panelRowControls.delete"
        help: root.deleteHelp
        Accessible.name: root.deleteHelp
        onClicked: root.deleteClicked()
        contentItem: SymbolIcon { name: "trash"; size: Theme.metrics.scaled(11); color: Theme.color.textSecondary }
    }
}
