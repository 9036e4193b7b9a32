import QtQuick
import Zelvor

// The detail pane while nobody is signed in: the window background and nothing else.
Rectangle {
    objectName: "signedOutDetail"
    color: Theme.color.pageBackground
}
