import QtQuick
import QtQuick.Layouts
import Zelvor

// The Notifications tab: the summary with mark-all-read, the desktop's push permission, and the
// category and e-mail switches. The editor holds the switches, their rules and the texts.
MacSettingsPage {
    id: view

    property MacNotificationSettingsEditor editor

    objectName: "notificationSettingsPage"
    title: "Notifications"
    subtitle: "Choose what Zelvor tells you about, and how it reaches you."

    function tintOf(token: string): color {
        return token === "success" ? Theme.color.success
            : token === "textSecondary" ? Theme.color.textSecondary : Theme.color.accent
    }

    Component.onCompleted: if (editor) editor.mount()
    Component.onDestruction: if (editor) editor.unmount()

    MacSettingsCard {
        padded: true

        RowLayout {
            width: parent.width
            spacing: Theme.metrics.scaled(12)

            MacSettingsGlyph {
                symbol: "bell.fill"
                tint: Theme.color.accent
                size: Theme.metrics.scaled(36)
            }
            Column {
                Layout.fillWidth: true
                spacing: Theme.metrics.scaled(2)
                Text {
                    objectName: "notifications.headline"
                    width: parent.width
                    text: view.editor ? view.editor.summaryHeadline : ""
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: Theme.color.textPrimary
                    font.pointSize: Theme.metrics.scaled(13) * Theme.pointsPerPixel
                    font.weight: Font.Medium
                }
                Text {
                    objectName: "notifications.total"
                    width: parent.width
                    text: view.editor ? view.editor.totalText : ""
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: Theme.color.textSecondary
                    font.pointSize: Theme.metrics.scaled(12) * Theme.pointsPerPixel
                }
            }
            MacPushButton {
                objectName: "notifications.markAllRead"
                visible: view.editor !== null && view.editor.showsMarkAllRead
                text: view.editor ? view.editor.markAllReadTitle : ""
                enabled: view.editor !== null && !view.editor.isMarkingAll
                onClicked: view.editor.markAllRead()
            }
        }
    }

    MacSettingsGroup {
        label: "Push notifications"
        detail: "Your desktop controls whether Zelvor can show push alerts on this computer."

        MacSettingsCard {
            MacSettingsRow {
                objectName: "notifications.push"
                symbol: view.editor ? view.editor.pushSymbol : ""
                title: view.editor ? view.editor.pushTitle : ""
                detail: view.editor ? view.editor.pushDetail : ""
                tint: view.tintOf(view.editor ? view.editor.pushTint : "")
                trailing: Row {
                    MacPushButton {
                        objectName: "notifications.pushButton"
                        visible: view.editor !== null && view.editor.pushShowsButton
                        text: view.editor ? view.editor.pushButtonTitle : ""
                        enabled: view.editor !== null && view.editor.pushButtonEnabled
                        onClicked: view.editor.pressPushButton()
                    }
                    MacSettingsPill {
                        objectName: "notifications.pushPill"
                        visible: view.editor !== null && view.editor.pushShowsPill
                        text: view.editor ? view.editor.pushPill : ""
                        tint: view.tintOf(view.editor ? view.editor.pushPillTint : "")
                    }
                }
            }
        }
    }

    MacSettingsGroup {
        label: "Notifications"
        detail: "Turning a category off stops its email and its push. Due date reminders stop completely. The rest still appear in your notifications list."

        MacSettingsCard {
            Repeater {
                // A fixed count, so the rows (and a switch under the pointer) stay while values change.
                model: view.editor ? view.editor.categoryRows.length : 0
                delegate: MacNotificationCategoryRow {
                    required property int index
                    modelData: view.editor.categoryRows[index]
                    isEmail: false
                    editor: view.editor
                }
            }
        }
    }

    MacSettingsGroup {
        label: "Email"
        detail: "Which of the categories above also arrive by email."

        Column {
            width: parent.width
            spacing: Theme.metrics.scaled(8)

            MacSettingsCard {
                objectName: "notifications.emailCard"
                opacity: view.editor ? view.editor.emailCardOpacity : 1

                Repeater {
                    // A fixed count, so the rows (and a switch under the pointer) stay while values change.
                    model: view.editor ? view.editor.emailRows.length : 0
                    delegate: MacNotificationCategoryRow {
                        required property int index
                        modelData: view.editor.emailRows[index]
                        isEmail: true
                        editor: view.editor
                    }
                }
            }
            MacSettingsStatusLine {
                objectName: "notifications.status"
                status: view.editor ? view.editor.status : null
            }
        }
    }
}
