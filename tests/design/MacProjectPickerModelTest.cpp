// The project picker's list: grouped as every picker groups projects, narrowed by the search,
// and brought from one state to the next row by row. QAbstractItemModelTester checks each signal
// against the rows; no transition resets the list.
#include "design/MacProjectPickerModel.h"

#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Each call makes a fresh random id, so ids stay stable only by reusing one Workspace's projects.
Project project(const char *name, std::optional<QString> organization = QStringLiteral("Acme"), bool personal = false)
{
    Project row;
    row.id = QUuid::createUuid();
    row.name = QString::fromUtf8(name);
    // Every project gets the same colour token; no expectation here depends on it.
    row.color = QStringLiteral("bg-blue-500");
    row.organizationName = std::move(organization);
    row.isPersonal = personal;
    return row;
}

// Listed ids are stored upper-case and braceless, so the model must match membership without
// regard to case.
SidebarSection section(const char *id, const char *label, qint64 position, const QList<Project> &listed)
{
    SidebarSection row;
    row.id = QString::fromUtf8(id);
    row.organizationName = QStringLiteral("Acme");
    row.label = QString::fromUtf8(label);
    row.position = position;
    for (const Project &each : listed)
        row.projectIds.append(each.id.toString(QUuid::WithoutBraces).toUpper());
    return row;
}

// Alpha (in no section), Brief (Planning), Copy (Shipping), Diary (personal), Extern (Orbit).
struct Workspace {
    Project alpha = project("Alpha");
    Project brief = project("Brief");
    Project copy = project("Copy");
    Project diary = project("Diary", std::nullopt, true);
    Project external = project("Extern", QStringLiteral("Orbit"));

    // Planning comes before Shipping by position, 0 against 1.
    QList<SidebarSection> sections() const
    {
        return {section("s-plan", "Planning", 0, {brief}), section("s-ship", "Shipping", 1, {copy})};
    }
    // The fields are the project list, the viewer's organisation and the optional sections, in
    // that order; cases below reset the last two to test their absence.
    MacProjectPickerModel::Source source() const
    {
        return {{alpha, brief, copy, diary, external}, QStringLiteral("Acme"), sections()};
    }
};

// Reads one role from every row as text; bool roles come back as true or false through
// QVariant::toString.
QStringList column(const MacProjectPickerModel &model, int role)
{
    QStringList values;
    for (int row = 0; row < model.rowCount(); ++row)
        values.append(model.data(model.index(row), role).toString());
    return values;
}

QStringList labels(const MacProjectPickerModel &model)
{
    return column(model, MacProjectPickerModel::LabelRole);
}

} // namespace

TEST(MacProjectPickerModel, GroupsProjectsInPickerOrderWithTheirHeadings)
{
    const Workspace workspace;
    MacProjectPickerModel model;
    model.setSource(workspace.source());

    // Personal comes first and the external organisation last. Alpha, listed in no section, stands
    // under Planning, the first section, just as pickerGroupPathParent places an unlisted project.
    EXPECT_EQ(labels(model), (QStringList{"Diary", "Alpha", "Brief", "Copy", "Extern"}));
    EXPECT_EQ(column(model, MacProjectPickerModel::SectionRole),
              (QStringList{"Personal", "Planning", "Planning", "Shipping", "Orbit"}));
    // True only on the first row under each heading, so Brief, the second row under Planning, is
    // false.
    EXPECT_EQ(column(model, MacProjectPickerModel::IsFirstInSectionRole),
              (QStringList{"true", "true", "false", "true", "true"}));
    // Only the external project carries a badge.
    EXPECT_EQ(column(model, MacProjectPickerModel::BadgeRole), (QStringList{"", "", "", "", "EXT"}));
    // Row 1 is Alpha, and its key is the upper-case braceless id.
    EXPECT_EQ(model.data(model.index(1), MacProjectPickerModel::KeyRole).toString(),
              workspace.alpha.id.toString(QUuid::WithoutBraces).toUpper());
}

// Each case starts from the whole, unsearched workspace with Alpha selected, then changes one
// input; the rows end as a fresh model would show them, through row signals only.
TEST(MacProjectPickerModel, EachChangeMovesOnlyTheRowsItTouches)
{
    const Workspace w;
    struct Case {
        const char *what;
        std::function<void(MacProjectPickerModel &)> change;
        QStringList labels;
        int removed;  // rows removed
        int inserted; // rows inserted
    };
    // Searches trim the text and ignore case, and a group whose heading matches keeps all its
    // rows. So ship keeps Copy through Shipping, and R keeps Diary through Personal, Extern
    // through Orbit and Brief by its name. Cases that keep every label still end in the new order
    // without a single removal or insertion.
    const QList<Case> cases{
        {"a search matching a group's label keeps the whole group",
         [](auto &m) { m.setSearchText("ship"); },
         {"Copy"},
         4,
         0},
        {"a search keeps matching names and groups, ignoring case and spaces",
         [](auto &m) { m.setSearchText("  R "); },
         {"Diary", "Brief", "Extern"},
         2,
         0},
        {"a search matching nothing empties the list", [](auto &m) { m.setSearchText("zzz"); }, {}, 5, 0},
        {"a section listing another project moves it",
         [&w](auto &m) {
             MacProjectPickerModel::Source source = w.source();
             (*source.sections)[0].projectIds.append(w.copy.id.toString(QUuid::WithoutBraces));
             m.setSource(source);
         },
         {"Diary", "Alpha", "Brief", "Copy", "Extern"},
         0,
         0},
        {"without sections the own projects stand under Projects",
         [&w](auto &m) {
             MacProjectPickerModel::Source source = w.source();
             // Without sections, both listed own projects and Alpha stand under Projects; the rows
             // keep their order.
             source.sections.reset();
             m.setSource(source);
         },
         {"Diary", "Alpha", "Brief", "Copy", "Extern"},
         0,
         0},
        {"a project gone from the source leaves its row",
         [&w](auto &m) {
             MacProjectPickerModel::Source source = w.source();
             // Index 1 is Brief, so exactly one row goes.
             source.projects.removeAt(1);
             m.setSource(source);
         },
         {"Diary", "Alpha", "Copy", "Extern"},
         1,
         0},
        {"a new project joins its group",
         [&w](auto &m) {
             MacProjectPickerModel::Source source = w.source();
             // Budget is unlisted, so it joins Planning, landing between Alpha and Brief with a
             // single insertion.
             source.projects.append(project("Budget"));
             m.setSource(source);
         },
         {"Diary", "Alpha", "Budget", "Brief", "Copy", "Extern"},
         0,
         1},
        {"the viewer's organisation unknown makes every project local",
         [&w](auto &m) {
             MacProjectPickerModel::Source source = w.source();
             // With no viewer organisation, Extern counts as local and moves up between Alpha and
             // Brief without being removed and reinserted.
             source.viewerOrganizationName.reset();
             m.setSource(source);
         },
         {"Diary", "Alpha", "Extern", "Brief", "Copy"},
         0,
         0},
    };
    for (const Case &c : cases) {
        // A fresh model per case, so each change starts from the same rows and selection.
        MacProjectPickerModel model;
        model.setSource(w.source());
        model.setSelectedProjectId(w.alpha.id);
        // From here on the tester checks every signal and aborts the test at the first one
        // inconsistent with the rows.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
        // The spies start after setup, so only the change's own signals are counted.
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        // A persistent index on Alpha follows the row through moves; the checks below use it to
        // show that the row was kept, not replaced.
        QPersistentModelIndex alphaRow(model.index(1));

        c.change(model);

        EXPECT_EQ(labels(model), c.labels) << c.what;
        EXPECT_EQ(resets.count(), 0) << c.what;
        int removedRows = 0;
        for (const QList<QVariant> &signal : removed)
            removedRows += signal.at(2).toInt() - signal.at(1).toInt() + 1;
        EXPECT_EQ(removedRows, c.removed) << c.what;
        // Insertions are counted by signal, not by row.
        EXPECT_EQ(inserted.count(), c.inserted) << c.what;
        // A row that stays keeps its identity wherever it moved.
        if (c.labels.contains(QStringLiteral("Alpha"))) {
            EXPECT_EQ(alphaRow.data(MacProjectPickerModel::LabelRole).toString(), QStringLiteral("Alpha")) << c.what;
            EXPECT_TRUE(alphaRow.data(MacProjectPickerModel::IsSelectedRole).toBool()) << c.what;
        }
        // count() must agree with the rows left.
        EXPECT_EQ(model.count(), c.labels.size()) << c.what;
    }
}

TEST(MacProjectPickerModel, ASelectionRedrawsTheTwoRowsItConcerns)
{
    const Workspace w;
    MacProjectPickerModel model;
    model.setSource(w.source());
    model.setSelectedProjectId(w.alpha.id);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

    // Moving the selection from Alpha to Copy must redraw only those two rows.
    model.setSelectedProjectId(w.copy.id);

    QList<int> redrawn;
    for (const QList<QVariant> &signal : changed)
        redrawn.append(signal.at(0).toModelIndex().row());
    // Row 1 comes before row 3: the old selection is redrawn first.
    EXPECT_EQ(redrawn, (QList<int>{1, 3}));
    EXPECT_EQ(column(model, MacProjectPickerModel::IsSelectedRole),
              (QStringList{"false", "false", "false", "true", "false"}));

    // The same source again regroups nothing and announces nothing.
    changed.clear();
    model.setSource(w.source());
    model.setSelectedProjectId(w.copy.id);
    EXPECT_TRUE(changed.isEmpty());
}

TEST(MacProjectPickerModel, ClearingTheSearchBringsEveryRowBackInOrder)
{
    const Workspace w;
    MacProjectPickerModel model;
    model.setSource(w.source());
    // Co matches only Copy's name and no heading, so four rows are hidden.
    model.setSearchText(QStringLiteral("co"));
    ASSERT_EQ(labels(model), (QStringList{"Copy"}));
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy counts(&model, &MacProjectPickerModel::countChanged);

    model.setSearchText(QString());

    EXPECT_EQ(labels(model), (QStringList{"Diary", "Alpha", "Brief", "Copy", "Extern"}));
    EXPECT_EQ(column(model, MacProjectPickerModel::IsFirstInSectionRole),
              (QStringList{"true", "true", "false", "true", "true"}));
    EXPECT_EQ(resets.count(), 0);
    // Bringing the four rows back announces the new count once.
    EXPECT_EQ(counts.count(), 1);
}
