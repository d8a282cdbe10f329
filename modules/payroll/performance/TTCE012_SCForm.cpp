/*
 * Runs the bill form for assessment values: it describes the bill's tables and columns to the base
 * form, turns the query panel into an SQL condition, and fills detail rows by multiple choice, by
 * copying downwards or from a workbook. The listed bill in datasetResult decides whether a bill
 * may be deleted or has its values locked, and m_valuesLocked carries that decision from
 * FormEditBefore through SetFormState to the actions and the grid. Income generation reads the
 * listed bill, has missing prices entered first, then opens an income form for each assessment
 * type with pay.
 */
#include "modules/payroll/performance/TTCE012_SCForm.h"

#include "framework/common/TextSearchConditions.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "framework/forms/DepartmentStaff.h"
#include "framework/forms/TBarMenuHover.h"
#include "framework/forms/TConditionRows.h"
#include "framework/forms/TQueryConditionBuilder.h"
#include "framework/forms/queryinput/TvqQueryInputDialog.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/payroll/performance/AssessmentPay.h"
#include "modules/payroll/performance/SeveralChoice.h"
#include "modules/payroll/performance/TTCE012Rule.h"
#include "modules/payroll/performance/TTCE016_EditForm.h"
#include "database/schema/declarations/PayrollDeclaration.h"
#include "modules/payroll/registration/TTCE001Form.h"
#include "platform/db/Field.h"
#include "platform/core/Exceptions.h"
#include "platform/sheet/TWorkbook.h"
#include "platform/sheet/TXlsxWriter.h"
#include "platform/ui/Action.h"
#include "platform/ui/Edits.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumns.h"
#include "platform/ui/MessageBox.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QHash>

namespace orvia::modules::payroll {

namespace {

// Serves three purposes at once: the bill kind stored in BlKindNo, the name of the master table
// and the key for the master's display labels.
const QString Kind = QStringLiteral("TCE012");

QString field(const char* name) { return QString::fromLatin1(name); }

} // namespace

// Rows are read from the view VCE013_1 but stored in TCE013, so the column list names just what
// this bill writes. MeasUnitName, Sum and RelevancyEmpIncomeBN are shown from the view and are
// absent from that list.
TBillFormDescriptor TTCE012_SCForm::Describe()
{
    TBillFormDescriptor d;
    d.BillKind = Kind;
    d.Master = {Kind, QStringLiteral("SELECT * FROM TCE012"),
                QStringLiteral("BlKindNo,BlNo,OperationDt,OperationDeptNo,OperationEmpNo,RegType,RecManNo,RecDt,BlProcStateNo,BlActStateNo,Memo"),
                field("BlNo")};
    // The pay and the income bill of a row are written by the income bill's save only.
    d.Detail = {field("TCE013"), QStringLiteral("SELECT * FROM VCE013_1"), QStringLiteral("BlKindNo,BlNo,RowNo,RowMark,EmpNo,AssessTypeNo,Num"),
                field("RowNo")};
    // The list is read from a view of its own, highest bill number first. RegType and
    // RelevancyEmpIncomeBN must stay in that view, because the column hiding and the lock on
    // priced bills read them from the listed row.
    d.Result = {field("VCE012_1"), QStringLiteral("SELECT * FROM VCE012_1"), {}, QStringLiteral("BlNo DESC")};
    d.Lookups = {{field("OperationDeptNo"), field("TAF066")}, {field("OperationEmpNo"), field("TAF074")},
                 {field("EmpNo"), field("TAF074")},           {field("AssessTypeNo"), field("TCE015_E")}};
    d.MasterEdits = {{field("BlNo"), QStringLiteral("单据编号"), true},    {field("OperationDt"), QStringLiteral("考核日期")},
                     {field("OperationDeptNo"), QStringLiteral("业务部门")}, {field("OperationEmpNo"), QStringLiteral("业务员")},
                     {field("RegType"), QStringLiteral("按考核类型录入")},  {field("Memo"), QStringLiteral("备注")}};
    d.DetailColumns = {{field("EmpNo"), 90},
                       {field("AssessTypeNo"), 120},
                       {field("Num"), 90, TCellEditorKind::Number, false, true},
                       {field("MeasUnitName"), 70, TCellEditorKind::Auto, true},
                       {field("Sum"), 90, TCellEditorKind::Auto, true, true},
                       {field("RelevancyEmpIncomeBN"), 110, TCellEditorKind::Auto, true}};
    d.MoneyFields = {field("Sum")};
    d.Rule = RuleOf<TTCE012Rule>();
    return d;
}

// Builds the query terms, the count label and the actions once. The actions do little themselves:
// they call the public methods, which check the form state again on their own.
TTCE012_SCForm::TTCE012_SCForm(QWidget* parent) : TvqQueryInputForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TCE012_SCForm"));
    setWindowTitle(QStringLiteral("绩效考核登记单"));
    // The operators offered are those of the bill's department; another department clears the operator.
    if (auto* staff = qobject_cast<TvqDBLookUpComboBox2*>(MasterControl(field("OperationEmpNo"))))
        new TDepartmentStaffOffer(*staff, *this, [this]() -> std::optional<QString> {
            // Outside entry there is no department to narrow by, so nothing is returned. While a
            // bill is entered the department is read afresh at each call, and an empty one gives
            // an empty string, which is not the same answer as nothing.
            const uint8_t state = GetFormState();
            if (state != FormStates::Append && state != FormStates::Edit) return std::nullopt;
            return datasetMaster.FieldByName(field("OperationDeptNo")).AsString().trimmed();
        });
    new QFormLayout(panQuery());
    TConditionRows query(*panQuery());
    QBlNo = query.Edit("QBlNo", "单据号:");
    QOperationDeptNo = query.Lookup("QOperationDeptNo", "TAF066", "业务部门:");
    QOperationEmpNo = query.Lookup("QOperationEmpNo", "TAF074", "业务员:");
    QEmpNo = query.Lookup("QEmpNo", "TAF074", "考核员工:");
    std::tie(QDtFrom, QDtTo) = query.DateRange("QDtFrom", "QDtTo", "考核日期:");
    QAssessTypeNo = query.Lookup("QAssessTypeNo", "TCE015", "考核类型:");
    QNumFrom = query.Edit("QNumFrom", "数量从:");
    QNumTo = query.Edit("QNumTo", "到:");
    for (QLineEdit* e : {QNumFrom, QNumTo}) e->setPlaceholderText(QStringLiteral("请输入数字"));
    // LabCount stays null when the bar has no horizontal layout, which is why RefreshActionStates
    // tests it before writing the count.
    if (QWidget* bar = VQ_3_AddUpDetailBox()->parentWidget(); auto* row = qobject_cast<QHBoxLayout*>(bar->layout())) {
        LabCount = new QLabel(QStringLiteral("记录数:0"), bar);
        LabCount->setObjectName(QStringLiteral("LabCount"));
        row->insertWidget(2, LabCount);
    }
    ActIncomeReg = ActionList()->addAction(QStringLiteral("actinput"), QStringLiteral("生成收入单"));
    ActIncomeReg->OnExecute = [this](TAction*) { GenerateIncome(); };
    actDetailAppend = ActionList()->addAction(QStringLiteral("actDetailAppend"), QStringLiteral("新增明细"));
    actDetailAppend->OnExecute = [this](TAction*) { AppendDetails(); };
    actDownFill = ActionList()->addAction(QStringLiteral("actDownFill"), QStringLiteral("下填数据"));
    actDownFill->OnExecute = [this](TAction*) { DownFill(); };
    ActInputData = ActionList()->addAction(QStringLiteral("ActInputData"), QStringLiteral("导入数据"));
    ActInputData->setToolTip(QStringLiteral("考核员工导入。导入文件必须包含列标题为“考核员工”、“考核值”的两列数据"));
    ActInputData->OnExecute = [this](TAction*) {
        // A ChooseFile that is set replaces the file dialog altogether; its argument is false for
        // reading and true for writing. A cancelled dialog gives an empty string and a cancelled
        // ChooseFile gives nothing, so both are tested.
        const std::optional<QString> file = ChooseFile ? ChooseFile(false) : std::optional<QString>(QFileDialog::getOpenFileName(this));
        if (file && !file->isEmpty()) ImportValues(*file);
    };
    ActOutPutDataType = ActionList()->addAction(QStringLiteral("ActOutPutDataType"), QStringLiteral("导出导入格式"));
    ActOutPutDataType->OnExecute = [this](TAction*) {
        const std::optional<QString> file =
            ChooseFile ? ChooseFile(true)
                       : std::optional<QString>(QFileDialog::getSaveFileName(this, QString(), QStringLiteral("员工考核数据导入格式.xlsx"), QStringLiteral("Excel (*.xlsx)")));
        if (file && !file->isEmpty()) ExportValuesFormat(*file);
    };
}

// The dialog can be refreshed many times, but the button and its menu are added once: a BtnImport
// already set ends the method. Without a dialog nothing is built, and a later call tries again.
void TTCE012_SCForm::RefreshBeforeDialog()
{
    TvqQueryInputForm::RefreshBeforeDialog();
    TvqQueryInputDialog* dialog = InputDialog();
    if (!dialog || BtnImport) return;
    BtnImport = dialog->AddBottomButton(ActInputData, QStringLiteral("BtnImport"), QStringLiteral("导入"));
    BtnImport->setToolTip(ActInputData->toolTip());
    ImportMenu = new QMenu(BtnImport);
    ImportMenu->setObjectName(QStringLiteral("ImportMenu"));
    ImportMenu->addAction(ActInputData);
    ImportMenu->addAction(ActOutPutDataType);
    PopMenuAboveOnHover(*BtnImport, *ImportMenu);
}

// Collects the terms in one condition, with typed values passed through value and valueList rather
// than pasted into the text. Bad input is reported by throwing, so no condition comes back from
// it.
TSqlCondition TTCE012_SCForm::GetStartCondition() const
{
    TSqlCondition c;
    // A term that is always true lets each later term begin with AND, whichever of them is the
    // first in use.
    c.sql(QStringLiteral("1=1"));
    // Returns before the other terms are looked at, so a reversed date range or a non-numeric
    // value elsewhere on the panel raises no error while a bill number is typed.
    if (const QString no = QBlNo->text().trimmed(); !no.isEmpty())
        return c.sql(QStringLiteral(" AND BlNo LIKE ")).value(LikeContainsPattern(no)).sql(QStringLiteral(" ESCAPE '\\'"));
    if (!QDtFrom->isEmpty() && !QDtTo->isEmpty() && QDtFrom->date() > QDtTo->date())
        throw Exception(QStringLiteral("结束日期不能小于起始日期，请您重选(输)日期。"));
    std::optional<Currency> from, to;
    // An empty edit leaves its bound unset, which means no limit; text that does not parse as a
    // number is refused. The bounds are compared as Currency afterwards, and equal bounds are
    // accepted.
    for (auto [edit, value] : {std::pair{QNumFrom, &from}, {QNumTo, &to}})
        if (const QString typed = edit->text().trimmed(); !typed.isEmpty()) {
            *value = Currency::parse(typed);
            if (!*value) throw Exception(QStringLiteral("请输入数字"));
        }
    if (from && to && *from > *to) throw Exception(QStringLiteral("数量截止数量不能小于起始数量，请您重选(输)数量。"));
    // The control value is one comma-separated string of keys. Skipping empty parts makes an empty
    // control an empty list, so its term is left out instead of producing an IN without values.
    const auto keys = [](const TvqLookUpComboBox2* combo) { return TQueryConditionBuilder::ControlValue(*combo).split(u',', Qt::SkipEmptyParts); };
    for (auto [combo, column] : {std::pair{QOperationDeptNo, "OperationDeptNo"}, {QOperationEmpNo, "OperationEmpNo"}})
        if (const QStringList chosen = keys(combo); !chosen.isEmpty()) c.sql(QStringLiteral(" AND %1 IN ").arg(QLatin1String(column))).valueList(chosen);
    if (!QDtFrom->isEmpty()) c.sql(QStringLiteral(" AND OperationDt >= ")).value(Variant(DateTime::fromQDate(QDtFrom->date())));
    // The upper bound is the start of the following day, excluded, so times within the last day
    // still count: an end date of 31 March becomes OperationDt < 1 April.
    if (!QDtTo->isEmpty()) c.sql(QStringLiteral(" AND OperationDt < ")).value(Variant(DateTime::fromQDate(QDtTo->date().addDays(1))));
    // A bill qualifies through any of its rows, for each term on its own.
    const QString byRows = QStringLiteral(" AND BlNo IN (SELECT BlNo FROM TCE013 WHERE %1");
    // byRows leaves its parenthesis open, and each use has to close it after its value.
    for (auto [combo, column] : {std::pair{QEmpNo, "EmpNo"}, {QAssessTypeNo, "AssessTypeNo"}})
        if (const QStringList chosen = keys(combo); !chosen.isEmpty())
            c.sql(byRows.arg(QLatin1String(column)) + QStringLiteral(" IN ")).valueList(chosen).sql(QStringLiteral(")"));
    // The two bounds are separate subqueries, so different rows may satisfy them. With 5 to 10, a
    // bill holding the values 3 and 12 is listed: 12 meets the lower bound and 3 the upper one,
    // though neither lies between them.
    if (from) c.sql(byRows.arg(QStringLiteral("Num >= "))).value(Variant(from->toDouble())).sql(QStringLiteral(")"));
    if (to) c.sql(byRows.arg(QStringLiteral("Num <= "))).value(Variant(to->toDouble())).sql(QStringLiteral(")"));
    return c;
}

// The form of entry decides which column varies from row to row and which one is common to the
// bill. By type the employees vary and the type is shared; by employee it is the reverse.
void TTCE012_SCForm::AppendDetails()
{
    const uint8_t state = GetFormState();
    if ((state != FormStates::Append && state != FormStates::Edit) || m_valuesLocked || !datasetDetail.Active()) return;
    // A row still being typed is posted first, so that the scan below counts its employee or type
    // as held.
    if (datasetDetail.State() != dsBrowse) datasetDetail.Post();
    const bool byType = datasetMaster.FieldByName(field("RegType")).AsBoolean();
    const QString column = field(byType ? "EmpNo" : "AssessTypeNo"), common = field(byType ? "AssessTypeNo" : "EmpNo");
    QStringList held;
    QString shared;
    {
        // The scan moves through a clone, so the user's current row stays where it is, and the
        // block ends the clone before rows are appended. The shared value is the first non-empty
        // one; when no row has one, the new rows leave that column unset.
        TDataSet rows;
        rows.Clone(datasetDetail);
        for (rows.First(); !rows.Eof(); rows.Next()) {
            held << rows.FieldByName(column).AsString().trimmed();
            if (shared.isEmpty()) shared = rows.FieldByName(common).AsString().trimmed();
        }
    }
    // Both default choices offer rows with StopUseState = 1. Types that are the parent of another
    // type are left out, so just the lowest level of the type tree can be chosen.
    const std::optional<QStringList> chosen =
        ChooseValues ? ChooseValues(held)
        : byType ? ChooseSeveral(this, DataModule()->DBConn, QStringLiteral("TVQEmpMutiSel"),
                                 QStringLiteral("SELECT EmpNo AS ID, EmpCode AS Code, EmpNm AS Name, GH, StopUseState FROM TAF074 WHERE StopUseState = 1 "
                                                "ORDER BY EmpCode, EmpNm"),
                                 held)
                 : ChooseSeveral(this, DataModule()->DBConn, QStringLiteral("TVQMutiSelectFrm"),
                                 QStringLiteral("SELECT AssessTypeNo AS ID, AssessTypeNo AS Code, AssessTypeName AS Name, StopUseState FROM TCE015 T "
                                                "WHERE StopUseState = 1 AND NOT EXISTS (SELECT 1 FROM TCE015 C WHERE C.ParentNo = T.AssessTypeNo) "
                                                "ORDER BY NoPath"),
                                 held);
    if (!chosen) return;
    for (const QString& value : *chosen) {
        // Adding each accepted value to held also drops repeats within the choice. With E1 and E2
        // held and E1, E3, E3 chosen, one row is added, for E3.
        if (held.contains(value.trimmed())) continue;
        held << value.trimmed();
        datasetDetail.Append();
        datasetDetail.FieldByName(column).SetValue(Variant(value.trimmed()));
        if (!shared.isEmpty()) datasetDetail.FieldByName(common).SetValue(Variant(shared));
        datasetDetail.FieldByName(field("Num")).SetValue(Variant(1.0));
        datasetDetail.Post();
    }
}

// Works on the real dataset and not on a clone, since the rows are edited, and so has to put the
// current row back at the end. With the values 5, 3, 8, 2 and the second row current, the result
// is 5, 3, 3, 3.
void TTCE012_SCForm::DownFill()
{
    const uint8_t state = GetFormState();
    if ((state != FormStates::Append && state != FormStates::Edit) || m_valuesLocked || !datasetDetail.Active() || datasetDetail.IsEmpty()) return;
    // Posting first makes a value still being typed the one that is copied, and leaves the dataset
    // in browse state before it moves on.
    if (datasetDetail.State() != dsBrowse) datasetDetail.Post();
    const Variant value = datasetDetail.FieldByName(field("Num")).Value();
    const int from = datasetDetail.RecNo();
    for (datasetDetail.Next(); !datasetDetail.Eof(); datasetDetail.Next()) {
        datasetDetail.Edit();
        datasetDetail.FieldByName(field("Num")).SetValue(value);
        datasetDetail.Post();
    }
    datasetDetail.SetRecNo(from);
}

void TTCE012_SCForm::ExportValuesFormat(const QString& fileName)
{
    TXlsxWriter book(fileName);
    book.AddSheet();
    book.WriteText(0, 0, QStringLiteral("考核员工"));
    book.WriteText(0, 1, QStringLiteral("考核值"));
    book.Close();
}

// Works in two stages: the whole sheet is read into memory and its names are checked, and only
// after the confirmation are rows touched. Keep checks that can fail ahead of the confirmation,
// because the writing loop has no way to undo rows already posted.
void TTCE012_SCForm::ImportValues(const QString& fileName)
{
    const uint8_t state = GetFormState();
    if ((state != FormStates::Append && state != FormStates::Edit) || m_valuesLocked) return;
    const QString format = QStringLiteral("导入文件必须包含列标题为“考核员工”、“考核值”的两列数据。");
    struct Value {
        QString name, number;
    };
    std::vector<Value> values;
    try {
        std::unique_ptr<TWorkbook> book = TWorkbook::Open(fileName);
        int name = -1, number = -1;
        book->ReadSheet(0, [&](int row, const std::vector<SheetCell>& cells) {
            // Rows may be shorter than the header row, and a column not yet found is -1; both read
            // as an empty string instead of reaching outside the cells.
            const auto cell = [&](int c) { return c >= 0 && c < int(cells.size()) ? cells[size_t(c)].toString().trimmed() : QString(); };
            // The first row fixes the two column positions by title, so their order and any
            // further columns do not matter. A missing title is thrown from inside the callback,
            // which ends the reading, and its message is shown unchanged by the first handler
            // below.
            if (row == 0) {
                for (int c = 0; c < int(cells.size()); ++c) {
                    if (cells[size_t(c)].toString().trimmed() == u"考核员工") name = c;
                    if (cells[size_t(c)].toString().trimmed() == u"考核值") number = c;
                }
                for (const auto& [column, title] : {std::pair{name, "考核员工"}, {number, "考核值"}})
                    if (column < 0) throw EDatabaseError(QStringLiteral("不能导入数据，“%1”列不存在！\n").arg(QString::fromUtf8(title)) + format);
                return true;
            }
            // Rows without an employee name are skipped, which lets blank lines in the sheet pass.
            if (!cell(name).isEmpty()) values.push_back({cell(name), cell(number)});
            return true;
        });
    } catch (const EDatabaseError& e) {
        ShowMessage(e.message());
        return;
    } catch (const std::exception& e) {
        ShowMessage(QStringLiteral("打开文件 %1 出错！\n%2").arg(fileName, QString::fromUtf8(e.what())));
        return;
    }
    if (values.empty()) return;
    // The employees by name, the first of a name; the super user's own is none of them.
    QHash<QString, QString> employees;
    auto rows = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT E.EmpNo, E.EmpNm FROM TAF074 E WHERE NOT EXISTS "
                                                                     "(SELECT 1 FROM TAQ005 Q WHERE Q.HandlerNo = E.EmpNo AND Q.LoginID = 1) ORDER BY E.ID"));
    // The query is ordered by ID and a name already present is not replaced, so a shared name goes
    // to the employee with the lowest ID. If IDs 3 and 8 have the same name, the values go to the
    // employee with ID 3.
    for (rows->First(); !rows->Eof(); rows->Next())
        if (const QString n = rows->Fields(1).AsString().trimmed(); !employees.contains(n)) employees.insert(n, rows->Fields(0).AsString().trimmed());
    for (const Value& v : values)
        if (!employees.contains(v.name)) {
            ShowMessage(QStringLiteral("不能导入数据，考核员工“%1”不存在！").arg(v.name));
            return;
        }
    if (MessageBox(this, QStringLiteral("\r\n是否导入数据?"), QStringLiteral("提示"), MB_YESNO | MB_ICONQUESTION) != IDYES) return;
    QString type;
    // New rows take the assessment type of the first row, read through a clone. A bill without
    // rows gives an empty type, and the imported rows then leave that column unset.
    if (!datasetDetail.IsEmpty()) {
        TDataSet first;
        first.Clone(datasetDetail);
        first.First();
        type = first.FieldByName(field("AssessTypeNo")).AsString().trimmed();
    }
    for (const Value& v : values) {
        const QString employee = employees.value(v.name);
        // An empty or unreadable number is taken as 0 and does not stop the import.
        const Variant number(Currency::parse(v.number).value_or(Currency()).toDouble());
        // The search also finds rows posted earlier in this loop, so a name repeated in the
        // workbook does not produce a second row: with 4 and then 7 for one employee, the row ends
        // with 7.
        if (datasetDetail.Locate(field("EmpNo"), Variant(employee))) {
            datasetDetail.Edit();
        } else {
            datasetDetail.Append();
            datasetDetail.FieldByName(field("EmpNo")).SetValue(Variant(employee));
            if (!type.isEmpty()) datasetDetail.FieldByName(field("AssessTypeNo")).SetValue(Variant(type));
        }
        datasetDetail.FieldByName(field("Num")).SetValue(number);
        datasetDetail.Post();
    }
}

// Acts on the bill current in the list. Prices come first because the pay is calculated from them;
// a price dialog left unsaved ends the generation silently, while an exception from either step is
// shown to the user.
void TTCE012_SCForm::GenerateIncome()
{
    IncomeForms.clear();
    if (!datasetResult.Active() || datasetResult.IsEmpty()) return;
    const QString bill = datasetResult.FieldByName(field("BlNo")).AsString().trimmed();
    std::vector<AssessmentIncome> incomes;
    try {
        if (!priceUnpriced(bill)) return;
        incomes = AssessmentPay(DataModule()->DBConn).incomeOf({bill});
    } catch (const std::exception& e) {
        ShowMessage(QString::fromUtf8(e.what()));
        return;
    }
    for (const AssessmentIncome& income : incomes) {
        bool paid = false;
        // One employee with pay above zero is enough to open the form: pays of 0, 0 and 120 open
        // it. A type without such an employee is reported and skipped, and the remaining types
        // still get theirs.
        for (const EmployeePay& e : income.employees) paid = paid || e.pay > Currency();
        if (!paid) {
            ShowMessage(QStringLiteral("考核类型“%1”的考核值算出的收入都为0，不能生成收入登记单。").arg(income.assessTypeName));
            continue;
        }
        TTCE001Form* form = TTCE001Form::OpenForAssessment(*this, DataModule(), income);
        IncomeForms << form;
    }
}

// Returns true when nothing lacks a price or all dialogs were saved. Giving up at a later type
// returns false, and nothing here takes back the prices saved for earlier types. A price record
// whose expression is null or empty counts as no price.
bool TTCE012_SCForm::priceUnpriced(const QString& bill)
{
    // Employees of a type priced per employee whose values wait for pay and who have no price of the type.
    auto rows = bills::openRows(DataModule()->DBConn,
                                QStringLiteral("SELECT DISTINCT R.AssessTypeNo, R.EmpNo FROM TCE013 R INNER JOIN TCE015 T ON T.AssessTypeNo = R.AssessTypeNo "
                                               "WHERE R.BlNo = :B AND T.PriceTypeNo = '3' AND R.RelevancyEmpIncomeBN IS NULL AND NOT EXISTS "
                                               "(SELECT 1 FROM TCE018 S WHERE S.AssessTypeNo = R.AssessTypeNo AND S.EmpNo = R.EmpNo "
                                               "AND COALESCE(S.ExpressionsText, '') <> '') ORDER BY R.AssessTypeNo, R.EmpNo"),
                                {{field("B"), Variant(bill)}});
    QList<std::pair<QString, QStringList>> unpriced;
    for (rows->First(); !rows->Eof(); rows->Next()) {
        const QString type = rows->Fields(0).AsString().trimmed();
        // A new group starts when the type differs from the last one, which works because the
        // query sorts by type. The rows A/E1, A/E2, B/E1 give A with E1 and E2, then B with E1,
        // and so one dialog per type.
        if (unpriced.isEmpty() || unpriced.last().first != type) unpriced.append({type, {}});
        unpriced.last().second << rows->Fields(1).AsString().trimmed();
    }
    for (const auto& [type, employees] : unpriced) {
        TTCE016_EditForm dialog(DataModule()->DBConn, schema::declarations::IncomeStandardObject, this);
        dialog.AssessTypeNo = type;
        dialog.ListedEmployees = employees;
        if (!dialog.Execute(ShowPriceDialog)) return false;
    }
    return true;
}

// The flag and the head's values are taken before the base method runs, because its work may move
// the form on to the next bill. Clearing first means that a save without continued entry leaves
// nothing behind for a later new bill.
void TTCE012_SCForm::AfterBillSaved()
{
    const bool continuing = ContinueAppendPending;
    m_carried.clear();
    if (continuing)
        for (const char* name : {"OperationDeptNo", "OperationEmpNo", "OperationDt", "RegType"})
            m_carried.emplace_back(field(name), datasetMaster.FieldByName(field(name)).Value());
    TvqQueryInputForm::AfterBillSaved();
}

void TTCE012_SCForm::InitNewRecord()
{
    TvqQueryInputForm::InitNewRecord();
    // Taking the values out empties the member, so they serve one new bill and not the one after
    // it.
    const auto carried = std::exchange(m_carried, {});
    TvqDM* dm = DataModule();
    const QString me = dm->LoginInfo.HandlerNo.trimmed();
    const DateTime now = GetServerDateTime(&dm->DBConn);
    const auto set = [this](const char* name, const Variant& value) { datasetMaster.FieldByName(field(name)).SetValue(value); };
    set("BlKindNo", Kind);
    set("BlProcStateNo", QStringLiteral("STA"));
    set("BlActStateNo", QStringLiteral("Active"));
    set("RegType", Variant(true)); // by assessment type, unless the user chooses otherwise
    set("RecDt", Variant(DateTime::fromQDate(now.date())));
    // The date and the operator are defaults and fill only what the base method left null. The day
    // comes from the server's clock, without its time of day.
    if (datasetMaster.FieldByName(field("OperationDt")).IsNull()) set("OperationDt", Variant(DateTime::fromQDate(now.date())));
    if (!me.isEmpty()) {
        set("RecManNo", me);
        if (datasetMaster.FieldByName(field("OperationEmpNo")).IsNull()) set("OperationEmpNo", me);
    }
    // Carried values go in last, so that they win over the defaults set above, including the entry
    // by type.
    for (const auto& [name, value] : carried) datasetMaster.FieldByName(name).SetValue(value);
}

// The base method runs first and the form's own actions are set after it. Income can be generated
// only outside entry, with a listed bill; filling down and adding rows need entry with unlocked
// values.
void TTCE012_SCForm::RefreshActionStates()
{
    TvqQueryInputForm::RefreshActionStates();
    if (LabCount) LabCount->setText(QStringLiteral("记录数:") + QString::number(datasetResult.Active() ? datasetResult.RecordCount() : 0));
    const bool entering = GetFormState() == FormStates::Append || GetFormState() == FormStates::Edit;
    if (ActIncomeReg) ActIncomeReg->setEnabled(!entering && datasetResult.Active() && !datasetResult.IsEmpty());
    if (actDownFill) actDownFill->setEnabled(entering && !m_valuesLocked);
    if (actDetailAppend) actDetailAppend->setEnabled(entering && !m_valuesLocked);
    if (ActInputData) ActInputData->setEnabled(!m_valuesLocked);
}

// Judges by the list as it was last read, so it may lag behind the database. It serves early
// messages and the lock, while the bill's rule has the server decide at the time of saving.
bool TTCE012_SCForm::listedAsPriced() const
{
    return datasetResult.Active() && !datasetResult.IsEmpty() &&
           !datasetResult.FieldByName(field("RelevancyEmpIncomeBN")).AsString().trimmed().isEmpty();
}

// The lock has to be set before the base method runs, since SetFormState reads it when the form
// enters the edit state.
bool TTCE012_SCForm::FormEditBefore()
{
    m_valuesLocked = listedAsPriced();
    return TvqQueryInputForm::FormEditBefore();
}

void TTCE012_SCForm::SetFormState(uint8_t state)
{
    // Leaving the edit state drops the lock before the base method runs, so whatever it refreshes
    // already sees the new value. While locked, the grid and the three actions are closed after
    // the base method, so that its own settings do not reopen them.
    if (state != FormStates::Edit) m_valuesLocked = false;
    TvqQueryInputForm::SetFormState(state);
    if (!m_valuesLocked) return;
    if (TDBGrid* grid = DetailGrid()) grid->SetReadOnly(true);
    for (TAction* a : {actDetailAppend, actDownFill, ActInputData})
        if (a) a->setEnabled(false);
}

// Returning true consumes the key; other keys and columns go on to the base form. The printable
// ASCII range, Backspace, Delete and F2 count as typing, so moving about with the arrow keys shows
// no message.
bool TTCE012_SCForm::GridKeyDown(TDBGrid& grid, int key)
{
    const TColumn* column = grid.SelectedColumn();
    const bool typing = (key >= Qt::Key_Space && key <= Qt::Key_AsciiTilde) || key == Qt::Key_Backspace || key == Qt::Key_Delete ||
                        key == Qt::Key_F2;
    if (&grid == DetailGrid() && typing && column && column->FieldName().compare(field("Num"), Qt::CaseInsensitive) == 0) {
        if (m_valuesLocked) {
            ShowMessage(QStringLiteral("已生成收入单的明细记录不能修改考核值！"));
            return true;
        }
        // A bill shown, not entered: its values are read, not typed.
        if (GetFormState() == FormStates::Browse && datasetDetail.Active() && !datasetDetail.IsEmpty()) {
            ShowMessage(QStringLiteral("浏览明细记录时不能修改考核值！"));
            return true;
        }
    }
    return TvqQueryInputForm::GridKeyDown(grid, key);
}

bool TTCE012_SCForm::FormDeleteBefore()
{
    if (listedAsPriced()) {
        ShowMessage(QStringLiteral("该单据已被关联不能删除！"));
        return false;
    }
    return TvqQueryInputForm::FormDeleteBefore();
}

void TTCE012_SCForm::TimerRefreshTimer()
{
    TvqQueryInputForm::TimerRefreshTimer();
    TDBGrid* grid = GridDetail();
    if (!grid) return;
    const bool listed = datasetResult.Active() && !datasetResult.IsEmpty();
    const bool byType = listed && datasetResult.FieldByName(field("RegType")).AsBoolean();
    // Hiding requires a listed bill, so with an empty list both flags are false and both columns
    // become visible again.
    for (const auto& [name, hidden] : {std::pair{"AssessTypeNo", listed && byType}, {"EmpNo", listed && !byType}})
        if (TColumn* column = grid->Columns().FindColumnByField(field(name))) column->SetVisible(!hidden);
}

// Handlers are attached to the master's fields at each opening, and the earlier connections are
// dropped first so that m_links holds just those of the current opening.
void TTCE012_SCForm::DataSetOpened(TDataSet& dataSet)
{
    TvqQueryInputForm::DataSetOpened(dataSet);
    SetDisplayLabels(dataSet, &dataSet == &datasetResult ? field("VCE012_1") : &dataSet == &datasetDetail ? field("VCE013_1") : Kind);
    if (&dataSet == &datasetMaster) {
        m_links.clear();
        m_links.push_back(datasetMaster.FieldByName(field("RegType")).OnChange.connect([this](TField& f) { regTypeChanged(f); }));
        m_links.push_back(datasetMaster.FieldByName(field("OperationDeptNo")).OnChange.connect([this](TField&) {
            const uint8_t state = GetFormState();
            // The handler also runs when code sets the department, not just the user. The state
            // test keeps it from clearing the operator outside entry.
            if (state == FormStates::Append || state == FormStates::Edit) datasetMaster.FieldByName(field("OperationEmpNo")).Clear();
        }));
    }
}

// Asks only for a new bill that already has rows; in other cases the change passes without a
// question. Refusing puts the old form of entry back, agreeing removes the rows.
void TTCE012_SCForm::regTypeChanged(TField& regType)
{
    if (m_restoring || GetFormState() != FormStates::Append || !datasetDetail.Active() || datasetDetail.IsEmpty()) return;
    if (MessageBox(this, QStringLiteral("是否继续，继续则清空已填数据？"), QStringLiteral("提示"), MB_YESNO | MB_ICONQUESTION) != IDYES) {
        // Writing the old value back raises the same change event again; the flag makes that inner
        // call return at once instead of asking a second time. The field is a boolean, so the old
        // value is simply the opposite of the new one.
        m_restoring = true;
        regType.SetValue(Variant(!regType.AsBoolean()));
        m_restoring = false;
        return;
    }
    // A row still being typed is cancelled before the deletion starts. That alone may empty the
    // dataset, which the loop condition allows for.
    if (datasetDetail.State() != dsBrowse) datasetDetail.Cancel();
    while (!datasetDetail.IsEmpty()) {
        datasetDetail.First();
        datasetDetail.Delete();
    }
}

} // namespace orvia::modules::payroll
