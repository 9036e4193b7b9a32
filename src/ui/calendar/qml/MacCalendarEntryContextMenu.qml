import QtQuick
import QtQuick.Controls
import Zelvor

// The context menu of an event's occurrence on the grids: "Open Event", the project submenu and
// "Delete Event" (a task's menu holds "Open Task" alone). The page prepares its model for the
// occurrence under the pointer before it opens.
Menu {
    id: root

    property MacCalendarEntryMenu model

    objectName: "calendarEntryMenu"
    delegate: MacPlainMenuItem {}
    palette.window: Theme.color.popoverBackground
    palette.base: Theme.color.popoverBackground
    palette.windowText: Theme.color.textPrimary
    palette.text: Theme.color.textPrimary
    palette.light: Theme.color.hoverFill
    palette.midlight: Theme.color.hoverFill
    palette.mid: Theme.color.border
    palette.dark: Theme.color.textSecondary

    MacPlainMenuItem {
        objectName: "calendarEntryMenu.open"
        text: "Open Event"
        onTriggered: root.model.open()
    }
    MacCalendarProjectMenu {
        id: projects
        objectName: "calendarEntryMenu.project"
        title: root.model ? root.model.submenuTitle : ""
        rows: root.model ? root.model.projectItems : []
        onProjectChosen: (projectId) => root.model.chooseProject(projectId)
        onNoProjectChosen: root.model.chooseNoProject()
    }
    MacDividerMenuSeparator {}
    MacPlainMenuItem {
        objectName: "calendarEntryMenu.delete"
        text: "Delete Event"
        destructive: true
        onTriggered: root.model.deleteEvent()
    }
}
