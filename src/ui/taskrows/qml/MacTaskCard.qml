import QtQuick
import Zelvor

// The band every task list draws for a task: the page's header (usually the task's row), the
// detail beneath it while expanded, a thin accent bar on the leading edge, the separator below,
// and the selection or expansion border. Selection, expansion and the accent are the page's.
Item {
    id: root

    property color accent: Theme.color.accent
    property bool isSelected: false
    property bool isExpanded: false
    property string accentPresentation: "standard" // or "subduedAtRest"
    property real topGap: 0
    // Set by a page that expands its rows with the standard motion: the detail then fades in with
    // that motion, short and linear while the desktop reduces motion. Otherwise the detail fades
    // in with the card's quick motion, and shows at once while the desktop reduces motion.
    property bool standardMotion: false
    property Component header
    property Component detail

    readonly property alias cardStyle: cardState
    // The height's motion, for the tests of the row motion.
    readonly property NumberAnimation heightMotion: heightMotion
    readonly property color hoverWash: Theme.color.withOpacity(Theme.color.textPrimary, 0.05)

    implicitWidth: body.implicitWidth
    implicitHeight: topGap + band.height

    MacTaskCardState {
        id: cardState
        accentPresentation: root.accentPresentation
        isSelected: root.isSelected
        isExpanded: root.isExpanded
        // One pointer watch serves both presentations: the wash's. Only a subdued card follows it.
        isHovering: wash.isPointerOver
    }

    Item {
        id: band
        objectName: "taskCard.band"
        y: root.topGap
        width: root.width
        height: body.implicitHeight
        clip: true
        // With the standard motion the card grows and shrinks to its new height, so the rows
        // below slide instead of jumping.
        Behavior on height {
            enabled: root.standardMotion
            MotionNumberAnimation {
                id: heightMotion
                objectName: "taskCard.heightMotion"
                standard: true
            }
        }

        Rectangle {
            objectName: "taskCard.base"
            anchors.fill: parent
            color: Theme.isDark ? Theme.color.withOpacity(Theme.color.surface, 0.4) : Theme.color.surface
        }
        Rectangle {
            objectName: "taskCard.stateLayer"
            anchors.fill: parent
            color: cardState.stateLayer === "selected" ? Theme.color.withOpacity(Theme.color.accent, 0.08)
                 : cardState.stateLayer === "hoverWash" ? root.hoverWash : "transparent"
        }
        // Clear, and so undrawn, while the card is subdued.
        MacRowHoverWash {
            id: wash
            objectName: "taskCard.wash"
            anchors.fill: parent
            hoverColor: root.hoverWash
            isEnabled: cardState.washEnabled
        }

        Column {
            id: body
            width: parent.width

            Item {
                width: parent.width
                implicitHeight: headerLoader.implicitHeight
                height: implicitHeight
                Rectangle {
                    objectName: "taskCard.headerTint"
                    anchors.fill: parent
                    color: Theme.color.withOpacity(Theme.color.accent, cardState.headerTintOpacity)
                    Behavior on color { MotionColorAnimation {} }
                }
                Loader {
                    id: headerLoader
                    objectName: "taskCard.header"
                    width: parent.width
                    sourceComponent: root.header
                }
            }
            Loader {
                id: detailLoader
                objectName: "taskCard.detail"
                active: root.isExpanded && root.detail !== null
                visible: active
                width: parent.width
                sourceComponent: Rectangle {
                    objectName: "taskCard.detailSurface"
                    implicitHeight: detailContent.implicitHeight
                    color: Theme.isDark ? "transparent" : Theme.color.surface
                    // Each opening fades the detail in afresh.
                    opacity: 0
                    Component.onCompleted: opacity = 1
                    Behavior on opacity {
                        enabled: root.standardMotion || !MacMotion.reduceMotion
                        MotionNumberAnimation {
                            objectName: "taskCard.detailFade"
                            standard: root.standardMotion
                        }
                    }
                    Loader {
                        id: detailContent
                        width: parent.width
                        sourceComponent: root.detail
                    }
                }
            }
        }

        Rectangle {
            objectName: "taskCard.separator"
            visible: cardState.showsSeparator
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            color: Theme.color.withOpacity(Theme.color.border, 0.55)
        }
        Rectangle {
            objectName: "taskCard.border"
            visible: cardState.border !== "none"
            anchors.fill: parent
            color: "transparent"
            border.width: 1
            border.color: cardState.border === "selected" ? Theme.color.withOpacity(Theme.color.accent, 0.6)
                                                          : Theme.color.withOpacity(root.accent, 0.25)
        }
        Rectangle {
            objectName: "taskCard.accentBar"
            width: 3
            height: parent.height
            color: root.accent
            opacity: cardState.accentBarOpacity
        }
    }
}
