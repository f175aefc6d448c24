#pragma once

#include "services/ApplicationServices.h"
#include "services/DataModule.h"

#include <memory>

namespace testsupport {

// The program's data module and application services over a test database, for screens and pickers that
// reach them as the running program does. Undone when the object ends.
class StationData {
public:
    explicit StationData(std::unique_ptr<db::Connection> connection)
        : m_dataModule(services::StationCommandLine{}) {
        m_dataModule.UseConnection(std::move(connection));
        services::DataModuleMain = &m_dataModule;
        m_services = std::make_unique<services::ApplicationServices>(m_dataModule);
    }
    ~StationData() {
        m_services.reset();
        services::DataModuleMain = nullptr;
    }
    StationData(const StationData&) = delete;
    StationData& operator=(const StationData&) = delete;

    services::DataModule& dataModule() { return m_dataModule; }

private:
    services::DataModule m_dataModule;
    std::unique_ptr<services::ApplicationServices> m_services;
};

} // namespace testsupport
