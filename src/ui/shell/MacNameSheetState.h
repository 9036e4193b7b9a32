#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

// One name sheet as the view binds it: its texts, the draft as typed (never trimmed here), and
// whether it is shown. Confirming is possible only with a name that is not blank after trimming;
// the owner closes the sheet and commits.
class MacNameSheetState : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isPresented READ isPresented NOTIFY presentationChanged)
    Q_PROPERTY(QString title READ title NOTIFY presentationChanged)
    Q_PROPERTY(QString note READ note NOTIFY presentationChanged)
    Q_PROPERTY(QString placeholder READ placeholder NOTIFY presentationChanged)
    Q_PROPERTY(QString confirmTitle READ confirmTitle NOTIFY presentationChanged)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(bool canConfirm READ canConfirm NOTIFY nameChanged)

public:
    struct Texts {
        QString title;
        QString note;
        QString placeholder;
        QString confirmTitle;
    };

    using QObject::QObject;

    static bool canConfirm(const QString &name) { return !name.trimmed().isEmpty(); }

    bool isPresented() const { return m_isPresented; }
    QString title() const { return m_texts.title; }
    QString note() const { return m_texts.note; }
    QString placeholder() const { return m_texts.placeholder; }
    QString confirmTitle() const { return m_texts.confirmTitle; }
    QString name() const { return m_name; }
    void setName(const QString &name);
    bool canConfirm() const { return canConfirm(m_name); }

    // A fresh draft first, then the sheet.
    void present(Texts texts, const QString &draft);
    void dismiss();

    // Return in the field and the confirm button: nothing for a blank name.
    Q_INVOKABLE void confirm();
    Q_INVOKABLE void cancel();

signals:
    void presentationChanged();
    void nameChanged();
    void confirmed();
    void cancelled();

private:
    Texts m_texts;
    QString m_name;
    bool m_isPresented = false;
};
