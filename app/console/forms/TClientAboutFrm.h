#pragma once
// The server console: the account sets of the service program with their
// product and version (new, delete, back up, restore, refresh, switch
// product), and as pages the backup plans, the backup files and the service's
// database login. Opened as the account-set management of the current
// product (ArrangeAsSuiteManager, MenuFilter) or as the full console.

#include "framework/forms/TvqDialog.h"
#include "platform/db/ClientDataSet.h"

#include <functional>

class QTabWidget;

namespace orvia {

class TBackupFileManageForm;
class TClientBackupSetFrm;
class TDBGrid;
class TDBLoginSetupFrm;

struct SuiteInfo {
    QString PrdName, VersionInfo, MenuNo, PrdNo;
};
// The product, version and menu number of a set from its edition rows
// (EditionNo, CfgText, EditionSn, MenuNo).
SuiteInfo SuiteInfoOf(const QList<QStringList>& editions);

class TClientAboutFrm : public TvqDialog {
    Q_OBJECT
public:
    explicit TClientAboutFrm(QWidget* parent = nullptr);
    ~TClientAboutFrm() override;

    QTabWidget* PageControl1;
    QWidget* TabSheet1;
    QWidget* TabSheet2;
    QWidget* TabSheet10;
    QWidget* TabSheet6;
    QWidget* pnlButton;
    QWidget* Panel7;
    TDBGrid* grdSuiteList;
    TClientDataSet dsSuiteResult;
    QPushButton* Button7;  // ActNewSuite
    QPushButton* Button8;  // ActDeleteSuite
    QPushButton* Button9;  // ActBackupSuite
    QPushButton* Button10; // ActRestoreSuite
    QPushButton* Button15; // ActRefreshSuite
    QPushButton* BitBtn10; // ActChangePrd

    QString MenuFilter;
    bool SuiteListStale = true;
    QStringList SuiteNames;
    TClientBackupSetFrm* PlanList = nullptr;
    TBackupFileManageForm* FileManager = nullptr;
    TDBLoginSetupFrm* LoginSetup = nullptr;
    // The typed password of a new set (the account-set dialog asks it); tests may answer.
    std::function<bool(QString& password)> askNewPassword;

    void ArrangeAsSuiteManager();
    void RefreshSuites();
    void ArrangeButtons();
    void SetHints();
    void PageControl1Change();
    QString CurrentSuite() const;

    void ActNewSuiteExecute();
    void ActDeleteSuiteExecute();
    void ActBackupSuiteExecute();
    void ActRestoreSuiteExecute();
    void ActRefreshSuiteExecute();
    void ActChangePrdExecute();

protected:
    void FormCreate() override;
    void FormShow() override;

private:
    void DefineSuiteList();
    void place(QWidget* page, QWidget* form);
    bool refusedInUse(const QString& name, const QString& work);
    QWidget* m_pageTools[4] = {};
    int m_lastPage = 0;
};

} // namespace orvia
