#pragma once
// The dialogs of the period quota form: new quotas of one subject for several
// employees ("新增定额窗"), existing quotas edited or changed (a stopped row
// and its successor), the control period of quota subjects, and the choice of
// subjects to add or remove. The quota dialogs write in one transaction that
// opens the quota form's operation; every row is checked before anything is
// written.

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/forms/TvqDialog.h"
#include "platform/ui/DataSource.h"

#include <QStringList>

#include <functional>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QDateEdit;
class QTreeWidget;
class QLabel;
class QListWidget;

namespace orvia {
class TDBGrid;
class TGridSelect;
} // namespace orvia

namespace orvia::modules::expenses {

// Writes quota rows under the quota form's operation `handle`; the quota
// numbers come from the sequence "TCA029", drawn before the transaction.
struct QuotaWriter {
    TADOConnection& connection;
    int objectNo;
    std::vector<QString> DrawNumbers(int count) const;
    void Run(int handle, const std::function<void(TADOConnection&)>& work) const;
};

// "设置控制方式": month, quarter or year (0, 1, 2).
class TTCA029_ContrlDialog : public TvqDialog {
    Q_OBJECT
public:
    explicit TTCA029_ContrlDialog(QWidget* parent = nullptr);
    QButtonGroup* SectionRationContlTypeGroup = nullptr;
    void SetIndex(int index);
    int Index() const;
};

// "添加定额科目" and "删除定额科目": several subjects ticked; OK refuses none.
class TTCA029_TreeSelDlg : public TvqDialog {
    Q_OBJECT
public:
    // The offered subjects as (number, caption).
    TTCA029_TreeSelDlg(const QString& title, const QList<std::pair<QString, QString>>& offered, QWidget* parent = nullptr);
    QListWidget* List() const { return m_list; }
    void Tick(const QString& subjectNo, bool on = true);
    QStringList Chosen() const;
    void Confirm();

private:
    QListWidget* m_list;
};

class TTCA029_DeleDlg : public TTCA029_TreeSelDlg {
    Q_OBJECT
public:
    TTCA029_DeleDlg(const QList<std::pair<QString, QString>>& offered, QWidget* parent = nullptr)
        : TTCA029_TreeSelDlg(QStringLiteral("删除定额科目"), offered, parent)
    {
    }
};

// "待分配员工窗": the employees to give quotas, picked by department from
// those without a quota of the subject (the super user's own never offered).
class TTCA029_3Form : public TvqDialog {
    Q_OBJECT
public:
    explicit TTCA029_3Form(TADOConnection& connection, QWidget* parent = nullptr);
    ~TTCA029_3Form() override;
    // The candidates: every employee but these (bound as values).
    void SetExcludedEmployees(const QStringList& employees);
    // The listed employees that are candidates are chosen at once.
    void PreselectEmployees(const QStringList& employees);
    QTreeWidget* TreeView = nullptr;
    QCheckBox* StartState = nullptr; // "包含停用员工"
    TADODataSet dsEmpDataSet, dsSelectEmpDataSet;
    QLabel *CandidatesCaption = nullptr, *ChosenCaption = nullptr;
    void SelectDepartment(const QString& deptNo);
    void SelOne();
    void SelAll();
    void DelOne();
    void DelAll();
    // The chosen employee numbers.
    QStringList Chosen() const;
    bool Confirm();

private:
    void applyFilter();
    void showCounts();
    TADOConnection& m_connection;
    TDataSource m_candidates, m_chosen;
    std::unique_ptr<TGridSelect> m_candidateMarks, m_chosenMarks;
};

// "新增定额窗": a start date and a grid of employees with their amounts.
class TTCA029_1Form : public TvqDialog {
    Q_OBJECT
public:
    TTCA029_1Form(const QuotaWriter& writer, QWidget* parent = nullptr);
    void SetSubjectNo(const QString& subject) { m_subject = subject; }
    // The employees that already hold a quota of the subject: the lookup offers others.
    void SetExcludedEmployees(const QStringList& employees);
    void SetControlName(const QString& name);
    // "设置员工": the picker over the grid's employees; rows of those no longer chosen go,
    // the newly chosen come with an amount of 0.
    void AppendEmployees();
    // How the picker is shown (tests answer it); empty: modally.
    std::function<int(TTCA029_3Form&)> RunPicker;
    QDateEdit* DBDateTime = nullptr;
    QLabel* ControlLabel = nullptr;
    TDBGrid* Grid = nullptr;
    // EMPNO and StandardSum of every row.
    TADODataSet datasetResult;
    // "下填": the current column's value from the current row to the last.
    void ReplaceAll(const QString& field);
    // "确定": the rows checked and written; false (with a message) when refused.
    bool Post();
    QString LastMessage;

private:
    QuotaWriter m_writer;
    QString m_subject;
    QStringList m_excluded;
    TDataSource m_source;
};

// "区间定额设置_员工定额项目编辑窗": the chosen quotas, edited in place ("Edit")
// or changed ("Change": the old rows stopped, a new row each).
class TTCA029_2Form : public TvqDialog {
    Q_OBJECT
public:
    TTCA029_2Form(const QuotaWriter& writer, QWidget* parent = nullptr);
    void LoadQuotas(const QStringList& rationNos);
    void SetOpenMode(const QString& mode) { m_mode = mode; }
    QLabel* KindPan = nullptr;
    TDBGrid* Grid = nullptr;
    TADODataSet datasetResult;
    void ReplaceAll(const QString& field);
    bool Post();
    QString LastMessage;

private:
    QuotaWriter m_writer;
    QString m_mode = QStringLiteral("Edit");
    QStringList m_keys;
    TDataSource m_source;
};

} // namespace orvia::modules::expenses
