import QtQuick
import QtQuick.Controls
import Zelvor

// A small drop-down over a list of plain texts, drawn in the theme's colours in both appearances.
// It is a face and a menu made when first opened: a roster holds one per person, and the stock
// combo box builds its popup and option list for each of them up front. Choosing an option emits
// `activated(index)` only; the owner changes what `currentIndex` is bound to, so the face never
// shows a choice the owner refused. Up and Down step through the options while it has focus.
AbstractButton {
    id: picker

    // The options' texts: a string list from C++ or an array of strings.
    property var model: []
    property int currentIndex: -1
    readonly property string displayText: currentIndex >= 0 && currentIndex < model.length ? model[currentIndex] : ""
    readonly property Menu menu: menuLoader.item as Menu
    readonly property bool isOpen: menu !== null && menu.opened

    signal activated(int index)

    function choose(index) {
        if (MacSettingsPickerChoice.accepts(index, model.length, currentIndex))
            activated(index)
    }

    function open() {
        menuLoader.active = true
        menu.popup(picker, 0, picker.height)
        menu.currentIndex = currentIndex
    }

    implicitWidth: Math.max(Theme.metrics.scaled(96), face.implicitWidth)
    implicitHeight: Theme.metrics.scaled(24)
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    font.pointSize: Theme.metrics.scaled(12) * Theme.pointsPerPixel
    Accessible.role: Accessible.ComboBox
    Accessible.description: displayText

    onClicked: open()
    Keys.onUpPressed: choose(currentIndex - 1)
    Keys.onDownPressed: choose(currentIndex + 1)

    background: Rectangle {
        radius: Theme.metrics.scaled(6)
        color: Theme.color.withOpacity(Theme.color.textPrimary, picker.pressed || picker.isOpen ? 0.12 : 0.06)
        border.width: picker.visualFocus ? 2 : 1
        border.color: picker.visualFocus ? Theme.color.accent : Theme.color.divider
    }
    contentItem: Item {
        Text {
            id: face
            objectName: "settingsPicker.text"
            anchors.fill: parent
            leftPadding: Theme.metrics.scaled(8)
            rightPadding: Theme.metrics.scaled(20)
            text: picker.displayText
            textFormat: Text.PlainText
            font: picker.font
            elide: Text.ElideRight
            verticalAlignment: Text.AlignVCenter
            color: picker.enabled ? Theme.color.textPrimary : Theme.color.textSecondary
        }
        SymbolIcon {
            x: parent.width - width - Theme.metrics.scaled(6)
            anchors.verticalCenter: parent.verticalCenter
            name: "chevron.up.chevron.down"
            size: Theme.metrics.scaled(10)
            color: picker.enabled ? Theme.color.textPrimary : Theme.color.textSecondary
        }
    }

    Loader {
        id: menuLoader
        active: false
        sourceComponent: Menu {
            id: menu
            objectName: picker.objectName + ".menu"
            delegate: MacPlainMenuItem {}

            Instantiator {
                model: picker.model
                delegate: MacPlainMenuItem {
                    required property int index
                    required property string modelData

                    objectName: picker.objectName + ".option." + index
                    text: modelData
                    checkable: true
                    checked: index === picker.currentIndex
                    // A click toggles a checkable item; the mark follows the owner's choice instead.
                    onTriggered: {
                        checked = Qt.binding(() => index === picker.currentIndex)
                        picker.choose(index)
                    }
                }
                onObjectAdded: (index, object) => menu.insertItem(index, object)
                onObjectRemoved: (index, object) => menu.removeItem(object)
            }
        }
    }
}
