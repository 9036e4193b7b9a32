import QtQuick
import QtQuick.Layouts
import QtTest
import Zelvor

// Rows shown or hidden by another choice: open they take their rows' height, hidden they take no
// room in the form's column and are not drawn.
TestCase {
    id: testCase
    name: "RevealGroup"
    width: 300
    height: 300
    visible: true
    when: windowShown

    function init() { failOnWarning(/.*/) }

    Component {
        id: form
        ColumnLayout {
            property alias group: group
            width: 300
            spacing: 0
            Rectangle { Layout.fillWidth: true; implicitHeight: 20 }
            MacRevealGroup {
                id: group
                Layout.fillWidth: true
                spacing: 4
                Rectangle { Layout.fillWidth: true; implicitHeight: 30 }
                Rectangle { Layout.fillWidth: true; implicitHeight: 10 }
            }
        }
    }

    function test_hiddenTakesNoRoomAndShownTakesItsRows() {
        const f = createTemporaryObject(form, testCase)
        compare(f.group.height, 44)
        compare(f.implicitHeight, 64)
        f.group.shown = false
        tryCompare(f.group, "visible", false)
        // The column lays itself out again on its next polish, after the group's last step.
        tryCompare(f, "implicitHeight", 20)
        f.group.shown = true
        verify(f.group.visible)
        tryCompare(f.group, "height", 44)
        tryCompare(f.group, "opacity", 1)
        tryCompare(f, "implicitHeight", 64)
    }
}
