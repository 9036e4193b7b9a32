import QtQuick
import Zelvor

// The context around a project (a section, an external organisation, "Personal") as a
// small-capitals capsule. Callers that want it spoken give it their own Accessible.name.
MacPillCapsule {
    id: root

    property string title

    maximumWidth: Theme.metrics.scaled(160)
    contentWidth: caption.naturalWidth
    contentHeight: caption.implicitHeight
    tooltip: title

    MacPillCaption {
        id: caption
        objectName: "contextPill.caption"
        width: root.availableWidth
        text: root.title
    }
}
