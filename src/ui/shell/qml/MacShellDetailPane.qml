import QtQuick
import QtQuick.Controls
import Zelvor

// The detail pane: the signed-out background, "Project unavailable" for a project the sidebar
// no longer holds, or the selected surface's page. Pages that this version does not have yet
// show their title and say so, so every sidebar entry leads somewhere.
Rectangle {
    id: pane

    required property MacShellController shell

    objectName: "detailPane"
    color: Theme.color.pageBackground

    MacSignedOutDetail {
        anchors.fill: parent
        visible: pane.shell.detailKind === "signedOut"
    }

    // Made only while it shows.
    Loader {
        anchors.fill: parent
        active: pane.shell.detailKind === "projectUnavailable"
        sourceComponent: MacMessageState {
            objectName: "projectUnavailable"
            symbol: "folder.badge.questionmark"
            title: "Project unavailable"
            message: "This project is no longer in your sidebar. It may have been archived, deleted, or shared with somebody else."
            actionTitle: "Refresh"
            hasAction: true
            onActionTriggered: pane.shell.refreshProjects()
        }
    }

    // Built anew for each list, user and interface size, so every page starts from its own state.
    // Loaded by its file's address, so the page's files load with the first page shown rather
    // than with the window.
    Loader {
        id: tasksPage
        objectName: "tasksPageLoader"
        anchors.fill: parent
        readonly property string identity: pane.shell.detailTaskList.length > 0
            ? pane.shell.detailTaskList + "#" + pane.shell.detailIdentity : ""
        function reload() {
            source = ""
            if (identity.length > 0)
                setSource("MacTasksView.qml", {
                    shell: pane.shell, session: MacApp.session, scrollMemory: MacApp.scrollMemory,
                    userId: pane.shell.userIdText, taskList: pane.shell.detailTaskList
                })
        }
        onIdentityChanged: reload()
        Component.onCompleted: reload()
    }
    Connections {
        target: tasksPage.item
        function onQuickAddRequested(projectId) { pane.shell.requestTaskQuickAdd(projectId) }
        function onProjectOpenRequested(projectId) { pane.shell.selectProject(projectId) }
    }

    // The Team Pipeline, built anew for each user and interface size like the task pages.
    readonly property bool showsPipeline: pane.shell.detailKind === "page" && pane.shell.selectionId === "pipeline"
    Loader {
        id: pipelinePage
        objectName: "pipelinePageLoader"
        anchors.fill: parent
        readonly property string identity: pane.showsPipeline ? pane.shell.detailIdentity : ""
        function reload() {
            source = ""
            if (identity.length > 0)
                setSource("MacPipelinePage.qml", {
                    shell: pane.shell, session: MacApp.session, userId: pane.shell.userIdText
                })
        }
        onIdentityChanged: reload()
        Component.onCompleted: reload()
    }

    // The pages of the feeds (notifications, status updates, activity), built anew for each
    // surface, user and interface size like the task pages.
    Loader {
        id: feedPage
        objectName: "feedPageLoader"
        anchors.fill: parent
        readonly property string surface: pane.shell.detailKind === "page" ? pane.shell.selectionId : ""
        readonly property string file: surface === "notifications" ? "MacNotificationsView.qml"
                                     : surface === "activity" ? "MacActivityView.qml"
                                     : surface === "statusUpdates" ? "MacStatusUpdatesView.qml" : ""
        readonly property string identity: file.length > 0 ? file + "#" + pane.shell.detailIdentity : ""
        function reload() {
            source = ""
            if (identity.length > 0)
                setSource(file, {
                    shell: pane.shell, session: MacApp.session, scrollMemory: MacApp.scrollMemory,
                    userId: pane.shell.userIdText
                })
        }
        onIdentityChanged: reload()
        Component.onCompleted: reload()
    }

    // A project's page, built anew for each project, user and interface size.
    Loader {
        id: projectPage
        objectName: "projectPageLoader"
        anchors.fill: parent
        readonly property string identity: pane.shell.detailProjectId.length > 0
            ? pane.shell.detailProjectId + "#" + pane.shell.detailIdentity : ""
        function reload() {
            source = ""
            if (identity.length > 0)
                setSource("MacProjectPageView.qml", {
                    shell: pane.shell, session: MacApp.session, scrollMemory: MacApp.scrollMemory,
                    userId: pane.shell.userIdText, projectId: pane.shell.detailProjectId
                })
        }
        onIdentityChanged: reload()
        Component.onCompleted: reload()
    }

    // The Team Calendar, built anew for each user and interface size.
    Loader {
        id: calendarPage
        objectName: "calendarPageLoader"
        anchors.fill: parent
        readonly property bool shows: pane.shell.detailKind === "page" && pane.shell.selectionId === "teamCalendar"
        readonly property string identity: shows ? pane.shell.detailIdentity : ""
        function reload() {
            source = ""
            if (identity.length > 0)
                setSource("MacTeamCalendarPage.qml", { shell: pane.shell, userId: pane.shell.userIdText })
        }
        onIdentityChanged: reload()
        Component.onCompleted: reload()
    }

    // The Check-ins page, built anew for each user and interface size.
    Loader {
        id: checkInsPage
        objectName: "checkInsPageLoader"
        anchors.fill: parent
        readonly property bool shows: pane.shell.detailKind === "page" && pane.shell.selectionId === "checkIns"
        readonly property string identity: shows ? pane.shell.detailIdentity : ""
        function reload() {
            source = ""
            if (identity.length > 0)
                setSource("MacCheckInsView.qml", { shell: pane.shell, userId: pane.shell.userIdText })
        }
        onIdentityChanged: reload()
        Component.onCompleted: reload()
    }

    // The Trackers page, built anew for each user and interface size.
    Loader {
        id: trackersPage
        objectName: "trackersPageLoader"
        anchors.fill: parent
        readonly property bool shows: pane.shell.detailKind === "page" && pane.shell.selectionId === "trackers"
        readonly property string identity: shows ? pane.shell.detailIdentity : ""
        function reload() {
            source = ""
            if (identity.length > 0)
                setSource("MacTrackersView.qml", {
                    shell: pane.shell, session: MacApp.session, scrollMemory: MacApp.scrollMemory,
                    userId: pane.shell.userIdText
                })
        }
        onIdentityChanged: reload()
        Component.onCompleted: reload()
    }

    Connections {
        target: projectPage.item
        function onQuickAddRequested(projectId) { pane.shell.requestTaskQuickAdd(projectId) }
    }

    // My Home, built anew for each user and interface size.
    Loader {
        id: homePage
        objectName: "homePageLoader"
        anchors.fill: parent
        readonly property bool shows: pane.shell.detailKind === "page" && pane.shell.selectionId === "myHome"
        readonly property string identity: shows ? pane.shell.detailIdentity : ""
        function reload() {
            source = ""
            if (identity.length > 0)
                setSource("MacHomeView.qml", {
                    shell: pane.shell, session: MacApp.session, scrollMemory: MacApp.scrollMemory,
                    userId: pane.shell.userIdText
                })
        }
        onIdentityChanged: reload()
        Component.onCompleted: reload()
    }

    MacSurfacePlaceholder {
        objectName: "surfacePage"
        anchors.fill: parent
        visible: pane.shell.detailKind === "page" && pane.shell.detailTaskList.length === 0 && !pane.showsPipeline
                 && feedPage.file.length === 0 && !calendarPage.shows && !checkInsPage.shows && !homePage.shows
                 && !trackersPage.shows && pane.shell.detailProjectId.length === 0
        title: pane.shell.detailTitle
        symbol: pane.shell.detailSymbol
    }
}
