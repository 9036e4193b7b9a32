#pragma once

#include "viewmodels/search/MacSearchListModel.h"
#include "viewmodels/search/MacSearchModel.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <memory>

class MacDataStore;
class MacShellSession;

// The search panel behind its view: its own search model for the signed-in user, the list of
// hits with the highlight, the message in place of the list and the line under it, and what
// Return, the arrows, hovering and a click do. Opening a hit asks the session to show its project
// (revealing a task there); the view then dismisses the panel. GUI thread.
class MacSearchPanel : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    Q_PROPERTY(MacSearchListModel *rows READ rows CONSTANT)
    Q_PROPERTY(QString emptyMessage READ emptyMessage NOTIFY textsChanged)
    Q_PROPERTY(bool hasEmptyMessage READ hasEmptyMessage NOTIFY textsChanged)
    Q_PROPERTY(QString statusLine READ statusLine NOTIFY textsChanged)
    Q_PROPERTY(bool hasStatusLine READ hasStatusLine NOTIFY textsChanged)
    Q_PROPERTY(int selectedRow READ selectedRow NOTIFY selectionChanged)

public:
    struct Parts {
        std::unique_ptr<MacSearchModel> model;
        // Its revisions run the store pass again while the panel is shown; none in tests.
        MacDataStore *store = nullptr;
        MacShellSession *session = nullptr;
    };

    explicit MacSearchPanel(Parts parts, QObject *parent = nullptr);
    ~MacSearchPanel() override;

    MacSearchModel &model() const { return *m_model; }
    QString query() const;
    void setQuery(const QString &query);
    MacSearchListModel *rows() const { return m_rows; }
    QString emptyMessage() const;
    bool hasEmptyMessage() const;
    QString statusLine() const;
    bool hasStatusLine() const;
    // The list row of the highlighted hit, or -1.
    int selectedRow() const;

    Q_INVOKABLE void moveSelection(int offset);
    Q_INVOKABLE void hover(const QString &resultId);
    // Return: opens the highlighted hit; false when nothing is highlighted.
    Q_INVOKABLE bool submitSelection();
    // Opens the hit; false when the panel lists no such hit.
    Q_INVOKABLE bool openResult(const QString &resultId);

signals:
    void queryChanged();
    void textsChanged();
    void selectionChanged();

private:
    void showResults();

    std::unique_ptr<MacSearchModel> m_model;
    QPointer<MacShellSession> m_session;
    MacSearchListModel *m_rows;
};
