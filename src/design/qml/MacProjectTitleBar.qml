import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelvor

// The band above one project's rows: the project's path, a count chip, the page's trailing
// content, a wash of the project's colour with a coloured bar at the leading edge. With
// `openable` the whole band is a button that emits opened(); without it, it is plain content
// read member by member.
Item {
    id: root

    property string projectName
    property var projectIcon
    property var projectColor
    property int count: 0
    property string itemNoun: "task"
    // The parent's label, or undefined for none; its kind is "section", "projects",
    // "externalOrganization" or "personal".
    property var parentLabel
    property string parentKind: "section"
    property bool openable: false
    // The page's own trailing content.
    property alias trailing: trailingHolder.data
    readonly property bool hasParent: parentLabel !== undefined && parentLabel !== null
    readonly property bool isHovering: openable && button.hovered
    readonly property color tint: Theme.color.projectTint(projectColor)

    signal opened()

    implicitWidth: content.implicitWidth + 2 * Theme.metrics.scaled(12)
    implicitHeight: content.implicitHeight + 2 * Theme.metrics.scaled(10)

    Rectangle {
        anchors.fill: parent
        color: Theme.color.faintFill
    }
    Rectangle {
        anchors.fill: parent
        color: Theme.color.withOpacity(root.tint, Theme.isDark ? 0.075 : 0.1)
    }
    Rectangle {
        objectName: "titleBar.hoverWash"
        anchors.fill: parent
        color: Theme.color.withOpacity(root.tint, Theme.isDark ? 0.0375 : 0.05)
        opacity: root.isHovering ? 1 : 0
        Behavior on opacity { MotionNumberAnimation {} }
    }

    MacPressableButton {
        id: button
        objectName: "titleBar.button"
        anchors.fill: parent
        enabled: root.openable
        visible: root.openable
        help: DesignText.projectTitleBarTooltip(root.projectName)
        Accessible.name: DesignText.projectTitleBarOpen(root.projectName, root.parentLabel, root.parentKind,
                                                        root.count, root.itemNoun)
        Accessible.description: ""
        onClicked: root.opened()
    }

    RowLayout {
        id: content
        objectName: "titleBar.content"
        anchors.fill: parent
        anchors.leftMargin: Theme.metrics.scaled(12)
        anchors.rightMargin: Theme.metrics.scaled(12)
        anchors.topMargin: Theme.metrics.scaled(10)
        anchors.bottomMargin: Theme.metrics.scaled(10)
        spacing: Theme.metrics.scaled(10)
        opacity: button.pressed ? 0.55 : 1
        Behavior on opacity { MotionNumberAnimation {} }

        MacProjectContextPill {
            objectName: "titleBar.contextPill"
            visible: root.hasParent
            title: root.hasParent ? root.parentLabel : ""
            // Gives way first when the band is narrow; the project's own pill keeps its size.
            Layout.fillWidth: true
            Layout.preferredWidth: implicitWidth
            Layout.maximumWidth: implicitWidth
            Accessible.role: Accessible.StaticText
            Accessible.name: root.hasParent ? DesignText.parentDescription(root.parentLabel, root.parentKind) : ""
            Accessible.ignored: root.openable || !root.hasParent
        }
        SymbolIcon {
            visible: root.hasParent
            name: "chevron.right"
            size: Theme.metrics.scaled(9)
            weight: Font.DemiBold
            color: Theme.color.withOpacity(Theme.color.textSecondary, 0.55)
        }
        MacProjectIdentityPill {
            objectName: "titleBar.identityPill"
            visible: root.hasParent
            projectName: root.projectName
            projectIcon: root.projectIcon
            projectColor: root.projectColor
            Layout.minimumWidth: implicitWidth
            Accessible.ignored: root.openable || !root.hasParent
        }

        Item {
            visible: !root.hasParent
            Layout.preferredWidth: Theme.metrics.scaled(16)
            Layout.preferredHeight: Theme.metrics.scaled(16)
            ProjectIconGlyph {
                objectName: "titleBar.icon"
                anchors.centerIn: parent
                icon: root.projectIcon
                size: Theme.metrics.scaled(14)
                fallbackSize: Theme.metrics.scaled(12)
                weight: Font.DemiBold
                tint: root.tint
            }
        }
        Text {
            id: titleLabel
            objectName: "titleBar.name"
            visible: !root.hasParent
            Layout.fillWidth: true
            Layout.preferredWidth: naturalWidth.advanceWidth + 1
            Layout.maximumWidth: naturalWidth.advanceWidth + 1
            TextMetrics { id: naturalWidth; font: titleLabel.font; text: titleLabel.text }
            text: root.projectName
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            color: Theme.color.textPrimary
            font.pointSize: Theme.metrics.scaled(11) * Theme.pointsPerPixel
            font.weight: Font.DemiBold
            font.capitalization: Font.AllUppercase
            font.letterSpacing: Theme.metrics.tracking(1.54)
            Accessible.role: Accessible.StaticText
            Accessible.name: DesignText.projectIdentity(root.projectName)
            Accessible.ignored: root.openable
        }

        MacBandCountChip {
            objectName: "titleBar.count"
            count: root.count
            fontSize: Theme.metrics.scaled(11)
            fontWeight: Font.DemiBold
            Accessible.role: Accessible.StaticText
            Accessible.name: DesignText.countPhrase(root.count, root.itemNoun)
            Accessible.ignored: root.openable
        }

        Item {
            Layout.fillWidth: true
            Layout.minimumWidth: Theme.metrics.scaled(8)
        }

        SymbolIcon {
            objectName: "titleBar.openChevron"
            visible: root.openable
            name: "chevron.right"
            size: Theme.metrics.scaled(9)
            weight: Font.DemiBold
            color: Theme.color.textSecondary
            opacity: root.isHovering ? 1 : 0
            Behavior on opacity { MotionNumberAnimation {} }
        }

        Item {
            id: trailingHolder
            implicitWidth: childrenRect.width
            implicitHeight: childrenRect.height
        }
    }

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 1
        color: Theme.color.faintBorder
    }
    Rectangle {
        objectName: "titleBar.leadingBar"
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: 3
        color: root.tint
    }
}
