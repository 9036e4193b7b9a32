#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

class ProjectDetailViewModel;

// The links card's composer: open or closed, and its title and address drafts. Submitting hands a
// link with a non-blank address to the view model (the title absent when blank) and closes the
// composer whatever was typed; closing it any way clears both drafts. GUI thread.
class MacProjectLinkComposer final : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isAdding READ isAdding NOTIFY changed)
    Q_PROPERTY(QString urlDraft READ urlDraft WRITE setUrlDraft NOTIFY changed)
    Q_PROPERTY(QString titleDraft READ titleDraft WRITE setTitleDraft NOTIFY changed)

public:
    explicit MacProjectLinkComposer(ProjectDetailViewModel &model, QObject *parent = nullptr);

    bool isAdding() const { return m_isAdding; }
    const QString &urlDraft() const { return m_urlDraft; }
    void setUrlDraft(const QString &draft);
    const QString &titleDraft() const { return m_titleDraft; }
    void setTitleDraft(const QString &draft);

    Q_INVOKABLE void startAdding();
    // Return in the address field.
    Q_INVOKABLE void submit();
    // Escape.
    Q_INVOKABLE void close();

signals:
    void changed();

private:
    ProjectDetailViewModel &m_model;
    bool m_isAdding = false;
    QString m_urlDraft;
    QString m_titleDraft;
};
