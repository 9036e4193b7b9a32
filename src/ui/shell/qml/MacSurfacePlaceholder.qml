import QtQuick
import QtQuick.Layouts
import Zelvor

// A page that this version of the application does not have yet: its title as the page header
// and a plain note under it.
Item {
    id: page

    property string title
    property string symbol

    ColumnLayout {
        anchors { left: parent.left; right: parent.right; top: parent.top }
        anchors.margins: Theme.metrics.scaled(28)
        spacing: Theme.metrics.scaled(6)

        Text {
            objectName: "pageTitle"
            Layout.fillWidth: true
            text: page.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: Theme.color.textPrimary
            font.pointSize: Theme.metrics.scaled(22) * Theme.pointsPerPixel
            font.weight: Font.DemiBold
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
    }

    MacMessageState {
        anchors.fill: parent
        symbol: page.symbol
        message: "This page is not available in this version yet."
    }
}
