#pragma once

#include "services/DataModule.h"

#include <QDate>
#include <QObject>

namespace services {

// The application-services object: the current business day of the running program. The program has exactly
// one, reached through applicationServices().
class ApplicationServices : public QObject {
public:
    // Refused with "TdcApplicationServices class already initialized." while another one exists.
    explicit ApplicationServices(DataModule& dataModule, QObject* owner = nullptr);
    ~ApplicationServices() override;

    // The day the floor plan's open orders, the manager console and the average turn count (BusinessDay.h).
    QDate GetCurrentBusinessDay();

    services::DataModule& dataModule() { return m_dataModule; }

private:
    DataModule& m_dataModule;
};

// The one application-services object; made on first use over DataModuleMain, owned by the application.
ApplicationServices& applicationServices();

} // namespace services
