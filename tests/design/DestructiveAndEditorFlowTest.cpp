/*
 * Drives two small state machines through their signals. DestructiveConfirmation must be requested
 * before confirm emits confirmed, and it emits at most once per request. Dismiss drops a request,
 * and requests are refused while busy. InlineTitleEditorModel ends each edit with exactly one
 * committed or cancelled signal, whatever mix of save, cancel and focus loss comes in. Focus lost
 * to another window, a popup or the menu bar ends nothing.
 */
#include "design/DestructiveConfirmation.h"
#include "design/InlineTitleEditorModel.h"

#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

namespace {

TEST(DestructiveConfirmation, OnlyAConfirmationRunsTheActionAndOnlyOnce)
{
    DestructiveConfirmation flow;
    QSignalSpy confirmed(&flow, &DestructiveConfirmation::confirmed);
    // A confirm with no pending request must emit nothing.
    flow.confirm();
    EXPECT_EQ(confirmed.count(), 0) << "nothing to confirm before a click";
    flow.request();
    EXPECT_TRUE(flow.isConfirming());
    EXPECT_EQ(confirmed.count(), 0);
    flow.confirm();
    // The second confirm finds the request already consumed, so the count stays at one.
    flow.confirm();
    EXPECT_EQ(confirmed.count(), 1);
    EXPECT_FALSE(flow.isConfirming());

    flow.request();
    flow.dismiss();
    flow.confirm();
    EXPECT_EQ(confirmed.count(), 1) << "a dismissed alert runs nothing";

    // Busy is set before the request, so the request itself is refused and no confirmation opens.
    flow.setBusy(true);
    flow.request();
    EXPECT_FALSE(flow.isConfirming()) << "clicks are refused while busy";
}

// Each step maps to one editor call in the switch below; the focus-loss steps differ only in the
// Qt::FocusReason they pass.
enum class Step { save, cancel, focusLostToClick, focusLostToWindow, focusLostToPopup, focusLostToMenuBar };

struct EditorCase {
    const char *name;
    QString draft;
    std::vector<Step> steps;
    // Texts expected from committed, in order; an empty list means nothing was committed.
    QStringList commits;
    int cancels;
};

TEST(InlineTitleEditorModel, ReportsExactlyOnceWhateverHappens)
{
    // The blur-saves case shows that the commit carries the cleaned draft, and the empty-cancels
    // case shows that a blank draft turns save into a cancel.
    const EditorCase cases[] = {
        {"return then blur", QStringLiteral("Launch"), {Step::save, Step::focusLostToClick}, {"Launch"}, 0},
        {"return twice", QStringLiteral("Launch"), {Step::save, Step::save}, {"Launch"}, 0},
        {"escape then blur", QStringLiteral("Launch"), {Step::cancel, Step::focusLostToClick}, {}, 1},
        {"blur saves", QStringLiteral(" a\nb "), {Step::focusLostToClick}, {"a b"}, 0},
        {"empty cancels", QStringLiteral(" \n "), {Step::save}, {}, 1},
        {"window deactivation is no blur", QStringLiteral("Launch"), {Step::focusLostToWindow}, {}, 0},
        {"a popup is no blur", QStringLiteral("Launch"), {Step::focusLostToPopup, Step::focusLostToMenuBar}, {}, 0},
        {"back from a popup, return saves",
         QStringLiteral("Launch"),
         {Step::focusLostToPopup, Step::save},
         {"Launch"},
         0},
    };
    for (const EditorCase &c : cases) {
        // A new editor per case, since after its first commit or cancel an editor reports nothing
        // more and would swallow the next case's signals.
        InlineTitleEditorModel editor;
        editor.setTitle(QStringLiteral("Original"));
        // setTitle also seeds the draft, which setDraft then overwrites.
        ASSERT_EQ(editor.draft(), QStringLiteral("Original"));
        editor.setDraft(c.draft);
        QStringList commits;
        int cancels = 0;
        // Connected after setTitle and setDraft, so only the signals caused by the steps are
        // counted.
        QObject::connect(&editor, &InlineTitleEditorModel::committed,
                         [&](const QString &text) { commits.append(text); });
        QObject::connect(&editor, &InlineTitleEditorModel::cancelled, [&] { ++cancels; });
        for (Step step : c.steps) {
            switch (step) {
            case Step::save:
                editor.save();
                break;
            case Step::cancel:
                editor.cancel();
                break;
            case Step::focusLostToClick:
                editor.focusLost(Qt::MouseFocusReason);
                break;
            case Step::focusLostToWindow:
                editor.focusLost(Qt::ActiveWindowFocusReason);
                break;
            case Step::focusLostToPopup:
                editor.focusLost(Qt::PopupFocusReason);
                break;
            case Step::focusLostToMenuBar:
                editor.focusLost(Qt::MenuBarFocusReason);
                break;
            }
        }
        EXPECT_EQ(commits, c.commits) << c.name;
        EXPECT_EQ(cancels, c.cancels) << c.name;
    }
}

TEST(InlineTitleEditorModel, AnUnchangedDraftIsSavedAsTheTitle)
{
    InlineTitleEditorModel editor;
    editor.setTitle(QStringLiteral("Launch"));
    QSignalSpy committed(&editor, &InlineTitleEditorModel::committed);
    // Tab focus loss counts as a blur, and an untouched draft commits the title itself.
    editor.focusLost(Qt::TabFocusReason);
    ASSERT_EQ(committed.count(), 1);
    EXPECT_EQ(committed[0][0].toString(), QStringLiteral("Launch"));
}

} // namespace
