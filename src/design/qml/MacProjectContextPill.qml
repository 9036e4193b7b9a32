import QtQuick
import Zelvor

// The context around a project (a section, an external organisation, "Personal") as a
// small-capitals capsule. Callers that want it spoken give it their own Accessible.name.
MacPillCapsule {
    id: root

    property string title

    maximumWidth: scaled(160)
    tooltip: title

    MacPillCaption {
        objectName: "contextPill.caption"
        width: Math.min(implicitWidth, root.maximumWidth)
        text: root.title
    }
}
