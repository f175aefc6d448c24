/*
 * Keeps the single application-services object in a file-local pointer: the constructor sets it,
 * the destructor clears it, and ApplicationServices() makes one on first use.
 */
#include "app/dcApplicationService.h"

#include "app/BusinessDay.h"

#include <QCoreApplication>
#include <stdexcept>

namespace app {
namespace {
TdcApplicationServices* instance = nullptr;
}

TdcApplicationServices::TdcApplicationServices(TDataModuleMain& dataModule, QObject* owner)
    : QObject(owner), m_dataModule(dataModule) {
    // A second object throws while one lives, so the pointer never switches to another object.
    if (instance)
        throw std::logic_error("TdcApplicationServices class already initialized.");
    instance = this;
}

TdcApplicationServices::~TdcApplicationServices() {
    instance = nullptr;
}

QDate TdcApplicationServices::GetCurrentBusinessDay() {
    return app::GetCurrentBusinessDay(m_dataModule.GetDataConnection(), m_dataModule.Clock());
}

TdcApplicationServices& ApplicationServices() {
    if (!instance) {
        if (!DataModuleMain)
            throw std::logic_error("The application services need the data module first.");
        // The constructor registers the new object, which is parented to the application object,
        // so no pointer is kept here.
        new TdcApplicationServices(*DataModuleMain, QCoreApplication::instance());
    }
    return *instance;
}

} // namespace app
