#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QWidget;

namespace discovery {

class Search;

// The discovery window: the search page, the server list (not found, several servers, typed address) and the
// adapter list. It shows what the search tells it and hands every action back to the search.
class DiscoveryWindow : public QDialog {
    Q_OBJECT
public:
    explicit DiscoveryWindow(Search& search, QWidget* parent = nullptr);

    // Runs modally until the search closes the window; the window is on screen only while the search has a
    // page to show.
    void RunModal();

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildSearchingPage();
    void BuildServerListPage();
    void BuildAdapterListPage();
    void Paint();
    void PlaceWindow();

    Search& m_search;
    QStackedWidget* pages;
    QWidget* pageSearching;
    QWidget* pageServerList;
    QWidget* pageAdapterList;
    QProgressBar* meterRetry;
    QPushButton* btnStopSearching;
    QLabel* labMessage1;
    QLabel* labMessage2;
    QListWidget* lbServers;
    QPushButton* btnConnect;
    QPushButton* btnSearchAgain;
    QPushButton* btnAbort;
    QPushButton* btnSelectAdapter;
    QWidget* panelServerIP;
    QLineEdit* edComputerIP;
    QCheckBox* cbDoNotClear;
    QCheckBox* cbSaveAsDefault;
    QListWidget* lbAdapters;
    QLabel* labAdapterName;
    QLabel* labAdapterIP;
    QLabel* labAdapterMAC;
    QPushButton* btnContinue;
};

} // namespace discovery
