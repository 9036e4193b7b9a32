import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Window
import Zelvor

// The Settings window: one instance, raised when opened again. It holds the settings pages;
// until they exist, the profile group with appearance, interface size and sign-out.
Window {
    id: settings

    // The session, which MacApp hands to QML as a plain object (its type is not declared to QML).
    readonly property var session: MacApp.session

    objectName: "settingsWindow"
    title: "Settings"
    width: Theme.metrics.scaled(560)
    height: Theme.metrics.scaled(420)
    minimumWidth: Theme.metrics.scaled(420)
    minimumHeight: Theme.metrics.scaled(320)
    color: Theme.color.pageBackground

    function present() {
        show()
        raise()
        requestActivate()
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Theme.metrics.scaled(24)
        spacing: Theme.metrics.scaled(16)

        Text {
            text: "Settings"
            textFormat: Text.PlainText
            color: Theme.color.textPrimary
            font.pointSize: Theme.metrics.scaled(20) * Theme.pointsPerPixel
            font.weight: Font.DemiBold
        }

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: rows.implicitHeight + 2 * Theme.metrics.scaled(16)
            radius: Theme.metrics.scaled(12)
            color: Theme.color.surface
            border.color: Theme.color.border
            border.width: 1

            GridLayout {
                id: rows

                anchors.fill: parent
                anchors.margins: Theme.metrics.scaled(16)
                columns: 2
                columnSpacing: Theme.metrics.scaled(16)
                rowSpacing: Theme.metrics.scaled(14)

                Text {
                    text: "Appearance"
                    textFormat: Text.PlainText
                    color: Theme.color.textPrimary
                    font.pointSize: Theme.metrics.scaled(13) * Theme.pointsPerPixel
                }
                MacSegmentedPicker {
                    objectName: "appearancePicker"
                    Layout.alignment: Qt.AlignRight
                    options: Theme.appearanceOptions
                    current: Theme.appearancePreference
                    accessibleName: "Appearance"
                    onPicked: (value) => Theme.chooseAppearance(value)
                }

                Text {
                    text: "Interface size"
                    textFormat: Text.PlainText
                    color: Theme.color.textPrimary
                    font.pointSize: Theme.metrics.scaled(13) * Theme.pointsPerPixel
                }
                MacSegmentedPicker {
                    objectName: "interfaceSizePicker"
                    Layout.alignment: Qt.AlignRight
                    options: Theme.interfaceSizeOptions
                    current: MacApp.interfaceSize
                    accessibleName: "Interface size"
                    onPicked: (value) => Theme.chooseInterfaceSize(value)
                }

                Text {
                    text: "Account"
                    textFormat: Text.PlainText
                    color: Theme.color.textPrimary
                    font.pointSize: Theme.metrics.scaled(13) * Theme.pointsPerPixel
                }
                MacPushButton {
                    Layout.alignment: Qt.AlignRight
                    text: "Sign Out"
                    enabled: settings.session.isSignedIn
                    onClicked: settings.session.signOut()
                }
            }
        }

        Item { Layout.fillHeight: true }
    }
}
