#pragma once

#include "ui/projectsheets/MacPersonalProjectCreator.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>

class MacHomeModel;

// My Home's personal project sheet creates through the page's model, so the model's guard against
// a second creation and its error texts hold there too.
class MacHomeProjectCreator final : public QObject, public MacPersonalProjectCreator {
    Q_OBJECT

public:
    explicit MacHomeProjectCreator(MacHomeModel &model, QObject *parent = nullptr);

    QCoro::Task<Project> createPersonalProject(QString name, QString icon, QString color) override;

private:
    QPointer<MacHomeModel> m_model;
};
