/*
 * Enters bills that set an accounting price on the lines of an existing sales delivery and shows
 * the gross profit this price gives. A new bill starts in the query dialog: the user picks a
 * delivery and ticks lines, accept checks the choice, and TakeDelivery copies it into the form's
 * master and detail datasets. From then on the untaxed accounting price drives the taxed price,
 * the accounting amount, the row's profit and the total through dataset events. Before saving,
 * CheckBeforePost tests the rows, and the rule class fills in the bill kind.
 */
#include "modules/sales/prices/TTBB015Form.h"

#include "modules/sales/common/SalesBillParts.h"

#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/checks/ClosedPeriods.h"
#include "framework/data/datamodules/DatasetX.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/data/checks/RecordChecks.h"
#include "framework/forms/DepartmentStaff.h"
#include "framework/forms/import/ImportRows.h"
#include "platform/core/Currency.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/Action.h"
#include "platform/ui/Edits.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumns.h"

#include <QAction>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include <cmath>

namespace orvia::modules::sales {

namespace {

// Serves as the bill kind in new rows, the name of the master, the print template and the filter
// of the business types, so a change here reaches all of them.
const QString Kind = QStringLiteral("TBB015");
const QString Mark = QStringLiteral("mark");

QString field(const char* name) { return QString::fromLatin1(name); }

// Gives an empty string for a missing field as well as for a null one, so callers need not tell
// the two apart.
QString textOf(const TDataSet& ds, const char* name)
{
    const TField* f = ds.FindField(field(name));
    return f && !f->IsNull() ? f->AsString().trimmed() : QString();
}

QFormLayout* queryRows(QWidget* panel)
{
    // A panel can hold one layout only, so an existing form layout is extended and a new one made
    // only when there is none.
    if (auto* rows = qobject_cast<QFormLayout*>(panel->layout())) return rows;
    return new QFormLayout(panel);
}

TvqLookUpComboBox2* lookupRow(QFormLayout& rows, QWidget* parent, const char* name, const char* code, const char* caption)
{
    auto* combo = new TvqLookUpComboBox2(parent);
    combo->setObjectName(QLatin1String(name));
    combo->setDispatchCode(QLatin1String(code));
    rows.addRow(QString::fromUtf8(caption), combo);
    return combo;
}

QLineEdit* textRow(QFormLayout& rows, QWidget* parent, const char* name, const char* caption)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    rows.addRow(QString::fromUtf8(caption), e);
    return e;
}

std::pair<TDateEdit*, TDateEdit*> dayRow(QFormLayout& rows, QWidget* parent, const char* from, const char* to, const char* caption)
{
    auto* a = new TDateEdit(parent);
    a->setObjectName(QLatin1String(from));
    auto* b = new TDateEdit(parent);
    b->setObjectName(QLatin1String(to));
    auto* line = new QHBoxLayout;
    line->addWidget(a);
    line->addWidget(new QLabel(QStringLiteral("至"), parent));
    line->addWidget(b);
    rows.addRow(QString::fromUtf8(caption), line);
    return {a, b};
}

const struct {
    const char* name;
    const char* caption;
} Captions[] = {{"BlNo", "单据号码"},         {"SellBN", "销货单号"},       {"ComNo", "公司"},             {"DeptNo", "业务部门"},
                {"EmpNo", "业务员"},          {"CAUnitNo", "客户"},         {"OperationDt", "业务日期"},    {"OperationTypeNo", "业务类型"},
                {"PALDeptNo", "损益部门"},    {"PALEmpNo", "损益人员"},     {"RecManNo", "制单人"},        {"RecDt", "制单时间"},
                {"Memo", "备注"},             {"RowNo", "行号"},            {"PrdWithinNo", "商品"},       {"Num", "数量"},
                {"Price", "销售单价"},        {"Taxrate", "税率"},          {"UnTxSum", "未税金额"},       {"TxSum", "含税金额"},
                {"SaleCost", "销售成本"},     {"SaleCostPrice", "成本单价"}, {"UnTxCalcPrice", "未税核算单价"}, {"TxCalcPrice", "含税核算单价"},
                {"UnTxCalc", "未税核算金额"}, {"Grossprofit", "毛利"},       {"Grossprofit2", "毛利"},      {"ComNm", "公司"},
                {"DeptNm", "业务部门"},       {"EmpNm", "业务员"},           {"CAUnitNm", "客户"},          {"PALDeptNm", "损益部门"},
                {"PALEmpNm", "损益人员"},     {"OperationTypeName", "业务类型"}, {"RecManName", "制单人"},  {"BlProcStateName", "单据状态"}};

// Works on the bill's datasets and the delivery's alike: captions whose field the dataset lacks
// are passed over. Must be called after opening, when the fields exist.
void label(TDataSet& ds)
{
    for (const auto& c : Captions)
        if (TField* f = ds.FindField(field(c.name))) f->SetDisplayLabel(QString::fromUtf8(c.caption));
    for (int i = 0; i < ds.FieldCount(); ++i) {
        TField& f = ds.Fields(i);
        if (import::isAmountType(f.DataType()) || f.DataType() == ftFloat) f.SetDisplayFormat(QStringLiteral("#,##0.00"));
    }
    // Has to come after the loop, which may have given Num two fixed decimals; here 5 shows as 5
    // and 5.25 as 5.25.
    if (TField* num = ds.FindField(field("Num"))) num->SetDisplayFormat(QStringLiteral("#,##0.##"));
}

// The gross profit at the accounting price, none when it comes to 0 or the row has no accounting price.
std::optional<Currency> grossProfit(const TDataSet& row)
{
    // The taxed price only tells whether a price is set; the amount comes from the untaxed one.
    // With UnTxSum 1000, UnTxCalcPrice 80 and Num 10 the accounting amount is 800 and the profit
    // 200. The product becomes a Currency before the subtraction, so the comparison with zero
    // below is made on exact amounts.
    const TField& taxed = row.FieldByName(field("TxCalcPrice"));
    const double rate = row.FieldByName(field("Taxrate")).AsFloat();
    // A rate of -1 makes the factor 1 + rate zero, so no taxed price can be derived; the OnChange
    // handler and CheckBeforePost treat the same case apart.
    if (taxed.IsNull() || rate + 1 == 0) return std::nullopt;
    const Currency calc = Currency::fromDouble(row.FieldByName(field("UnTxCalcPrice")).AsFloat() * row.FieldByName(field("Num")).AsFloat());
    const Currency profit = row.FieldByName(field("UnTxSum")).AsCurrency() - calc;
    if (profit == Currency()) return std::nullopt;
    return profit;
}

class TTBB015Rule : public TSalesDatedRule {
public:
    using TSalesDatedRule::TSalesDatedRule;

protected:
    void BeforeSave() override
    {
        TSalesDatedRule::BeforeSave();
        // A deleted bill needs neither a business type nor completed rows, so only the base
        // class's checks run for it.
        if (SaveMode == SaveModes::Delete) return;
        TADODataSet& m = *GetDatasetInfo(DatasetKind::Master)->DataSet;
        checks::CheckRequiredFields(m, QStringLiteral("OperationTypeNo"));
        // Every new row is of the bill's kind.
        TADODataSet& r = *GetDatasetInfo(DatasetKind::Detail)->DataSet;
        const Variant kind = m.FieldByName(field("BlKindNo")).Value();
        // TakeDelivery leaves BlKindNo empty in the rows it appends; they get it here, from the
        // master. Rows that already have a kind are not edited and so stay unchanged.
        for (r.First(); !r.Eof(); r.Next())
            if (r.FieldByName(field("BlKindNo")).IsNull()) {
                r.Edit();
                r.FieldByName(field("BlKindNo")).SetValue(kind);
                r.Post();
            }
    }
};

} // namespace

// ---------------------------------------------------------------------------

TtoTBB015QueryDlg::TtoTBB015QueryDlg(TADOConnection& connection, QWidget* parent) : TvqMasterDetailQueryDialog(parent), m_connection(connection)
{
    setObjectName(QStringLiteral("toTBB015QueryDlg"));
    setWindowTitle(QStringLiteral("销货单查询"));
    Deliveries.SetConnection(&connection);
    SetResultDataSet(&Deliveries);
    SetDetailDataSet(&Lines);
    QFormLayout& rows = *queryRows(panCondition);
    edtBillNO = textRow(rows, panCondition, "edtBillNO", "单据号码:");
    std::tie(dtFrom, dtTo) = dayRow(rows, panCondition, "dtFrom", "dtTo", "业务日期:");
    QComNo = lookupRow(rows, panCondition, "QComNo", "TAF022", "公司:");
    qDeptNo = lookupRow(rows, panCondition, "qDeptNo", "TAF066_1", "部门:");
    qEmpNo = lookupRow(rows, panCondition, "qEmpNo", "TAF074", "业务员:");
    vqLookUpComboBox25 = lookupRow(rows, panCondition, "vqLookUpComboBox25", "TAF071", "往来单位:");
    vqLookUpComboBox26 = lookupRow(rows, panCondition, "vqLookUpComboBox26", "TAF062", "仓库:");
    // The range starts on the first of the month by the server's clock, so a wrong workstation
    // date does not shift it.
    const QDate today = GetServerDateTime(&connection).date();
    dtFrom->setDate(QDate(today.year(), today.month(), 1));
    dtTo->setDate(today);
    // Each move to another delivery reads its lines again and ticks them all, so ticks set by hand
    // last only while the delivery stays current.
    m_scroll = Deliveries.AfterScroll.connect([this](TDataSet&) { ReadLines(); });
    // A click in the mark column turns the tick of the current line over and posts it at once, so
    // TakeDelivery reads the stored state without a pending edit.
    gridResult->OnCellClick = [this](TColumn& column) {
        if (column.FieldName().compare(Mark, Qt::CaseInsensitive) != 0 || !Lines.Active() || Lines.IsEmpty()) return;
        Lines.Edit();
        Lines.FieldByName(Mark).SetValue(Variant(!Lines.FieldByName(Mark).AsBoolean()));
        Lines.Post();
    };
    // The base handler must go first; otherwise OK would also run ChooseOk beside the accept
    // below, which holds the checks.
    disconnect(ActionOK, &QAction::triggered, this, &TvqQueryDialog::ChooseOk);
    connect(ActionOK, &QAction::triggered, this, [this] { accept(); });
}

// A bill number stands alone: once one is typed, the dates and the other choices are ignored, so a
// delivery outside the chosen month is still found. The helpers append further terms, for which
// "1=1" gives a first one to join to.
TSqlCondition TtoTBB015QueryDlg::GetWhereParams()
{
    TSqlCondition c(QStringLiteral("QryV"));
    c.sql(QStringLiteral("1=1"));
    if (const QString no = edtBillNO->text().trimmed(); !no.isEmpty()) {
        AddContains(c, "BlNo", no);
        return c;
    }
    AddDayRange(c, "OperationDt", dtFrom, dtTo);
    AddChosen(c, "DeptNo", qDeptNo);
    AddChosen(c, "EmpNo", qEmpNo);
    AddChosen(c, "CAUnitNo", vqLookUpComboBox25);
    AddChosen(c, "DepotNo", vqLookUpComboBox26);
    if (const QStringList companies = ChosenKeys(QComNo); companies.size() == 1) c.sql(QStringLiteral(" AND ComNo = ")).value(companies.first());
    return c;
}

// Works in two steps with separate messages: an error while the condition is built is shown as a
// hint and leaves the old list untouched, while one from closing, opening or reading is shown as
// an error.
void TtoTBB015QueryDlg::Query()
{
    TSqlCondition c(QStringLiteral("QryV"));
    try {
        // The dialog opens on an empty list.
        const TSqlCondition where = InFirstQuery() ? TSqlCondition(QStringLiteral("QryV")).sql(QStringLiteral("1=2")) : GetWhereParams();
        // Limits the list to deliveries that have lines in the view ReadLines reads from. The
        // condition is merged with its parameters, so the values typed by the user stay bound and
        // are not pasted into the text.
        c.sql(QStringLiteral("SELECT * FROM VBC003 WHERE BlKindNo = 'TBC003' AND BlNo IN (SELECT DISTINCT BlNo FROM VBC004_02 WHERE "
                             "BlKindNo = 'TBC003') AND "));
        c.statement(where.Text(), where.Params());
        c.sql(QStringLiteral(" ORDER BY OperationDt, BlNo"));
    } catch (const std::exception& e) {
        MessageBox(this, QString::fromUtf8(e.what()), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    try {
        Deliveries.Close();
        OpenSqlCondition(Deliveries, m_connection, c);
        label(Deliveries);
        ReadLines();
        ShowRecordCount();
    } catch (const std::exception& e) {
        MessageBox(this, QString::fromUtf8(e.what()), QStringLiteral("出错"), MB_OK | MB_ICONERROR);
    }
}

void TtoTBB015QueryDlg::ReadLines()
{
    // Without a current delivery the query still runs, with an empty number, so that Lines is
    // refilled and has its fields when the mark column is labelled below.
    const QString no = Deliveries.Active() && !Deliveries.IsEmpty() ? textOf(Deliveries, "BlNo") : QString();
    auto lines = bills::openRows(m_connection,
                                 QStringLiteral("SELECT * FROM VBC004_02 WHERE BlKindNo = 'TBC003' AND BlNo = :No ORDER BY RowNo, RowMark"),
                                 {{QStringLiteral("No"), Variant(no)}});
    import::copyRows(*lines, Lines, Mark);
    label(Lines);
    Lines.FieldByName(Mark).SetDisplayLabel(QString());
    TickAll(true);
}

// Walks the rows with the dataset's own cursor and ends on the first line; the position before the
// call is not kept.
void TtoTBB015QueryDlg::TickAll(bool on)
{
    if (!Lines.Active()) return;
    for (Lines.First(); !Lines.Eof(); Lines.Next()) {
        Lines.Edit();
        Lines.FieldByName(Mark).SetValue(Variant(on));
        Lines.Post();
    }
    Lines.First();
}

// OK closes the dialog only with a current delivery whose business date passes the closed-period
// check. A refusal leaves the dialog open for another choice; a delivery without a date skips the
// date check.
void TtoTBB015QueryDlg::accept()
{
    if (!Deliveries.Active() || Deliveries.IsEmpty()) {
        MessageBox(this, QStringLiteral("没有明细数据不能导入！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    const TField& day = Deliveries.FieldByName(field("OperationDt"));
    if (!day.IsNull() && !checks::CheckDateAfterCheckout(day.AsDateTime(), &m_connection)) return;
    setModalResult(mrOk);
}

// ---------------------------------------------------------------------------

TBillFormDescriptor TTBB015Form::Describe()
{
    TBillFormDescriptor d;
    d.BillKind = Kind;
    // The field list names what belongs to the bill itself. ComNo, DeptNo, EmpNo, CAUnitNo and
    // OperationDt are missing from it because they come from the delivery that SellBN points to.
    d.Master = {Kind, QStringLiteral("SELECT * FROM VBB015"),
                QStringLiteral("BlNo,SellBN,RecDt,RecManNo,Memo,BlKindNo,BlProcStateNo,BlActStateNo,OperationTypeNo,PALDeptNo,PALEmpNo"),
                field("BlNo")};
    // Here too the copied product, number and amounts are left out of the list; SellBillRowMark
    // links the row to its delivery line, and the two accounting prices are the bill's own data.
    d.Detail = {QStringLiteral("TBB016"), QStringLiteral("SELECT * FROM VBB016"),
                QStringLiteral("BlNo,RowNo,RowMark,SellBillRowMark,TxCalcPrice,UnTxCalcPrice,BlKindNo"), field("RowNo")};
    d.Result = {QStringLiteral("VBB015"), QStringLiteral("SELECT * FROM VBB015"), {}, field("BlNo")};
    d.MasterEdits = {{field("BlNo"), QStringLiteral("单据号码"), true},     {field("SellBN"), QStringLiteral("销货单号"), true},
                     {field("ComNo"), QStringLiteral("公司"), true},        {field("DeptNo"), QStringLiteral("业务部门"), true},
                     {field("EmpNo"), QStringLiteral("业务员"), true},      {field("CAUnitNo"), QStringLiteral("客户"), true},
                     {field("OperationDt"), QStringLiteral("业务日期"), true}, {field("OperationTypeNo"), QStringLiteral("业务类型")},
                     {field("PALDeptNo"), QStringLiteral("损益部门")},      {field("PALEmpNo"), QStringLiteral("损益人员")},
                     {field("RecManNo"), QStringLiteral("制单人"), true},   {field("RecDt"), QStringLiteral("制单时间"), true},
                     {field("Memo"), QStringLiteral("备注")}};
    d.Lookups = {{field("ComNo"), QStringLiteral("TAF022")},        {field("DeptNo"), QStringLiteral("TAF066_1")},
                 {field("EmpNo"), QStringLiteral("TAF074")},        {field("CAUnitNo"), QStringLiteral("TAF071")},
                 {field("OperationTypeNo"), QStringLiteral("TAF080")}, {field("PALDeptNo"), QStringLiteral("TAF066_1")},
                 {field("PALEmpNo"), QStringLiteral("TAF074")},     {field("RecManNo"), QStringLiteral("TAF074")},
                 {field("PrdWithinNo"), QStringLiteral("TAF068")}};
    // UnTxCalcPrice is the one column with a false in the fourth place: it is the price the user
    // types, and TxCalcPrice and UnTxCalc are derived from it in DataSetOpened.
    d.DetailColumns = {{field("RowNo"), 40, TCellEditorKind::Auto, true, false, QStringLiteral("行号")},
                       {field("PrdWithinNo"), 160, TCellEditorKind::Auto, true, false, QStringLiteral("商品")},
                       {field("Num"), 70, TCellEditorKind::Number, true, true, QStringLiteral("数量")},
                       {field("Price"), 80, TCellEditorKind::Number, true, false, QStringLiteral("销售单价")},
                       {field("Taxrate"), 60, TCellEditorKind::Number, true, false, QStringLiteral("税率")},
                       {field("UnTxSum"), 90, TCellEditorKind::Number, true, true, QStringLiteral("未税金额")},
                       {field("SaleCost"), 90, TCellEditorKind::Number, true, true, QStringLiteral("销售成本")},
                       {field("SaleCostPrice"), 80, TCellEditorKind::Number, true, false, QStringLiteral("成本单价")},
                       {field("UnTxCalcPrice"), 90, TCellEditorKind::Number, false, false, QStringLiteral("未税核算单价")},
                       {field("TxCalcPrice"), 90, TCellEditorKind::Number, true, false, QStringLiteral("含税核算单价")},
                       {field("UnTxCalc"), 90, TCellEditorKind::Number, true, true, QStringLiteral("未税核算金额")},
                       {field("Grossprofit2"), 90, TCellEditorKind::Number, true, true, QStringLiteral("毛利")}};
    d.CostFields = {field("SaleCost"), field("SaleCostPrice"), field("Grossprofit2")};
    d.Rule = RuleOf<TTBB015Rule>();
    d.PrintTemplate = Kind;
    return d;
}

TTBB015Form::TTBB015Form(QWidget* parent) : TvqQueryInputForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TBB015Form"));
    setWindowTitle(QStringLiteral("核算单价调整单"));
    // The gross profit at the accounting price, computed in the entry grid only.
    datasetDetail.CreateField(field("Grossprofit2"), ftCurrency, 0, fkCalculated).SetReadOnly(true);
    // Recomputes the profit of a row from its current values. The checks let the handler run on a
    // dataset that lacks the fields or has Grossprofit2 as a stored field. No profit is written as
    // null, so the cell stays blank and does not show 0.00.
    datasetDetail.OnCalcFields.add([](TDataSet& ds) {
        TField* profit = ds.FindField(field("Grossprofit2"));
        TField* calc = ds.FindField(field("UnTxCalc"));
        if (!profit || profit->FieldKind() != fkCalculated || !ds.FindField(field("TxCalcPrice"))) return;
        const std::optional<Currency> p = grossProfit(ds);
        profit->SetValue(p ? Variant(*p) : Variant::null());
        (void)calc;
    });
    QFormLayout& query = *queryRows(panQuery());
    qBlNo = textRow(query, panQuery(), "qBlNo", "单据号码:");
    qSellBN = textRow(query, panQuery(), "qSellBN", "销货单号:");
    qComNo = lookupRow(query, panQuery(), "qComNo", "TAF022", "公司:");
    qDeptNo = lookupRow(query, panQuery(), "qDeptNo", "TAF066_1", "业务部门:");
    qEmpNo = lookupRow(query, panQuery(), "qEmpNo", "TAF074", "业务员:");
    qOperationTypeNo = lookupRow(query, panQuery(), "qOperationTypeNo", "TAF080", "业务类型:");
    // TAF080 holds business types of other bill kinds too, as the filter on BlKindNo shows; the
    // entry control gets the same filter further down.
    qOperationTypeNo->setFilter(QStringLiteral("BlKindNo = ") + sql::quotedLiteral(Kind));
    qOperationTypeNo->setFiltered(true);
    std::tie(OperationDtfrom, OperationDtto) = dayRow(query, panQuery(), "OperationDtfrom", "OperationDtto", "业务日期:");
    qCAUnitNo = lookupRow(query, panQuery(), "qCAUnitNo", "TAF071", "客户:");
    qvqLookUpComboBox23 = lookupRow(query, panQuery(), "qvqLookUpComboBox23", "TAF068", "商品名称:");
    qPALDeptNo = AddDepartmentTree(query, panQuery(), "qPALDeptNo", "损益部门:");
    qPALEmpNo = lookupRow(query, panQuery(), "qPALEmpNo", "TAF074", "损益人员:");
    vqLookUpComboBox21 = lookupRow(query, panQuery(), "vqLookUpComboBox21", "TAF074", "制单人:");
    QMemo = textRow(query, panQuery(), "QMemo", "备注:");
    const QDate today = GetServerDateTime(DataModule() ? &DataModule()->DBConn : nullptr).date();
    OperationDtfrom->setDate(QDate(today.year(), today.month(), 1));
    OperationDtto->setDate(today);

    m_total = new QLineEdit(panSingleTable());
    m_total->setObjectName(QStringLiteral("GrossprofitSum"));
    m_total->setReadOnly(true);
    if (auto* entry = qobject_cast<QFormLayout*>(panSingleTable()->layout())) entry->addRow(QStringLiteral("毛利合计:"), m_total);
    // Rows come from the delivery only.
    if (TAction* append = Action(QStringLiteral("actAppend"))) append->OnExecute = [this](TAction*) { AppendFromDelivery(); };
    // Names absent from the form give a null action and are skipped. Hiding alone would not last
    // for the enabled state, so OnUpdate disables the action again each time it is updated.
    for (const char* name : {"actAppendDetail", "actDeleteDetail", "ActAppendDetail", "ActDeleteDetail"})
        if (TAction* a = Action(QString::fromLatin1(name))) {
            a->setVisible(false);
            a->OnUpdate = [](TAction* self) { self->setEnabled(false); };
        }
    // Ties the staff lookup to the department beside it. The callback returns no value outside
    // entry, which is different from an empty string: that one means entry with no department
    // chosen yet.
    if (auto* staff = qobject_cast<TvqDBLookUpComboBox2*>(MasterControl(field("PALEmpNo")))) {
        staff->DepNoCompent = qobject_cast<TvqDBLookUpComboBox2*>(MasterControl(field("PALDeptNo")));
        new TDepartmentStaffOffer(*staff, *this, [this]() -> std::optional<QString> {
            if (!entering()) return std::nullopt;
            return textOf(datasetMaster, "PALDeptNo");
        });
    }
    if (auto* types = qobject_cast<TvqDBLookUpComboBox2*>(MasterControl(field("OperationTypeNo")))) {
        types->SetFilter(QStringLiteral("BlKindNo = ") + sql::quotedLiteral(Kind));
        types->SetFiltered(true);
    }
    // Posting a row changes the total as much as opening does. The links are kept in a member so
    // that the destructor can cut them.
    m_totalLinks.push_back(datasetDetail.AfterOpen.connect([this](TDataSet&) { refreshTotal(); }));
    m_totalLinks.push_back(datasetDetail.AfterPost.connect([this](TDataSet&) { refreshTotal(); }));
}

TTBB015Form::~TTBB015Form()
{
    // The handlers capture this and use the form's members, so the links are cut before the
    // members go; a dataset event fired later in the destruction then finds no handler.
    m_totalLinks.clear();
    m_lineLinks.clear();
    m_links.clear();
}

bool TTBB015Form::entering() const { return GetFormState() == FormStates::Append || GetFormState() == FormStates::Edit; }

TtoTBB015QueryDlg& TTBB015Form::SourceDialog()
{
    // Made on first use and kept for the life of the form, so the conditions entered last are
    // still there the next time.
    if (!m_dialog) m_dialog = std::make_unique<TtoTBB015QueryDlg>(DataModule()->DBConn, this);
    return *m_dialog;
}

// Runs the dialog before a record is appended, so leaving it with anything but OK creates no bill.
// A set runChildDialog answers in place of the modal window.
void TTBB015Form::AppendFromDelivery()
{
    TtoTBB015QueryDlg& dialog = SourceDialog();
    dialog.setWindowFlags(Qt::Dialog);
    const int answer = runChildDialog ? runChildDialog(dialog) : dialog.ShowModal();
    if (answer != mrOk) return;
    TakeDelivery(dialog);
}

// Expects a dialog that was accepted: it reads the current delivery and the ticked lines straight
// from its datasets. The master is filled first, then one detail row is appended per ticked line.
void TTBB015Form::TakeDelivery(TtoTBB015QueryDlg& dialog)
{
    Append();
    // Append may be turned down; without this check the values would be written into whatever
    // record is current.
    if (GetFormState() != FormStates::Append) return;
    TDataSet& delivery = dialog.Deliveries;
    datasetMaster.FieldByName(field("SellBN")).SetValue(Variant(textOf(delivery, "BlNo")));
    // What the bill shows of its delivery; the bill itself keeps only its number.
    for (const char* name : {"ComNo", "DeptNo", "EmpNo", "CAUnitNo", "OperationDt"})
        if (TField* f = datasetMaster.FindField(field(name))) {
            // These fields may be read-only for the user, so the flag is lifted for the one
            // assignment and then put back to what it was, not simply set to true. The detail loop
            // below does the same.
            const bool ro = f->ReadOnly();
            f->SetReadOnly(false);
            f->SetValue(delivery.FieldByName(field(name)).Value());
            f->SetReadOnly(ro);
        }
    TDataSet& lines = dialog.Lines;
    // The accounting prices are not among the copied fields, so new rows start without them and
    // CheckBeforePost refuses the bill until they are entered.
    const char* copied[] = {"PrdWithinNo", "Price", "Taxrate", "UnTxSum", "TxSum", "SaleCost", "SaleCostPrice", "Num"};
    for (lines.First(); !lines.Eof(); lines.Next()) {
        if (!lines.FieldByName(Mark).AsBoolean()) continue;
        datasetDetail.Append();
        // The delivery line's RowMark goes into a field of its own, as the new row has a RowMark
        // of its own as well.
        datasetDetail.FieldByName(field("SellBillRowMark")).SetValue(lines.FieldByName(field("RowMark")).Value());
        for (const char* name : copied)
            if (TField* f = datasetDetail.FindField(field(name))) {
                const bool ro = f->ReadOnly();
                f->SetReadOnly(false);
                f->SetValue(lines.FieldByName(field(name)).Value());
                f->SetReadOnly(ro);
            }
        datasetDetail.Post();
    }
    datasetDetail.First();
    refreshTotal();
}

void TTBB015Form::FormShow()
{
    TvqQueryInputForm::FormShow();
    FillDepartmentTree(*qPALDeptNo, *this);
}

void TTBB015Form::InitNewRecord()
{
    TvqQueryInputForm::InitNewRecord();
    TvqDM* dm = DataModule();
    const QDateTime now = GetServerDateTime(dm ? &dm->DBConn : nullptr).toQDateTime();
    // Cuts the seconds off: 14:35:48 is stored as 14:35:00.
    const QDateTime minute(now.date(), QTime(now.time().hour(), now.time().minute()));
    for (const auto& [name, value] :
         {std::pair{"RecManNo", Variant(dm ? dm->LoginInfo.HandlerNo.trimmed() : QString())}, {"RecDt", Variant(DateTime::fromQDateTime(minute))},
          {"BlKindNo", Variant(Kind)}, {"BlProcStateNo", Variant(QStringLiteral("STA"))}, {"BlActStateNo", Variant(QStringLiteral("Active"))}})
        datasetMaster.FieldByName(field(name)).SetValue(value);
    // The kind's first business type.
    if (dm) {
        auto first = bills::openRows(dm->DBConn,
                                     QStringLiteral("SELECT TOP 1 OperationTypeNo FROM TAF080 WHERE BlKindNo = :Kind AND StopUseState = 1 "
                                                    "ORDER BY OperationTypeNo"),
                                     {{QStringLiteral("Kind"), Variant(Kind)}});
        // When the kind has no usable type the field is left as it is; if it is still empty on
        // saving, the rule's required-field check stops the bill.
        if (!first->IsEmpty()) datasetMaster.FieldByName(field("OperationTypeNo")).SetValue(first->Fields(0).Value());
    }
}

// Runs for each dataset the form opens. The handlers hang on field objects, so they are connected
// anew here, and the old links are cleared first to keep a reopened dataset from calling a handler
// twice.
void TTBB015Form::DataSetOpened(TDataSet& dataSet)
{
    TvqQueryInputForm::DataSetOpened(dataSet);
    label(dataSet);
    if (&dataSet == &datasetMaster) {
        m_links.clear();
        m_links.push_back(datasetMaster.FieldByName(field("PALDeptNo")).OnChange.connect([this](TField&) {
            // The person belongs to the old department, so a new one empties the choice. The
            // entering test keeps stored bills from being altered when the field changes outside
            // entry.
            if (entering() && !datasetMaster.FieldByName(field("PALEmpNo")).IsNull()) datasetMaster.FieldByName(field("PALEmpNo")).Clear();
        }));
    }
    if (&dataSet != &datasetDetail) return;
    m_lineLinks.clear();
    m_lineHelpers.clear();
    // Both helpers work on this dataset's RowNo and RowMark; the old ones were dropped above, so
    // that two sets never serve the same rows.
    m_lineHelpers.push_back(std::make_unique<TDatasetRowNum>(&datasetDetail, field("RowNo")));
    m_lineHelpers.push_back(std::make_unique<TDatasetRowMark>(&datasetDetail, field("RowMark"), QString()));
    // The taxed accounting price follows the untaxed one typed, in cents; the accounting amount with it.
    m_lineLinks.push_back(datasetDetail.FieldByName(field("UnTxCalcPrice")).OnChange.connect([this](TField& untaxed) {
        // Example: a rate of 0.13, a price of 80 and Num 10 give a taxed price of 90.40 and an
        // amount of 800. With 33.33 the product 37.6629 is stored as 37.66. A rate of -1 leaves
        // both derived fields as they were.
        const double rate = datasetDetail.FieldByName(field("Taxrate")).AsFloat();
        if (rate + 1 == 0) return;
        TField& taxed = datasetDetail.FieldByName(field("TxCalcPrice"));
        TField& calc = datasetDetail.FieldByName(field("UnTxCalc"));
        // Both fields are read-only in the grid, so they are opened for these assignments and
        // closed again at the end.
        for (TField* f : {&taxed, &calc}) f->SetReadOnly(false);
        if (untaxed.IsNull()) {
            taxed.Clear();
            calc.Clear();
        } else {
            taxed.SetValue(Variant(Currency::fromDouble(std::nearbyint((1 + rate) * untaxed.AsFloat() * 100) / 100)));
            calc.SetValue(Variant(Currency::fromDouble(untaxed.AsFloat() * datasetDetail.FieldByName(field("Num")).AsFloat())));
        }
        for (TField* f : {&taxed, &calc}) f->SetReadOnly(true);
    }));
}

// Sums over a clone, so the cursor and a row being edited in the entry grid stay where they are.
// Each row is rounded to cents before adding: two rows of 1.004 give 2.00, in line with the rows
// as shown, where the unrounded sum would show 2.01.
void TTBB015Form::refreshTotal()
{
    Currency total;
    if (datasetDetail.Active()) {
        TDataSet rows;
        rows.Clone(datasetDetail);
        for (rows.First(); !rows.Eof(); rows.Next())
            if (const std::optional<Currency> p = grossProfit(rows)) total += Currency::fromDouble(std::nearbyint(p->toDouble() * 100) / 100);
    }
    // The C locale keeps the decimal point the same on every workstation.
    m_total->setText(QLocale(QLocale::C).toString(total.toDouble(), 'f', 2));
}

void TTBB015Form::RefreshActionStates()
{
    TvqQueryInputForm::RefreshActionStates();
    // Covers changes that neither open the dataset nor post a row, as far as they lead to a
    // refresh of the actions.
    refreshTotal();
}

// Shared by saving, editing and deleting, so the three apply the same test to the same four fields
// of the bill.
bool TTBB015Form::openToChange(const TDataSet& bill) { return OpenToChange(*this, bill, {"OperationDt", "ComNo", "DeptNo", "EmpNo"}); }

// Called before the bill is stored. The base class's test comes first, then the rows, then the
// bill itself. A faulty row ends the save with an exception that carries the message; the other
// refusals return false.
bool TTBB015Form::CheckBeforePost()
{
    if (!TvqQueryInputForm::CheckBeforePost()) return false;
    // The row still being typed has to be posted first, or the checks on the clone would miss its
    // latest values.
    if (datasetDetail.State() == dsEdit || datasetDetail.State() == dsInsert) datasetDetail.Post();
    TDataSet rows;
    rows.Clone(datasetDetail);
    for (rows.First(); !rows.Eof(); rows.Next()) {
        if (rows.FieldByName(field("Taxrate")).AsFloat() + 1 == 0) throw Exception(QStringLiteral("操作失败！！！"));
        // Tests the derived price, which is empty exactly when no untaxed price has been worked
        // out for the row. The message takes the field's caption from the detail dataset.
        if (rows.FieldByName(field("TxCalcPrice")).IsNull())
            throw Exception(QStringLiteral("属性“%1”，不能为空。").arg(datasetDetail.FieldByName(field("TxCalcPrice")).DisplayLabel()));
    }
    return openToChange(datasetMaster);
}

bool TTBB015Form::FormEditBefore()
{
    if (!TvqQueryInputForm::FormEditBefore()) return false;
    // Looks at the current row of the result list. With the list closed or empty there is no bill
    // to test, and the base class's answer stands.
    return !datasetResult.Active() || datasetResult.IsEmpty() || openToChange(datasetResult);
}

bool TTBB015Form::FormDeleteBefore()
{
    if (!TvqQueryInputForm::FormDeleteBefore()) return false;
    // The same test as for editing, so a bill that may not be changed cannot be removed either.
    return !datasetResult.Active() || datasetResult.IsEmpty() || openToChange(datasetResult);
}

// Builds the list's condition from the query panel; unlike in the delivery dialog, a bill number
// is combined with the other terms and does not replace them.
TSqlCondition TTBB015Form::GetStartCondition() const
{
    TSqlCondition c;
    c.sql(QStringLiteral("1=1"));
    AddDayRange(c, "OperationDt", OperationDtfrom, OperationDtto);
    AddContains(c, "BlNo", qBlNo->text());
    AddContains(c, "SellBN", qSellBN->text());
    AddContains(c, "Memo", QMemo->text());
    AddChosen(c, "DeptNo", qDeptNo);
    AddChosen(c, "EmpNo", qEmpNo);
    AddChosen(c, "CAUnitNo", qCAUnitNo);
    AddChosen(c, "RecManNo", vqLookUpComboBox21);
    AddChosen(c, "OperationTypeNo", qOperationTypeNo);
    AddChosen(c, "PALEmpNo", qPALEmpNo);
    // Products are on the rows, not on the bill, so a subquery finds the bills with at least one
    // of the chosen products. A plain join would list a bill once per matching row.
    if (const QStringList products = ChosenKeys(qvqLookUpComboBox23); !products.isEmpty())
        c.sql(QStringLiteral(" AND BlNo IN (SELECT BlNo FROM VBB016 WHERE PrdWithinNo IN ")).valueList(products).sql(QStringLiteral(")"));
    if (const QStringList companies = ChosenKeys(qComNo); !companies.isEmpty()) c.sql(QStringLiteral(" AND ComNo IN ")).valueList(companies);
    AddDepartmentTerm(c, "PALDeptNo", *qPALDeptNo);
    return c;
}

} // namespace orvia::modules::sales
