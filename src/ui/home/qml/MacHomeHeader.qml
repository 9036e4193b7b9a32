import QtQuick
import QtQuick.Layouts
import Zelvor

// My Home's header: today's date, the greeting and the number of open personal tasks.
Item {
    id: header

    property MacHomePage page

    implicitHeight: column.implicitHeight + 2 * Theme.metrics.scaled(20)

    ColumnLayout {
        id: column
        anchors { left: parent.left; right: parent.right; top: parent.top }
        anchors.leftMargin: Theme.metrics.scaled(12)
        anchors.rightMargin: Theme.metrics.scaled(12)
        anchors.topMargin: Theme.metrics.scaled(20)
        spacing: Theme.metrics.scaled(8)

        Text {
            objectName: "homePage.dateLine"
            text: header.page ? header.page.dateLine : ""
            textFormat: Text.PlainText
            color: Theme.color.textSecondary
            font.pointSize: Theme.metrics.scaled(11) * Theme.pointsPerPixel
            font.weight: Font.Medium
            font.letterSpacing: 1.4 * Theme.interfaceScale
        }
        Text {
            objectName: "homePage.greeting"
            Layout.fillWidth: true
            text: header.page ? header.page.greeting : ""
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: Theme.color.textPrimary
            font.pointSize: Theme.metrics.scaled(28) * Theme.pointsPerPixel
            font.weight: Font.DemiBold
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        RowLayout {
            spacing: Theme.metrics.scaled(4)
            Text {
                objectName: "homePage.openCount"
                Layout.alignment: Qt.AlignBaseline
                text: header.page ? String(header.page.openTaskCount) : "0"
                textFormat: Text.PlainText
                color: Theme.color.textPrimary
                font.pointSize: Theme.metrics.scaled(20) * Theme.pointsPerPixel
                font.weight: Font.DemiBold
            }
            Text {
                Layout.alignment: Qt.AlignBaseline
                text: header.page ? header.page.taskNoun : ""
                textFormat: Text.PlainText
                color: Theme.color.textSecondary
                font.pointSize: Theme.metrics.scaled(11) * Theme.pointsPerPixel
                font.weight: Font.Medium
            }
        }
    }
}
