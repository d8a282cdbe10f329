#pragma once
// "收入登记单": the income of one income kind and business month, one row per
// employee with the company that grants it and its grant month. The list shows
// each bill with its total and grant state; a granted or paid bill stays as it is.

#include "framework/forms/queryinput/TvqQueryInputForm.h"

#include <QDate>
#include <QHash>
#include <functional>
#include <optional>

class QLabel;
class QTableWidget;

namespace orvia::modules::payroll {

struct AssessmentIncome;
class TTCE002_SplitForm;
class TTCE001ImportFrom;
class TTCE001SelectFrom;

class TTCE001Form : public TvqQueryInputForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTCE001Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();

    TAction* ActGrant = nullptr;       // "发放": every ungranted row of the chosen bills
    TAction* ActCancelGrant = nullptr; // "取消发放"
    // Asks the grant month of rows that have none ("设置发放月份"); nothing when cancelled.
    std::function<std::optional<QDate>()> AskGrantMonth;

    // "收入拆分": the current row of the list detail divided in "收入拆分窗".
    TAction* ActSplit = nullptr;
    // Acts in the split dialog instead of showing it modally (tests drive it so).
    std::function<void(TTCE002_SplitForm&)> OnSplit;

    // "统一填写": the current row's amount into every row of the bill.
    TAction* ActFillIn = nullptr;
    void FillIn();

    TAction* ActSelectEmp = nullptr;   // "选择员工"
    // The employee choice ("TVQEmpMutiSel"): given the employees of the rows, those chosen; nothing when cancelled.
    std::function<std::optional<QStringList>(const QStringList& preselected)> ChooseEmployees;
    // Keeps the rows of the chosen employees and adds the others, their amounts computed from the
    // income kind's formula for the bill's month; the employees whose amount could not be computed
    // are listed in one message.
    void SetEmployees(const QStringList& employees);

    // "选择模版": the template chosen (ChooseTemplate, else "收入模版选择窗") fills the bill.
    TAction* ActSelectModule = nullptr;
    std::function<std::optional<QString>()> ChooseTemplate;
    // Acts in "收入模版选择窗" instead of showing it modally (tests drive it so).
    std::function<void(TTCE001SelectFrom&)> OnSelectTemplate;
    // The bill of a template: its kind, department and operator, and a row per employee of it
    // with its granting company and amount (the kind's formula's, for a kind computed).
    void FillFromTemplate(const QString& templateNo);

    // A new bill of the income that measured values bring: the type's income kind, direction
    // and the registration's department and operator, one row per employee paid; its save
    // claims the values (AssessmentRows).
    void StartFromAssessment(const AssessmentIncome& income);
    // That bill in a window of its own, owned by `owner` and closed with it at the latest.
    static TTCE001Form* OpenForAssessment(QWidget& owner, TvqDM* dm, const AssessmentIncome& income);
    QString AssessmentRows;

    // "导入": "员工收入导入" shown modally; acts in it instead when set (tests drive it so).
    TAction* ActImportIncome = nullptr;
    std::function<void(TTCE001ImportFrom&)> OnImport;

    // Takes a failed save's message instead of a message box (a bill saved for another window).
    std::function<void(const QString&)> OnSaveError;

    // Beside the list detail, the pieces the current row was split into (hidden without pieces); below
    // it the page "费用分摊", the current bill's apportionment with its total, shown for a cost kind.
    QTableWidget* SplitPieces = nullptr;
    QTableWidget* Apportionment = nullptr;
    QLabel* ApportionmentTotal = nullptr;
    // Reads the pieces of the list detail's current row and the current bill's apportionment again.
    void ShowPiecesAndApportionment();

    // The ticked bills of the list, else the current one, each in single quotes.
    QString ChosenBills();
    // Their numbers.
    QStringList ChosenBillNos();

protected:
    void InitNewRecord() override;
    void DataSetOpened(TDataSet& dataSet) override;
    void RefreshActionStates() override;
    void BeforePost() override;
    void AfterBillSaved() override;
    void ShowOperateError(const std::exception& e) override;
    // The grant month the user chooses, after the last closed payroll month; nothing when cancelled.
    std::optional<QDate> askMonth();

private:
    void buildPiecesAndApportionment();
    void showPieces();
    void showApportionment();
    void grant();
    void cancelGrant();
    // 0 only ungranted bills, 1 only granted, 2 both, 3 none found.
    int grantState(const QString& bills) const;
    void selectEmployees();
    struct Placement {
        QString dept, company;
    };
    QHash<QString, Placement> placementsOf(const QStringList& employees) const;
    void place(const Placement& p);
    void split();
    void importIncome();
    void selectTemplate();
};

} // namespace orvia::modules::payroll
