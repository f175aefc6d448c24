/*
 * Keeps one ApplicationServices object in a file-level pointer. The constructor registers itself
 * and refuses a second one, the destructor clears the pointer, and applicationServices() creates
 * the object on first use from DataModuleMain.
 */
#include "services/ApplicationServices.h"

#include "services/BusinessDay.h"

#include <QCoreApplication>
#include <stdexcept>

namespace services {
namespace {
ApplicationServices* instance = nullptr;
}

ApplicationServices::ApplicationServices(DataModule& dataModule, QObject* owner)
    : QObject(owner), m_dataModule(dataModule) {
    if (instance)
        throw std::logic_error("TdcApplicationServices class already initialized.");
    instance = this;
}

ApplicationServices::~ApplicationServices() {
    instance = nullptr;
}

QDate ApplicationServices::GetCurrentBusinessDay() {
    return services::GetCurrentBusinessDay(m_dataModule.GetDataConnection(), m_dataModule.Clock());
}

ApplicationServices& applicationServices() {
    if (!instance) {
        if (!DataModuleMain)
            throw std::logic_error("The application services need the data module first.");
        // Parented to the application object; the constructor stores it in instance.
        new ApplicationServices(*DataModuleMain, QCoreApplication::instance());
    }
    return *instance;
}

} // namespace services
