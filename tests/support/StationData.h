#pragma once

#include "app/dcApplicationService.h"
#include "app/dmOVTMain.h"

#include <memory>

namespace testsupport {

// The program's data module and application services over a test database, for screens and pickers that
// reach them as the running program does. Undone when the object ends.
class StationData {
public:
    explicit StationData(std::unique_ptr<db::Connection> connection)
        : m_dataModule(app::StationCommandLine{}) {
        m_dataModule.UseConnection(std::move(connection));
        app::DataModuleMain = &m_dataModule;
        m_services = std::make_unique<app::TdcApplicationServices>(m_dataModule);
    }
    ~StationData() {
        m_services.reset();
        app::DataModuleMain = nullptr;
    }
    StationData(const StationData&) = delete;
    StationData& operator=(const StationData&) = delete;

    app::TDataModuleMain& dataModule() { return m_dataModule; }

private:
    app::TDataModuleMain m_dataModule;
    std::unique_ptr<app::TdcApplicationServices> m_services;
};

} // namespace testsupport
