#pragma once

#include "app/dmOVTMain.h"

#include <QDate>
#include <QObject>

namespace app {

// The application-services object: the program-option forwarders most screens use and the current business
// day. The program has exactly one, reached through ApplicationServices(). The Boolean forwarder's default is
// false; a caller that needs true as default asks the data module itself.
class TdcApplicationServices : public QObject {
public:
    // Refused with "TdcApplicationServices class already initialized." while another one exists.
    explicit TdcApplicationServices(TDataModuleMain& dataModule, QObject* owner = nullptr);
    ~TdcApplicationServices() override;

    bool GetProgramOptionBoolean(const QString& name) {
        return m_dataModule.GetAppOptionBoolean(name, false);
    }
    int GetProgramOptionInteger(const QString& name) { return m_dataModule.GetAppOptionInteger(name); }
    QString GetProgramOptionString(const QString& name) { return m_dataModule.GetAppOptionString(name); }
    double GetProgramOptionCurrency(const QString& name) { return m_dataModule.GetAppOptionCurrency(name); }
    QDateTime GetProgramOptionDateTime(const QString& name) {
        return m_dataModule.GetAppOptionDateTime(name);
    }
    void SetProgramOptionBoolean(const QString& name, bool value) {
        m_dataModule.SetAppOptionBoolean(name, value);
    }
    void SetProgramOptionInteger(const QString& name, int value) {
        m_dataModule.SetAppOptionInteger(name, value);
    }
    void SetProgramOptionString(const QString& name, const QString& value) {
        m_dataModule.SetAppOptionString(name, value);
    }
    void SetProgramOptionCurrency(const QString& name, double value) {
        m_dataModule.SetAppOptionCurrency(name, value);
    }
    void SetProgramOptionDateTime(const QString& name, const QDateTime& value) {
        m_dataModule.SetAppOptionDateTime(name, value);
    }

    // The day the floor plan's open orders, the manager console and the average turn count (BusinessDay.h).
    QDate GetCurrentBusinessDay();

    TDataModuleMain& DataModule() { return m_dataModule; }

private:
    TDataModuleMain& m_dataModule;
};

// The one application-services object; made on first use over DataModuleMain, owned by the application.
TdcApplicationServices& ApplicationServices();

} // namespace app
