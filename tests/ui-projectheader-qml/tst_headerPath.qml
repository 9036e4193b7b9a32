import QtQuick
import QtTest
import Zelvor
import ProjectHeaderTest

// The header's path row: the parent pill and its chevron only where the project has a parent, the
// project's own pill always.
TestCase {
    name: "HeaderPath"
    width: 640
    height: 80
    visible: true
    when: windowShown

    function init() { failOnWarning(/.*/) }

    Component {
        id: rowComponent
        MacProjectHeaderPathRow { width: 640 }
    }

    function part(row, name) {
        const found = findChild(row, name)
        verify(found !== null, "no " + name)
        return found
    }

    function test_parentPill_data() {
        return [
            { tag: "in a section", place: "section", parent: "Design", description: "Section Design" },
            { tag: "in no section", place: "projects", parent: "Projects", description: "Projects" },
            { tag: "another organisation's", place: "external", parent: "Orbit Labs",
              description: "External organization Orbit Labs" },
            { tag: "personal", place: "personal", parent: "", description: "" },
        ]
    }
    function test_parentPill(data) {
        const row = createTemporaryObject(rowComponent, this, { path: Paths.path(data.place) })
        verify(row !== null)
        const pill = part(row, "projectPage.parentPill")
        const chevron = part(row, "projectPage.pathChevron")
        const identity = part(row, "projectPage.identityPill")
        const hasParent = data.parent.length > 0
        compare(pill.visible, hasParent)
        compare(chevron.visible, hasParent)
        compare(pill.title, data.parent)
        compare(pill.Accessible.name, data.description)
        verify(identity.visible, "the project's own pill shows in every case")
        if (hasParent) {
            verify(pill.x + pill.width <= chevron.x, "the parent comes first")
            verify(chevron.x + chevron.width <= identity.x, "the chevron sits between the pills")
        } else {
            compare(identity.x, 0, "without a parent the row begins with the project")
        }
    }
}
