#pragma once
// "备份计划编辑窗": the plan of one account set (edit, view), or the same new
// plan for several account sets at once; each saved plan goes to the service
// with the whole plan document.

#include "framework/forms/TvqDialog.h"
#include "services/localservice/ListDocument.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class QTimeEdit;

namespace orvia {

class TClientBackupSet_EditForm : public TvqDialog {
    Q_OBJECT
public:
    explicit TClientBackupSet_EditForm(QWidget* parent = nullptr);

    QWidget* pnlEdit;
    QComboBox* ComboDateBase;
    QLineEdit* SuitStrList;
    QPushButton* btnSelSuit;
    QLineEdit* ComBoxPath;
    QCheckBox* Box[7];
    QSpinBox* DailyCount;
    QTimeEdit* StartTime[4];
    QRadioButton* RadioHis1;
    QRadioButton* RadioHis2;
    QSpinBox* BackupNum;
    QLabel* Label13;
    QPushButton* ActOK;

    void SetPlanFile(const QString& path);
    void SetSuiteList(const QStringList& names);
    void SetSuite(const QString& name);
    // 0 new, 1 edit, 2 view.
    void SetEditMode(int mode);
    // The account set(s) edited: one name, or the comma text of a new plan's sets.
    QString SuiteText;
    const service::ListDocument& Document() const { return m_doc; }

    void UpdateCopyCount();
    bool ValidatePlan();
    void ActOKExecute();
    void btnSelSuitClick();

protected:
    void FormShow() override;

private:
    void LoadPlan(const QString& name);
    void SavePlan(const QString& name);
    void applyDailyCount();

    QString m_planPath;
    service::ListDocument m_doc{QStringLiteral("PlanList")};
    QStringList m_suites;
    int m_mode = 0;
};

} // namespace orvia
