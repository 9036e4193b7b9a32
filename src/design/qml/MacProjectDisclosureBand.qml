import QtQuick
import Zelvor

// A prominent section band that is one button asking the caller to toggle the section
// (toggled()); the caller keeps the expansion. The trailing controls lie above the button, so
// their clicks never toggle.
Item {
    id: root

    property themeSectionAccent accent: Theme.sectionAccent.neutral
    property string symbol
    property string title
    property int count: 0
    property string countNoun: "task"
    property bool isExpanded: true
    property string help
    property alias trailing: trailingHolder.data

    signal toggled()

    implicitWidth: band.implicitWidth
    implicitHeight: band.implicitHeight

    MacPressableButton {
        id: button
        objectName: "disclosureBand.button"
        anchors.fill: parent
        help: root.help
        Accessible.name: root.title
        Accessible.description: DesignText.valueAndHint(DesignText.disclosureValue(root.isExpanded, root.count,
                                                                                   root.countNoun),
                                                        DesignText.disclosureHint(root.isExpanded))
        onClicked: root.toggled()

        contentItem: MacSectionBand {
            id: band
            accent: root.accent
            symbol: root.symbol
            title: root.title
            count: root.count
            prominent: true
            isExpanded: root.isExpanded
            Accessible.ignored: true
        }
    }

    Item {
        id: trailingHolder
        anchors.right: parent.right
        anchors.rightMargin: Theme.metrics.scaled(20)
        anchors.verticalCenter: parent.verticalCenter
        width: childrenRect.width
        height: childrenRect.height
    }
}
