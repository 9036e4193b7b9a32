import QtQuick
import QtQuick.Layouts
import Zelvor

// The frame the links, notes and comments cards share: the prominent band with the card's accent,
// symbol, title, count and add button, then, when the card has something to show, its rows on a
// faint wash with the accent's bar along the leading edge. The rows are the card's children.
ColumnLayout {
    id: card

    // One of Theme.sectionAccent's accents.
    property themeSectionAccent accent: Theme.sectionAccent.neutral
    property string symbol
    property string title
    property int count: 0
    property bool showsContent: true
    // False while the card's write is out: the rows take no input; the band stays live.
    property bool contentEnabled: true
    // The band's trailing content: the card's add button, as its rules show it.
    property alias trailing: band.trailing
    default property alias content: block.data

    spacing: 0

    MacSectionBand {
        id: band
        Layout.fillWidth: true
        accent: card.accent
        symbol: card.symbol
        title: card.title
        count: card.count
        prominent: true
    }
    Item {
        objectName: "hubCard.content"
        Layout.fillWidth: true
        implicitHeight: block.implicitHeight + 2 * Theme.metrics.scaled(6)
        visible: card.showsContent
        enabled: card.contentEnabled

        Rectangle {
            anchors.fill: parent
            color: Theme.color.withOpacity(Theme.color.subtleFill, 0.25)
        }
        Rectangle {
            objectName: "hubCard.leadingBar"
            width: 3
            height: parent.height
            color: card.accent.icon
            Accessible.ignored: true
        }
        ColumnLayout {
            id: block
            x: Theme.metrics.scaled(20)
            y: Theme.metrics.scaled(6)
            width: parent.width - 2 * Theme.metrics.scaled(20)
            spacing: 0
        }
    }
}
