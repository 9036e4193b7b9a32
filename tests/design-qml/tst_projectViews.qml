import QtQuick
import QtTest
import Zelvor

TestCase {
    name: "ProjectViews"
    width: 700
    height: 400
    visible: true
    when: windowShown

    function init() { failOnWarning(/.*/) }
    function cleanup() {
        Theme.appearancePreference = "system"
        Theme.interfaceScale = 1.15
    }
    function part(item, name) { return findChild(item, name) }

    Component {
        id: titleBar
        MacProjectTitleBar {
            width: 600
            projectName: "Apollo"
            projectIcon: "rocket"
            projectColor: "#22C55E"
            count: 3
            property int opens: 0
            onOpened: opens += 1
        }
    }
    Component {
        id: sectionHeading
        MacProjectSectionHeading { width: 400; title: "Design"; count: 1; itemNoun: "task" }
    }
    Component {
        id: identityPill
        MacProjectIdentityPill { projectName: "apollo" }
    }
    Component {
        id: contextPill
        MacProjectContextPill { title: "Design" }
    }
    Component {
        id: route
        PipelineRouteIcon { width: 48; height: 24; color: "black" }
    }

    function test_titleBarSpeaksItsPathWhenItOpens() {
        const bar = createTemporaryObject(titleBar, this, {openable: true, parentLabel: "Design", parentKind: "section"})
        verify(part(bar, "titleBar.contextPill").visible)
        verify(!part(bar, "titleBar.name").visible)
        const open = part(bar, "titleBar.button")
        compare(open.Accessible.name, "Open Section Design, Project Apollo, 3 tasks")
        bar.parentLabel = undefined
        bar.count = 1
        compare(open.Accessible.name, "Open Project Apollo, 1 task")
        bar.parentLabel = "Orbit"
        bar.parentKind = "externalOrganization"
        compare(open.Accessible.name, "Open External organization Orbit, Project Apollo, 1 task")
        compare(part(bar, "titleBar.contextPill").Accessible.name, "External organization Orbit")
    }

    function test_titleBarOpensOncePerClickAndShowsItsChevronOnHover() {
        const bar = createTemporaryObject(titleBar, this, {openable: true})
        const chevron = part(bar, "titleBar.openChevron")
        compare(chevron.opacity, 0)
        mouseMove(bar, bar.width / 2, bar.height / 2)
        tryCompare(chevron, "opacity", 1)
        tryCompare(part(bar, "titleBar.hoverWash"), "opacity", 1)
        mouseClick(bar)
        compare(bar.opens, 1)
        compare(part(bar, "titleBar.leadingBar").width, 3)
    }

    function test_titleBarWithoutOpenIsInert() {
        const bar = createTemporaryObject(titleBar, this)
        verify(!part(bar, "titleBar.openChevron").visible)
        mouseMove(bar, bar.width / 2, bar.height / 2)
        wait(50)
        compare(part(bar, "titleBar.hoverWash").opacity, 0)
        mouseClick(bar)
        compare(bar.opens, 0)
        compare(part(bar, "titleBar.name").Accessible.name, "Project Apollo")
        compare(part(bar, "titleBar.count").Accessible.name, "3 tasks")
    }

    function test_titleBarMetricsAtExtraLarge() {
        Theme.interfaceScale = 1.45
        const bar = createTemporaryObject(titleBar, this)
        const content = part(bar, "titleBar.content")
        compare(content.spacing, 14.5)
        compare(content.anchors.leftMargin, 17.5)
        compare(content.anchors.topMargin, 14.5)
        compare(part(bar, "titleBar.leadingBar").width, 3)
    }

    function test_titleBarWashFollowsTheAppearance() {
        Theme.appearancePreference = "light"
        const bar = createTemporaryObject(titleBar, this)
        verify(Qt.colorEqual(bar.tint, "#22c55e"))
        Theme.appearancePreference = "dark"
        verify(!Qt.colorEqual(bar.tint, "#22c55e"))
        verify(Qt.colorEqual(bar.tint, Theme.color.projectTint("#22C55E")))
    }

    function test_sectionHeadingSymbolsAndLabel() {
        const h = createTemporaryObject(sectionHeading, this)
        compare(h.Accessible.name, "Design, 1 task")
        compare(part(h, "projectSectionHeading.symbol").text, Symbols.glyph("folder"))
        h.isExternal = true
        h.count = 3
        compare(part(h, "projectSectionHeading.symbol").text, Symbols.glyph("building.2"))
        compare(h.Accessible.name, "Design, 3 tasks")
        compare(part(h, "projectSectionHeading.box").width, 27.5)
        compare(part(h, "projectSectionHeading.box").radius, 9)
        compare(part(h, "projectSectionHeading.box").border.width, 1)
    }

    function test_identityPillFallsBackToTheFolderInTheTint() {
        const pill = createTemporaryObject(identityPill, this)
        compare(pill.Accessible.name, "Project apollo")
        compare(part(pill, "identityPill.caption").font.capitalization, Font.AllUppercase)
        const icon = part(pill, "identityPill.icon")
        compare(icon.kind, "none")
        compare(findChild(icon, "projectIcon.symbol").text, Symbols.glyph("folder.fill"))
        verify(Qt.colorEqual(findChild(icon, "projectIcon.symbol").color, Theme.color.accent))
        pill.projectIcon = "🚀"
        compare(icon.kind, "emoji")
        verify(findChild(icon, "projectIcon.emoji").visible)
        pill.projectIcon = "ROCKET"
        compare(findChild(icon, "projectIcon.symbol").text, Symbols.glyph("paperplane.fill"))
    }

    function test_contextPillHugsShortTitlesAndCutsLongOnes() {
        Theme.interfaceScale = 1.45
        const pill = createTemporaryObject(contextPill, this)
        fuzzyCompare(part(pill, "contextPill.caption").font.letterSpacing, 0.72 * 1.45, 0.02)
        const shortWidth = pill.width
        verify(shortWidth < 232)
        pill.title = "A section name that is much too long to fit within the pill's maximum width"
        compare(pill.width, 232 + 2 * 11.5)
        verify(part(pill, "contextPill.caption").truncated)
    }

    function test_routeIconKeepsItsProportionsCentred() {
        const icon = createTemporaryObject(route, this)
        waitForRendering(icon)
        const image = grabImage(icon)
        const blank = image.pixel(4, 12)
        verify(Qt.colorEqual(image.pixel(44, 12), blank), "nothing is drawn beside the centred square")
        // On the 24-unit square 12 pixels in: the lower end's circle round (6, 19) and the upper
        // end's round (18, 5), both of radius 3, drawn as rings.
        verify(!Qt.colorEqual(image.pixel(12 + 9, 19), blank))
        verify(!Qt.colorEqual(image.pixel(12 + 21, 5), blank))
        verify(Qt.colorEqual(image.pixel(12 + 6, 19), blank), "the ends are rings")
        verify(Qt.colorEqual(image.pixel(12 + 18, 5), blank), "the ends are rings")
    }
}
