/*
 * Enters and queries the opening records of fixed assets, with bills in TCD001 and their rows in
 * TCD002. Describe hands the base form its tables, columns and lookups; the constructor builds the
 * query panel, whose fields GetStartCondition turns into the list's condition. DataSetOpened ties
 * field changes to the checks, which correct the value in place and mostly say so. The company's
 * opening month, read from TAF022, bounds the use month and the months already depreciated, so a
 * change of company checks all rows again. m_busy marks the form's own writes, so that a
 * correction is not checked as if it had been typed.
 */
#include "modules/assets/opening/TTCD001Form.h"

#include "framework/common/TextSearchConditions.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/DatasetX.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/DepartmentStaff.h"
#include "framework/forms/TQueryConditionBuilder.h"
#include "modules/assets/opening/TTCD001Rule.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/Edits.h"
#include "platform/ui/MessageBox.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QLocale>
#include <QScopedValueRollback>

#include <cmath>

namespace orvia::modules::assets {

namespace {

const QString HintCaption = QStringLiteral("提示");

// Months from the opening month to the use month, neither counted.
int monthsBetween(const QDate& opening, const QDate& used)
{
    // From 2023-11 to 2024-02 this gives 12 + 2 - 11 - 1 = 2, for December and January. The month
    // right after the opening gives 0 and the opening month itself -1. Days play no part.
    return (used.year() - opening.year()) * 12 + used.month() - opening.month() - 1;
}

// Dates are cut to the first so that comparing them compares months: 2024-03-15 and 2024-03-31
// both become 2024-03-01.
QDate firstOfMonth(const QDate& d) { return QDate(d.year(), d.month(), 1); }

} // namespace

TBillFormDescriptor TTCD001Form::Describe()
{
    TBillFormDescriptor d;
    d.BillKind = TTCD001Rule::Kind();
    d.Master = {QStringLiteral("TCD001"), QStringLiteral("SELECT * FROM TCD001"),
                QStringLiteral("BlKindNo,BlNo,ComNo,DeptNo,OperationEmpNo,RegDt,RecManNo,RecDt,BlProcStateNo,BlActStateNo,Memo"),
                QStringLiteral("BlNo")};
    // Rows are read through the view VCD002, while the table named for them is TCD002, the one the
    // asset code form searches before it deletes or stops a code.
    d.Detail = {QStringLiteral("TCD002"), QStringLiteral("SELECT * FROM VCD002"),
                QStringLiteral("BlKindNo,BlNo,RowNo,RowMark,BankrollNo,Num,PrimalValue,KeptMonth,StartAddupDepreci,UsedMonth,UsedYear,"
                               "RemainderRate,DepreciMeansNo,Memo"),
                QStringLiteral("RowNo")};
    d.Result = {QStringLiteral("VCD001"), QStringLiteral("SELECT * FROM VCD001"), {}, QStringLiteral("BlNo")};
    d.MasterEdits = {{QStringLiteral("ComNo"), QStringLiteral("公司")},
                     {QStringLiteral("DeptNo"), QStringLiteral("部门")},
                     {QStringLiteral("OperationEmpNo"), QStringLiteral("业务人")},
                     {QStringLiteral("RegDt"), QStringLiteral("登记日期")},
                     {QStringLiteral("Memo"), QStringLiteral("备注")},
                     {QStringLiteral("BlNo"), QStringLiteral("单据号码"), true},
                     {QStringLiteral("RecDt"), QStringLiteral("制单日期"), true},
                     {QStringLiteral("RecManNo"), QStringLiteral("制单人"), true},
                     {QStringLiteral("BlProcStateNo"), QStringLiteral("单据状态"), true}};
    // BankrollNo is looked up under TAC041, the code that the asset code form and the scheme form
    // both name for refreshing.
    d.Lookups = {{QStringLiteral("ComNo"), QStringLiteral("TAF022")},          {QStringLiteral("DeptNo"), QStringLiteral("TAF066_1")},
                 {QStringLiteral("OperationEmpNo"), QStringLiteral("TAF074")}, {QStringLiteral("RecManNo"), QStringLiteral("TAF074")},
                 {QStringLiteral("BlProcStateNo"), QStringLiteral("TAS032")},  {QStringLiteral("BankrollNo"), QStringLiteral("TAC041")},
                 {QStringLiteral("DepreciMeansNo"), QStringLiteral("TAS043")}};
    d.DetailColumns = {{QStringLiteral("RowNo"), 40, TCellEditorKind::Auto, true, false, QStringLiteral("行号")},
                       {QStringLiteral("BankrollNo"), 140, TCellEditorKind::Auto, false, false, QStringLiteral("资产")},
                       {QStringLiteral("Num"), 60, TCellEditorKind::Number, false, true, QStringLiteral("数量")},
                       {QStringLiteral("PrimalValue"), 90, TCellEditorKind::Number, false, true, QStringLiteral("单价")},
                       {QStringLiteral("UsedYear"), 70, TCellEditorKind::Number, false, false, QStringLiteral("使用年限")},
                       {QStringLiteral("DepreciMeansNo"), 100, TCellEditorKind::Auto, false, false, QStringLiteral("折旧方法")},
                       {QStringLiteral("RemainderRate"), 60, TCellEditorKind::Number, false, false, QStringLiteral("残值率")},
                       {QStringLiteral("UsedMonth"), 90, TCellEditorKind::Date, false, false, QStringLiteral("使用月份")},
                       {QStringLiteral("KeptMonth"), 80, TCellEditorKind::Number, false, false, QStringLiteral("已计提月份")},
                       {QStringLiteral("StartAddupDepreci"), 90, TCellEditorKind::Number, false, true, QStringLiteral("期初累计折旧")},
                       {QStringLiteral("Memo"), 160, TCellEditorKind::Auto, false, false, QStringLiteral("备注")}};
    d.MoneyFields = {QStringLiteral("PrimalValue"), QStringLiteral("StartAddupDepreci")};
    d.QuantityFields = {QStringLiteral("Num")};
    d.Rule = RuleOf<TTCD001Rule>();
    d.PrintTemplate = d.BillKind;
    return d;
}

TTCD001Form::TTCD001Form(QWidget* parent) : TvqQueryInputForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TCD001Form"));
    setWindowTitle(QStringLiteral("资产期初录入"));
    auto* query = new QFormLayout(panQuery());
    m_qBlNo = new QLineEdit(panQuery());
    m_qBlNo->setObjectName(QStringLiteral("QBlNo"));
    query->addRow(QStringLiteral("单据号码:"), m_qBlNo);
    // Captions are read as UTF-8 because they are Chinese; taken as Latin-1, like the plain object
    // names and codes, they would come out garbled.
    const auto lookup = [&](const char* name, const char* code, const char* caption) {
        auto* combo = new TvqLookUpComboBox2(panQuery());
        combo->setObjectName(QLatin1String(name));
        combo->setDispatchCode(QLatin1String(code));
        query->addRow(QString::fromUtf8(caption), combo);
        return combo;
    };
    // A range of days, from the first of this month to today.
    const auto range = [&](const char* from, const char* to, const char* caption) {
        auto* first = new TDateEdit(panQuery());
        first->setObjectName(QLatin1String(from));
        auto* last = new TDateEdit(panQuery());
        last->setObjectName(QLatin1String(to));
        // Today is the server's day, not the workstation's clock, whenever the form has a data
        // module to ask through.
        const QDate today = GetServerDateTime(DataModule() ? &DataModule()->DBConn : nullptr).date();
        first->setDate(QDate(today.year(), today.month(), 1));
        last->setDate(today);
        auto* line = new QHBoxLayout;
        line->addWidget(first);
        line->addWidget(new QLabel(QStringLiteral("至:"), panQuery()));
        line->addWidget(last);
        query->addRow(QString::fromUtf8(caption), line);
        return std::pair{first, last};
    };
    m_qCompany = lookup("QComNo", "TAF022", "公司:");
    m_qDept = lookup("QDeptNoLU", "TAF066_All_1", "部门:");
    m_qEmp = lookup("QOperationEmpNo", "TAF074", "业务人:");
    std::tie(m_qRegFrom, m_qRegTo) = range("QRegDtFrom", "QRegDtTo", "登记日期:");
    m_qRecMan = lookup("QRecManNo", "TAF074", "制单人:");
    std::tie(m_qRecFrom, m_qRecTo) = range("QRecDtFrom", "QRecDtTo", "制单日期:");
    // The business person is one of the department's staff, on the bill and in the query.
    if (QWidget* person = MasterControl(QStringLiteral("OperationEmpNo")))
        new TDepartmentStaffOffer(*person, *this, [this]() -> std::optional<QString> {
            // Outside append and edit no department is named. While entering, a bill without a
            // department yields an empty text, which is not the same answer as nullopt.
            if (!entering()) return std::nullopt;
            return datasetMaster.FieldByName(QStringLiteral("DeptNo")).AsString().trimmed();
        });
    new TDepartmentStaffOffer(*m_qEmp, *this, [this]() -> std::optional<QString> {
        const QString dept = TQueryConditionBuilder::ControlValue(*m_qDept);
        // ControlValue joins several keys with commas, so a comma means more than one department.
        // Only a single choice is passed on: "D01" is, "D01,D02" is not.
        if (dept.isEmpty() || dept.contains(u',')) return std::nullopt;
        return dept;
    });
    // The approval state narrows the list as it is shown, without reading it again.
    auto* approval = new QWidget(panQuery());
    approval->setObjectName(QStringLiteral("QSPRGroup"));
    auto* choices = new QHBoxLayout(approval);
    choices->setContentsMargins(0, 0, 0, 0);
    m_approval = new QButtonGroup(approval);
    // The ids run 0, 1, 2 in the order of the captions, and the list filter reads them as numbers,
    // so a caption moved or inserted here changes what the filter shows.
    int id = 0;
    for (const char* caption : {"全部", "已审批", "未审批"}) {
        auto* button = new QRadioButton(QString::fromUtf8(caption), approval);
        button->setChecked(id == 0);
        m_approval->addButton(button, id++);
        choices->addWidget(button);
    }
    connect(m_approval, &QButtonGroup::idClicked, this, [this](int choice) { approvalChanged(choice); });
    // 已审批 shows the bills whose state is 0, 未审批 those whose state is 1.
    m_approvalFilter = datasetResult.OnFilterRecord.connect([this](TDataSet& row, bool& accept) {
        // Choice 0 leaves accept as it came. The other choices can only turn it off, so a row
        // refused by another handler stays refused. A row without the field ExamineStateNo is
        // shown under neither.
        if (m_approvalChoice == 0) return;
        const TField* state = row.FindField(QStringLiteral("ExamineStateNo"));
        accept = accept && state && state->AsInteger() == (m_approvalChoice == 1 ? 0 : 1);
    });
    query->addRow(QStringLiteral("审批状态:"), approval);
}

// Switching from 已审批 to 未审批 changes only a number the dataset does not know of, and the filter is
// already on. Turning it off and on again makes the dataset put every row to the filter anew. Once
// on, it may stay on at choice 0, because the handler then lets the rows through.
void TTCD001Form::approvalChanged(int choice)
{
    m_approvalChoice = choice;
    const bool filtered = datasetResult.Filtered();
    datasetResult.SetFiltered(false);
    datasetResult.SetFiltered(filtered || choice != 0);
}

TTCD001Form::~TTCD001Form() = default;

TSqlCondition TTCD001Form::GetStartCondition() const
{
    TSqlCondition c;
    // Gives the pieces below something to be joined to with AND, however many of them are added.
    // The bill number returns early, past the date ranges too, so that a bill from an earlier
    // month is found although the ranges start out at the current month. The pattern and the
    // ESCAPE clause must agree on the backslash.
    c.sql(QStringLiteral("1=1"));
    // A typed bill number is the whole condition.
    if (const QString typed = m_qBlNo->text().trimmed(); !typed.isEmpty())
        return c.sql(QStringLiteral(" AND BlNo LIKE ")).value(LikeContainsPattern(typed)).sql(QStringLiteral(" ESCAPE '\\'"));
    // An empty choice adds no condition. Keys such as "A,B" become an IN list of two values, and
    // empty parts between commas are dropped.
    const auto choice = [&c](const TvqLookUpComboBox2* combo, const char* column) {
        if (const QString keys = TQueryConditionBuilder::ControlValue(*combo); !keys.isEmpty())
            c.sql(QStringLiteral(" AND %1 IN ").arg(QLatin1String(column))).valueList(keys.split(u',', Qt::SkipEmptyParts));
    };
    // Each end may be left empty and is then open; the order is tested only when both are given.
    // The upper end is the day after, not included: up to 2024-05-17 asks for less than
    // 2024-05-18, so a bill recorded on the 17th at 16:30 is found. RecDt is stored with its time,
    // and a plain <= on the day would lose it.
    const auto days = [&c](const TDateEdit* from, const TDateEdit* to, const char* column) {
        if (!from->isEmpty() && !to->isEmpty() && from->date() > to->date())
            throw Exception(QStringLiteral("结束日期不能小于起始日期，请您重选(输)日期。"));
        if (!from->isEmpty()) c.sql(QStringLiteral(" AND %1 >= ").arg(QLatin1String(column))).value(Variant(DateTime::fromQDate(from->date())));
        if (!to->isEmpty())
            c.sql(QStringLiteral(" AND %1 < ").arg(QLatin1String(column))).value(Variant(DateTime::fromQDate(to->date().addDays(1))));
    };
    choice(m_qCompany, "ComNo");
    // Departments are matched by path prefix: a chosen path 01 takes 01 itself and 0102. When a
    // department and one below it are both chosen, the inner query names some twice, but IN still
    // gives each bill once.
    if (const QString depts = TQueryConditionBuilder::ControlValue(*m_qDept); !depts.isEmpty())
        // A department chosen takes the departments below it.
        c.sql(QStringLiteral(" AND DeptNo IN (SELECT D.DeptNo FROM TAF066 D INNER JOIN TAF066 P ON D.NoPath LIKE P.NoPath + '%' WHERE P.DeptNo IN "))
            .valueList(depts.split(u',', Qt::SkipEmptyParts))
            .sql(QStringLiteral(")"));
    choice(m_qEmp, "OperationEmpNo");
    days(m_qRegFrom, m_qRegTo, "RegDt");
    choice(m_qRecMan, "RecManNo");
    days(m_qRecFrom, m_qRecTo, "RecDt");
    return c;
}

// The rate and month checks ask this first, so a field change outside append and edit neither
// corrects a value nor shows a message.
bool TTCD001Form::entering() const { return GetFormState() == FormStates::Append || GetFormState() == FormStates::Edit; }

void TTCD001Form::InitNewRecord()
{
    TvqQueryInputForm::InitNewRecord();
    TADOConnection* conn = DataModule() ? &DataModule()->DBConn : nullptr;
    // The clock is read once for both dates, so they cannot fall on different days around
    // midnight. RegDt keeps the day alone, RecDt the time as well.
    const DateTime now = GetServerDateTime(conn);
    datasetMaster.FieldByName(QStringLiteral("RegDt")).SetValue(Variant(now.datePart()));
    datasetMaster.FieldByName(QStringLiteral("RecDt")).SetValue(Variant(now));
    if (DataModule()) datasetMaster.FieldByName(QStringLiteral("RecManNo")).SetValue(Variant(DataModule()->LoginInfo.HandlerNo));
    datasetMaster.FieldByName(QStringLiteral("BlKindNo")).SetValue(Variant(TTCD001Rule::Kind()));
    datasetMaster.FieldByName(QStringLiteral("BlProcStateNo")).SetValue(Variant(QStringLiteral("STA")));
    datasetMaster.FieldByName(QStringLiteral("BlActStateNo")).SetValue(Variant(QStringLiteral("Active")));
}

void TTCD001Form::DataSetOpened(TDataSet& dataSet)
{
    TvqQueryInputForm::DataSetOpened(dataSet);
    if (&dataSet == &datasetMaster) {
        m_links.clear();
        // Another company can have another opening month, so rows that were right before may no
        // longer be.
        m_links.push_back(datasetMaster.FieldByName(QStringLiteral("ComNo")).OnChange.connect([this](TField&) { checkAllUsedMonths(); }));
        return;
    }
    if (&dataSet != &datasetDetail) return;
    // Links, text handlers and row helpers belong to one opening of the detail and are replaced
    // together. The master's links are kept apart in m_links, so opening one dataset does not
    // touch those of the other.
    m_rowLinks.clear();
    m_texts.clear();
    m_rowHelpers.clear();
    m_rowHelpers.push_back(std::make_unique<TDatasetRowNum>(&datasetDetail, QStringLiteral("RowNo")));
    m_rowHelpers.push_back(std::make_unique<TDatasetRowMark>(&datasetDetail, QStringLiteral("RowMark"), QString()));
    m_rowLinks.push_back(datasetDetail.FieldByName(QStringLiteral("BankrollNo")).OnChange.connect([this](TField&) {
        if (!entering() || m_busy) return;
        // Choosing an asset supplies a quantity of 1 where there is none or 0; a quantity already
        // typed, say 3, stays.
        TField& num = datasetDetail.FieldByName(QStringLiteral("Num"));
        QScopedValueRollback<bool> busy(m_busy, true);
        if (num.IsNull() || num.AsFloat() == 0) num.SetValue(Variant(1));
    }));
    m_rowLinks.push_back(datasetDetail.FieldByName(QStringLiteral("Num")).OnChange.connect([this](TField& f) { numChanged(f); }));
    m_rowLinks.push_back(datasetDetail.FieldByName(QStringLiteral("RemainderRate")).OnChange.connect([this](TField& f) { rateChanged(f); }));
    // checkUsedMonth writes UsedMonth and KeptMonth itself, and without the test on m_busy here
    // and in the next handler those writes would be checked again.
    m_rowLinks.push_back(datasetDetail.FieldByName(QStringLiteral("UsedMonth")).OnChange.connect([this](TField&) {
        if (!m_busy) checkUsedMonth(true);
    }));
    m_rowLinks.push_back(datasetDetail.FieldByName(QStringLiteral("KeptMonth")).OnChange.connect([this](TField&) {
        if (!m_busy) checkKeptMonth();
    }));
    // Turns the stored fraction back into the percentage that was typed: 0.05 is shown as 5%. The
    // C locale keeps the decimal sign a point on any workstation.
    m_texts.push_back(datasetDetail.FieldByName(QStringLiteral("RemainderRate")).OnGetText.connect([](TField& f, QString& out, bool) {
        out = f.IsNull() ? QString() : QLocale(QLocale::C).toString(f.AsFloat() * 100.0, 'g', 6) + u'%';
    }));
    // Only the display drops the day. The stored date still has one, which is why the checks cut
    // it to the first of the month.
    datasetDetail.FieldByName(QStringLiteral("UsedMonth")).SetDisplayFormat(QStringLiteral("yyyy-MM"));
}

void TTCD001Form::numChanged(TField& num)
{
    // Null is left alone, so a row can be filled in any order. Zero or less is told and becomes 1,
    // written under m_busy.
    if (m_busy || num.IsNull() || num.AsFloat() > 0) return;
    messageBox(this, QStringLiteral("数量不能小于1"), HintCaption);
    QScopedValueRollback<bool> busy(m_busy, true);
    num.SetValue(Variant(1));
}

// The rate is typed as a percentage and kept as a fraction of whole percents.
void TTCD001Form::rateChanged(TField& rate)
{
    if (m_busy || !entering() || rate.IsNull()) return;
    // Needed for the write at the end: 0.05 sent through here again would round to 0 and be
    // refused.
    QScopedValueRollback<bool> busy(m_busy, true);
    // Typing 5 or 5.4 gives 0.05. Typing 0.3 rounds to 0, is told, and becomes 0.01. What is kept
    // therefore lies between 0.01 and 0.99.
    double value = std::round(rate.AsFloat()) / 100.0;
    if (value >= 1 || value <= 0) {
        messageBox(this, QStringLiteral("残值率必须录入1到100之间的数值"), HintCaption);
        value = 0.01;
    }
    rate.SetValue(Variant(value));
}

std::optional<QDate> TTCD001Form::openingMonth()
{
    TField& company = datasetMaster.FieldByName(QStringLiteral("ComNo"));
    // Without a data module, a company or a date set for that company there is no opening month,
    // and the callers then check nothing. The date is read from the database on each call, so a
    // company just changed counts at once.
    if (!DataModule() || company.IsNull()) return std::nullopt;
    auto row = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT BankrollStartAccountDt FROM TAF022 WHERE ComNo = :Com"),
                               {{QStringLiteral("Com"), company.Value()}});
    if (row->IsEmpty() || row->FieldByName(QStringLiteral("BankrollStartAccountDt")).IsNull()) return std::nullopt;
    return firstOfMonth(row->FieldByName(QStringLiteral("BankrollStartAccountDt")).AsDateTime().date());
}

// Checks the current detail row and answers false only when it had to move the use month. With
// tell false it moves the month silently, for a caller that checks many rows and reports once.
bool TTCD001Form::checkUsedMonth(bool tell)
{
    if (!entering()) return true;
    const std::optional<QDate> opening = openingMonth();
    TField& used = datasetDetail.FieldByName(QStringLiteral("UsedMonth"));
    if (!opening || used.IsNull()) return true;
    // Both fields may be written below, and each has a change handler that would otherwise start
    // another check.
    QScopedValueRollback<bool> busy(m_busy, true);
    TField& kept = datasetDetail.FieldByName(QStringLiteral("KeptMonth"));
    const QDate month = firstOfMonth(used.AsDateTime().date());
    if (month > *opening) {
        // With opening 2024-01 and use month 2024-04, least is 2, for February and March. An empty
        // count or 1 is raised to 2, while 5 stays.
        const int least = monthsBetween(*opening, month);
        if (kept.IsNull() || kept.AsFloat() < least) kept.SetValue(Variant(least));
        return true;
    }
    // A use month at or before the opening is moved to the month after it: with opening 2024-01,
    // 2023-09 becomes 2024-02, and the month count is raised to 1 if it is empty or lower.
    const QDate next = opening->addMonths(1);
    if (tell)
        messageBox(this, QStringLiteral("使用月份必须大于系统开账月份(") + next.toString(QStringLiteral("yyyy-MM")) + u')', HintCaption);
    used.SetValue(Variant(DateTime::fromQDate(next)));
    if (kept.IsNull() || kept.AsFloat() < 1) kept.SetValue(Variant(1));
    return false;
}

void TTCD001Form::checkAllUsedMonths()
{
    if (!entering() || !datasetDetail.Active() || datasetDetail.IsEmpty()) return;
    bool moved = false;
    for (datasetDetail.First(); !datasetDetail.Eof(); datasetDetail.Next()) {
        // checkUsedMonth may write to the row, so the row is put into edit first and posted before
        // moving on. The walk ends on the first row, not on the one that was current.
        if (datasetDetail.State() == dsBrowse) datasetDetail.Edit();
        if (!checkUsedMonth(false)) moved = true;
        if (datasetDetail.State() != dsBrowse) datasetDetail.Post();
    }
    datasetDetail.First();
    // One message stands for all the rows moved; the opening month is read again only to name the
    // month in it.
    if (moved)
        if (const std::optional<QDate> opening = openingMonth())
            messageBox(this, QStringLiteral("使用月份必须大于系统开账月份(") + opening->addMonths(1).toString(QStringLiteral("yyyy-MM")) + u')',
                       HintCaption);
}

void TTCD001Form::checkKeptMonth()
{
    if (!entering()) return;
    const std::optional<QDate> opening = openingMonth();
    const TField& used = datasetDetail.FieldByName(QStringLiteral("UsedMonth"));
    TField& kept = datasetDetail.FieldByName(QStringLiteral("KeptMonth"));
    // An empty count is accepted here; checkUsedMonth fills it when a use month is entered.
    if (!opening || used.IsNull() || kept.IsNull()) return;
    const int least = monthsBetween(*opening, firstOfMonth(used.AsDateTime().date()));
    // The same lower limit as in checkUsedMonth: with opening 2024-01 and use month 2024-04, a
    // typed 1 is told and becomes 2, and anything from 2 up stands.
    if (kept.AsFloat() >= least) return;
    messageBox(this, QStringLiteral("已计提月份应大于等于") + QString::number(least), HintCaption);
    QScopedValueRollback<bool> busy(m_busy, true);
    kept.SetValue(Variant(least));
}

} // namespace orvia::modules::assets
