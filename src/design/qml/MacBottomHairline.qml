import QtQuick
import Zelvor

// The rule that separates the rows of a list, drawn over the bottom point of the row it is
// placed in (as the row's last child): edge to edge under the row's padding, one point high at
// every interface size, and never adding height, so showing or hiding it moves nothing.
Rectangle {
    objectName: "bottomHairline"
    anchors.left: parent.left
    anchors.right: parent.right
    anchors.bottom: parent.bottom
    height: 1
    color: Theme.color.withOpacity(Theme.color.divider, 0.6)
}
