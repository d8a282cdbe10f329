#pragma once
// "绩效考核登记单": measured values of employees for assessment types on a
// date, entered for one employee (by employee) or for one type (by type).
// "生成收入单" opens one income registration bill per assessment type of the
// current bill's values that no income bill holds yet, each employee's values
// summed and priced by the type's standard; saving it claims the values.
// Employees of a type priced per employee who have no price yet are priced
// first in the unit price dialog.

#include "framework/forms/queryinput/TvqQueryInputForm.h"
#include "platform/db/Event.h"

#include <QList>
#include <functional>
#include <optional>
#include <QPointer>

class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace orvia {
class TDateEdit;
class TvqLookUpComboBox2;
}

namespace orvia::modules::payroll {

class TTCE001Form;
class TTCE016_EditForm;

class TTCE012_SCForm : public TvqQueryInputForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTCE012_SCForm(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();

    // The query's terms: a typed bill number is the whole condition; employees, types and values
    // list the bills with at least one such row, each term on its own.
    QLineEdit *QBlNo = nullptr, *QNumFrom = nullptr, *QNumTo = nullptr;
    TvqLookUpComboBox2 *QOperationDeptNo = nullptr, *QOperationEmpNo = nullptr, *QEmpNo = nullptr, *QAssessTypeNo = nullptr;
    TDateEdit *QDtFrom = nullptr, *QDtTo = nullptr;
    // Refuses reversed dates or values.
    TSqlCondition GetStartCondition() const override;

    // "记录数:" and the number of bills listed.
    QLabel* LabCount = nullptr;

    TAction* ActIncomeReg = nullptr; // "生成收入单"
    // The income bills the last generation opened, each still to be saved by the user.
    QList<QPointer<TTCE001Form>> IncomeForms;
    void GenerateIncome();
    // Runs the unit price dialog for the employees of a type priced per employee that have no
    // price yet (modally when none); the generation stops unless it is saved.
    std::function<int(TTCE016_EditForm&)> ShowPriceDialog;

    TAction* actDetailAppend = nullptr; // "新增明细"
    // Rows for several employees (a bill by type) or types (by employee) at once: those chosen that
    // no row holds get one, of the bill's type or employee and the value 1; rows not chosen stay.
    void AppendDetails();
    // The user's choice among the employees or types, those of the rows ticked; nothing when cancelled.
    std::function<std::optional<QStringList>(const QStringList& held)> ChooseValues;

    TAction* actDownFill = nullptr; // "下填数据"
    // The current row's value into every row after it, while the bill is entered.
    void DownFill();

    TAction *ActInputData = nullptr, *ActOutPutDataType = nullptr; // "导入数据", "导出导入格式"
    // The workbook to read or write; nothing when cancelled.
    std::function<std::optional<QString>(bool forWriting)> ChooseFile;
    // Values of the bill being entered from a workbook with the columns 考核员工 and 考核值: an employee
    // with a row takes the value into it, another gets a row of the bill's type. Nothing changes on a
    // missing column, an unknown employee or a declined confirmation.
    void ImportValues(const QString& fileName);
    // An empty workbook of the two columns.
    void ExportValuesFormat(const QString& fileName);
    // "导入" on the input dialog's bottom bar: the pointer over it pops the import menu up above it.
    QPushButton* BtnImport = nullptr;
    QMenu* ImportMenu = nullptr;

protected:
    void InitNewRecord() override;
    // With "连续录入" the next bill starts with the saved one's department, operator, day and form of entry.
    void AfterBillSaved() override;
    void DataSetOpened(TDataSet& dataSet) override;
    void RefreshActionStates() override;
    // A listed bill whose values are priced into income is not deleted; it opens for change with its
    // rows locked: its head may change, its values may not.
    bool FormEditBefore() override;
    bool FormDeleteBefore() override;
    void SetFormState(uint8_t state) override;
    // Typing a value of a priced bill being changed says why it cannot be typed.
    bool GridKeyDown(TDBGrid& grid, int key) override;
    // The rows of the current bill without the column its head holds: a bill by type shows the
    // employees, one by employee the types; an empty list shows both.
    void TimerRefreshTimer() override;
    void RefreshBeforeDialog() override;

private:
    bool listedAsPriced() const;
    bool priceUnpriced(const QString& bill);
    // A new bill's form of entry changed over rows already typed: asked first, the rows go.
    void regTypeChanged(TField& regType);
    std::vector<Event<TField&>::Connection> m_links;
    bool m_restoring = false;
    bool m_valuesLocked = false;
    std::vector<std::pair<QString, Variant>> m_carried;
};

} // namespace orvia::modules::payroll
