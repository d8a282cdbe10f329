#pragma once
// "备份计划": the plans of the service's plan file, one row per account set,
// with new, edit, delete and the backup log.

#include "framework/forms/TvqRootForm.h"
#include "platform/db/ClientDataSet.h"
#include "services/localservice/ListDocument.h"

class QPushButton;

namespace orvia {

class TDBGrid;

class TClientBackupSetFrm : public TvqRootForm {
    Q_OBJECT
public:
    explicit TClientBackupSetFrm(QWidget* parent = nullptr);

    TDBGrid* Grid;
    QWidget* pnlTools; // the buttons the console moves onto its own bar
    QPushButton* ActNew;
    QPushButton* ActEdit;
    QPushButton* ActDelete;
    QPushButton* ActViewLog;
    TClientDataSet Plans;
    QString PlanFilePath;

    void SetSuiteList(const QStringList& names) { m_suites = names; }
    void SetPresetSuite(const QString& name);
    void LoadPlanFile();
    void FillPlanList(const QString& locate);

    void ActNewExecute();
    void ActEditExecute();
    void ActDeleteExecute();
    void ActViewLogExecute();
    void GridDblClick();

protected:
    void FormCreate() override;

private:
    // Runs the editor; on OK the list takes its document.
    void runEditor(int mode, const QString& suite);
    void updateActions();

    service::ListDocument m_doc{QStringLiteral("PlanList")};
    QStringList m_suites;
    QString m_preset;
};

} // namespace orvia
