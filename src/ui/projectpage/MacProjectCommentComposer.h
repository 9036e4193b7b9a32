#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

class ProjectDetailViewModel;

// The comments card's composer: open or closed, and its draft. Posting hands the trimmed draft to
// the view model when it is not blank and closes the composer at once, whatever the write's
// outcome; cancelling closes it with nothing posted. GUI thread.
class MacProjectCommentComposer final : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isAdding READ isAdding NOTIFY changed)
    Q_PROPERTY(QString draft READ draft WRITE setDraft NOTIFY changed)
    Q_PROPERTY(bool canPost READ canPost NOTIFY changed)

public:
    explicit MacProjectCommentComposer(ProjectDetailViewModel &model, QObject *parent = nullptr);

    bool isAdding() const { return m_isAdding; }
    const QString &draft() const { return m_draft; }
    void setDraft(const QString &draft);
    bool canPost() const { return !m_draft.trimmed().isEmpty(); }

    Q_INVOKABLE void startAdding();
    // "Post" and Ctrl+Return.
    Q_INVOKABLE void post();
    // "Cancel" and Escape.
    Q_INVOKABLE void cancel();

signals:
    void changed();

private:
    ProjectDetailViewModel &m_model;
    bool m_isAdding = false;
    QString m_draft;
};
