/*
 * Forwards personal project creation from My Home's sheet to the page's model, holding the model
 * weakly so that a destroyed model turns into a not-signed-in error instead of a call.
 */
#include "ui/home/MacHomeProjectCreator.h"

#include "viewmodels/home/MacHomeCreationError.h"
#include "viewmodels/home/MacHomeModel.h"

MacHomeProjectCreator::MacHomeProjectCreator(MacHomeModel &model, QObject *parent) : QObject(parent), m_model(&model)
{
}

QCoro::Task<Project> MacHomeProjectCreator::createPersonalProject(QString name, QString icon, QString color)
{
    if (!m_model)
        throw MacHomeCreationError(MacHomeCreationError::Kind::notSignedIn);
    co_return co_await m_model->createPersonalProject(std::move(name), std::move(icon), std::move(color));
}

#include "moc_MacHomeProjectCreator.cpp"
