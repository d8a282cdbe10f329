#include "modules/sales/orders/TTBB001FormEx.h"

#include "framework/common/TextSearchConditions.h"
#include "framework/data/datamodules/DatasetX.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/sales/common/SalesAmounts.h"
#include "modules/sales/dialogs/TTBB001Dialog.h"
#include "modules/sales/common/SalesGridParts.h"
#include "modules/sales/orders/InstalmentChain.h"
#include "modules/sales/orders/TTBB001InputRuleEx.h"
#include "platform/core/BusinessClock.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"

#include <QDate>
#include <optional>
#include <utility>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace orvia::modules::sales {

namespace {

const QString GoodsFields = QStringLiteral(
    "BlKindNo,Memo,BlNo,RowNo,RowMark,PrdWithinNo,MainMeasUnitNo,AssistMeasUnitNo,MainNum,AssistNum,Price,TxSum,Taxrate,"
    "UnTxSum,Tax,WholeRowMark");

QString field(const char* name) { return QString::fromLatin1(name); }

bool editing(const TDataSet& ds) { return ds.State() == dsEdit || ds.State() == dsInsert; }

QString money(Currency value) { return QLocale(QLocale::English).toString(value.toDouble(), 'f', 2); }

} // namespace

TBillFormDescriptor TTBB001FormEx::Describe()
{
    TBillFormDescriptor d;
    d.BillKind = TTBB001InputRuleEx::Kind;
    d.Master = {field("TBB001"), QStringLiteral("SELECT * FROM TBB001"),
                QStringLiteral("BlKindNo,BlNo,OperationDt,BlDt,ComNo,DeptNo,EmpNo,CAUnitNo,RecManNo,BlProcStateNo,BlActStateNo,"
                               "ContractNo,OperationTypeNo,Batch,NetPNo,SquareManTypeNo,Memo,PayoutBudgetBlNo,DirectCustNo,"
                               "StrideComOrderMark"),
                field("BlNo")};
    // What deliveries executed of a line and its stop (AddupTurnNum,
    // AddupTurnTxSum, StopUseMark) belong to the bills that write them: the
    // order's save leaves them as they are in the database.
    d.Detail = {field("TBB002"), QStringLiteral("SELECT * FROM TBB002"), GoodsFields, field("RowNo")};
    d.Result = {field("VBB001"), QStringLiteral("SELECT * FROM VBB001"), {}, field("BlNo")};
    d.Lookups = {{field("ComNo"), field("TAF022")},          {field("DeptNo"), field("TAF066_1")},
                 {field("EmpNo"), field("TAF074")},          {field("CAUnitNo"), field("TAF071_2")},
                 {field("DirectCustNo"), field("TAF071_2")}, {field("RecManNo"), field("TAF074")},
                 {field("BlProcStateNo"), field("TAS032")},  {field("Batch"), field("TAF081")},
                 {field("OperationTypeNo"), field("TAF080")}, {field("PrdWithinNo"), field("TAF068")},
                 {field("MainMeasUnitNo"), field("TAF184")}};
    d.FooterFields = {field("MainNum"), field("TxSum"), field("UnTxSum"), field("Tax")};
    d.MoneyFields = {field("Price"), field("TxSum"), field("UnTxSum"), field("Tax")};
    d.QuantityFields = {field("MainNum")};
    d.PrintTemplate = d.BillKind;
    return d;
}

TTBB001FormEx::TTBB001FormEx(QWidget* parent) : TvqQueryInputForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TBB001FormEx"));
    setWindowTitle(QStringLiteral("销售订单(成套销售)"));
    for (TADODataSet* ds : {&DataSetBargain, &DataSetTotal, &TBB025Dt, &TBB026Dt}) {
        ds->SetLockType(ltBatchOptimistic);
        RegisterDataSet(ds);
    }
    MasterEdit(field("BlNo"), QStringLiteral("单据号码:"))->setReadOnly(true);
    MasterEdit(field("OperationDt"), QStringLiteral("业务日期:"));
    MasterEdit(field("BlDt"), QStringLiteral("制单日期:"))->setReadOnly(true);
    MasterEdit(field("ComNo"), QStringLiteral("公司:"));
    MasterEdit(field("DeptNo"), QStringLiteral("部门:"));
    MasterEdit(field("EmpNo"), QStringLiteral("业务员:"));
    MasterEdit(field("CAUnitNo"), QStringLiteral("客户:"));
    MasterEdit(field("DirectCustNo"), QStringLiteral("最终客户:"));
    MasterEdit(field("OperationTypeNo"), QStringLiteral("业务类型:"));
    MasterEdit(field("ContractNo"), QStringLiteral("合同号:"));
    MasterEdit(field("Batch"), QStringLiteral("项目号:"));
    MasterEdit(field("RecManNo"), QStringLiteral("制单人:"))->setReadOnly(true);
    MasterEdit(field("BlProcStateNo"), QStringLiteral("单据状态:"))->setReadOnly(true);
    MasterEdit(field("Memo"), QStringLiteral("备注:"));
    makePages();
    makeQueryPanel();
    makeTotals();
    ActionList()->addAction(QStringLiteral("ActStopOutGoods"), QStringLiteral("停止执行"))->OnExecute = [this](TAction*) {
        StopExecution();
    };
}

bool TTBB001FormEx::entering() const { return FormState == FormStates::Append || FormState == FormStates::Edit; }

void TTBB001FormEx::RefreshActionStates()
{
    TvqQueryInputForm::RefreshActionStates();
    // An order still being made has nothing to stop.
    if (TAction* stop = Action(QStringLiteral("ActStopOutGoods")))
        stop->setEnabled(!entering() && datasetResult.Active() && !datasetResult.IsEmpty() &&
                         datasetResult.FieldByName(field("BlProcStateNo")).AsString().trimmed() != u"STA");
}

void TTBB001FormEx::StopExecution()
{
    if (!datasetResult.Active() || datasetResult.IsEmpty()) return;
    const auto state = [this](const char* name) {
        const TField* f = datasetResult.FindField(field(name));
        return f && !f->IsNull() ? f->AsInteger() : 2;
    };
    if (state("StockStateNo") == 0 && state("ServiceStateNo") == 0) {
        MessageBox(GetMessageParent(), GetPhrase(8061), GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (!m_stopDialog) m_stopDialog = new TTBB001Dialog(DataModule()->DBConn, this);
    const QString billNo = datasetResult.FieldByName(field("BlNo")).AsString().trimmed();
    m_stopDialog->setProperty("billNo", billNo);
    m_stopDialog->LoadBill(billNo);
    const int result = runStopDialog ? runStopDialog(*m_stopDialog) : m_stopDialog->ShowModal();
    if (result != mrOk) return;
    RefreshResultRows(m_stopDialog->property("billNo").toString(), field("BlNo"));
    LoadCurrentBill();
}

TTBB001FormEx::~TTBB001FormEx()
{
    // The helpers hook the datasets: they go first.
    m_goodsLinks.clear();
    m_serviceLinks.clear();
    m_goodsTax.reset();
    m_serviceTax.reset();
    m_rowHelpers.clear();
}

void TTBB001FormEx::makePages()
{
    QTabWidget* pages = PgCtlDetail();
    if (pages) pages->setTabText(0, QStringLiteral("商品明细"));
    const auto page = [&](const char* name, const char* caption, TADODataSet& ds, TDataSource*& src) {
        src = new TDataSource(this);
        src->setDataSet(&ds);
        auto* sheet = new QWidget(pages);
        sheet->setObjectName(QString::fromLatin1(name));
        auto* box = new QVBoxLayout(sheet);
        box->setContentsMargins(0, 0, 0, 0);
        auto* grid = new TDBGrid(sheet);
        grid->setObjectName(QString::fromLatin1(name) + QStringLiteral("Grid"));
        grid->SetDataSource(src);
        box->addWidget(grid);
        if (pages) pages->addTab(sheet, QString::fromUtf8(caption));
        return grid;
    };
    m_serviceGrid = page("TabService", "服务收入", TBB025Dt, m_srcServices);
    m_clauseGrid = page("TabBargain", "合同条款", DataSetBargain, m_srcBargain);
    m_planGrid = page("TabPlan", "分期收款计划", TBB026Dt, m_srcPlan);
    if (pages) pages->tabBar()->setVisible(true);
}

void TTBB001FormEx::makeQueryPanel()
{
    auto* query = new QFormLayout(panQuery());
    QedtBillNo = new QLineEdit(panQuery());
    QedtBillNo->setObjectName(QStringLiteral("QedtBillNo"));
    query->addRow(QStringLiteral("单据号码:"), QedtBillNo);
    QContractNo = new QLineEdit(panQuery());
    QContractNo->setObjectName(QStringLiteral("QContractNo"));
    query->addRow(QStringLiteral("合同号:"), QContractNo);
}

void TTBB001FormEx::makeTotals()
{
    QFrame* foot = panSingleTable2();
    if (!foot) return;
    auto* row = foot->layout() ? nullptr : new QHBoxLayout(foot);
    const auto edit = [&](const char* name, const char* caption) {
        auto* e = new QLineEdit(foot);
        e->setObjectName(QString::fromLatin1(name));
        e->setReadOnly(true);
        if (row) {
            row->addWidget(new QLabel(QString::fromUtf8(caption), foot));
            row->addWidget(e);
        }
        return e;
    };
    m_edtTxSum = edit("edtTxSum", "金额合计:");
    m_edtUnTxSum = edit("edtUnTxSum", "未税金额合计:");
    m_edtTax = edit("edtTax", "税额合计:");
}

std::unique_ptr<TRule> TTBB001FormEx::CreateRule()
{
    auto rule = std::make_unique<TTBB001InputRuleEx>(DataModule()->DBConn, Descriptor(), &datasetMaster, &datasetDetail,
                                                     &datasetResult);
    rule->AttachOrderDataSets(&DataSetBargain, &DataSetTotal, &TBB025Dt, &TBB026Dt);
    return rule;
}

TSqlCondition TTBB001FormEx::GetStartCondition() const
{
    TSqlCondition c;
    c.sql(QStringLiteral("BlKindNo = ")).value(Variant(TTBB001InputRuleEx::Kind));
    // Typed texts are values, matched as themselves.
    for (const auto& [edit, column] : {std::pair{QedtBillNo, "BlNo"}, {QContractNo, "ContractNo"}})
        if (const QString typed = edit->text().trimmed(); !typed.isEmpty())
            c.sql(QStringLiteral(" AND %1 LIKE ").arg(QLatin1String(column)))
                .value(LikeContainsPattern(typed))
                .sql(QStringLiteral(" ESCAPE '\\'"));
    return c;
}

std::vector<TTBB001FormEx::ExtraRows> TTBB001FormEx::extraRows()
{
    return {{&DataSetBargain, {field("TBB024"), {}, {}, field("RowNo")}},
            {&DataSetTotal, {field("TBB009"), {}, {}, field("RowNo")}},
            {&TBB025Dt, {field("TBB025"), {}, {}, field("RowNo")}},
            {&TBB026Dt, {field("TBB026"), {}, {}, field("Sn")}}};
}

void TTBB001FormEx::OpenEmptyDetail()
{
    TvqQueryInputForm::OpenEmptyDetail();
    for (const ExtraRows& e : extraRows()) readBill(*e.dataSet, e.decl, QString(), Variant());
}

void TTBB001FormEx::LoadCurrentBill()
{
    TvqQueryInputForm::LoadCurrentBill();
    const bool shown = datasetMaster.Active() && !datasetMaster.IsEmpty();
    const Variant number = shown ? Variant(datasetMaster.FieldByName(field("BlNo")).AsString()) : Variant();
    for (const ExtraRows& e : extraRows()) readBill(*e.dataSet, e.decl, shown ? field("BlNo") : QString(), number);
    CalcOrderTotals();
}

void TTBB001FormEx::InitNewRecord()
{
    TvqQueryInputForm::InitNewRecord();
    if (datasetMaster.State() == dsBrowse) datasetMaster.Edit();
    const auto set = [this](const char* name, const Variant& value) {
        TField& f = datasetMaster.FieldByName(field(name));
        if (f.IsNull()) f.SetValue(value);
    };
    set("BlKindNo", Variant(TTBB001InputRuleEx::Kind));
    set("BlProcStateNo", Variant(QStringLiteral("STA")));
    set("BlActStateNo", Variant(QStringLiteral("Active")));
    set("SquareManTypeNo", Variant(QStringLiteral("WLDW")));
    set("StrideComOrderMark", Variant(0));
    set("OperationDt", Variant(BusinessClock::today()));
    AddStandardClauses();
    CalcOrderTotals();
}

void TTBB001FormEx::DataSetOpened(TDataSet& dataSet)
{
    TvqQueryInputForm::DataSetOpened(dataSet);
    if (&dataSet == &datasetDetail) goodsOpened();
    else if (&dataSet == &TBB025Dt) servicesOpened();
    else if (&dataSet == &DataSetBargain) {
        LayOutColumns(*m_clauseGrid, {{"ContractItemNo", "条款项目", 120, "TAF083"}, {"ItemText", "条款内容", 400}});
    } else if (&dataSet == &TBB026Dt) {
        LayOutColumns(*m_planGrid, {{"Sn", "序号", 50},
                                    {"ReturnFundTypeNo", "回款类型", 100, "TAF093"},
                                    {"ReturnFundCalcDt", "回款计算日期", 100},
                                    {"AccountDt", "账期(天)", 70},
                                    {"FutureReturnFundSum", "回款金额", 100}});
        m_planInsert = TBB026Dt.AfterInsert.connect([this](TDataSet&) { planRowInserted(); });
        m_planLinks.clear();
        for (const char* name : {"ReturnFundCalcDt", "AccountDt"})
            if (TField* f = TBB026Dt.FindField(field(name)))
                m_planLinks.push_back(f->OnChange.connect([this](TField&) { rechainPlan(); }));
    }
}

void TTBB001FormEx::goodsOpened()
{
    m_goodsLinks.clear();
    m_goodsTax = std::make_unique<TTaxSplitFields>(datasetDetail);
    if (TField* product = datasetDetail.FindField(field("PrdWithinNo")))
        m_goodsLinks.push_back(product->OnChange.connect([this](TField& f) {
            // A product chosen on a line without quantity sells once.
            if (!editing(datasetDetail) || f.IsNull() || f.AsString().trimmed().isEmpty()) return;
            TField& num = datasetDetail.FieldByName(field("MainNum"));
            if (num.IsNull() || RoundToCent(num.AsCurrency()) == Currency()) num.SetValue(Variant(1));
        }));
    if (TField* num = datasetDetail.FindField(field("MainNum")))
        m_goodsLinks.push_back(num->OnChange.connect([this](TField& f) { lineQuantityChanged(f); }));
    for (const char* name : {"TxSum", "UnTxSum", "Tax"})
        if (TField* f = datasetDetail.FindField(field(name)))
            m_goodsLinks.push_back(f->OnChange.connect([this](TField&) { CalcOrderTotals(); }));
    m_goodsBeforeEdit = datasetDetail.BeforeEdit.connect([this](TDataSet& ds) {
        const TField* num = ds.FindField(field("MainNum"));
        m_quantityBeforeEdit = num && !num->IsNull() ? num->Value() : Variant();
    });
}

void TTBB001FormEx::servicesOpened()
{
    m_serviceLinks.clear();
    m_serviceTax = std::make_unique<TTaxSplitFields>(TBB025Dt);
    for (const char* name : {"TxSum", "UnTxSum", "Tax"})
        if (TField* f = TBB025Dt.FindField(field(name)))
            m_serviceLinks.push_back(f->OnChange.connect([this](TField&) { CalcOrderTotals(); }));
    LayOutColumns(*m_serviceGrid, {{"RowNo", "行号", 50, nullptr, true},
                                   {"ServiceChargeNo", "服务项目", 120, "TAF070"},
                                   {"MainMeasUnitNo", "单位", 60, "TAF184"},
                                   {"Num", "数量", 70},
                                   {"Price", "单价", 80},
                                   {"TxSum", "金额", 90},
                                   {"Taxrate", "税率", 60},
                                   {"UnTxSum", "未税金额", 90, nullptr, true},
                                   {"Tax", "税额", 80, nullptr, true},
                                   {"Memo", "备注", 150}});
}

void TTBB001FormEx::lineQuantityChanged(TField& quantity)
{
    if (m_restoringQuantity || quantity.IsNull()) return;
    const TField* executed = datasetDetail.FindField(field("AddupTurnNum"));
    if (!executed || executed->IsNull()) return;
    const double done = executed->AsFloat();
    if (done > 0 && done > quantity.AsFloat()) {
        // The typed quantity goes back to the one the line had, decimals and all.
        m_restoringQuantity = true;
        quantity.SetValue(m_quantityBeforeEdit);
        m_restoringQuantity = false;
        MessageBox(GetMessageParent(), GetPhrase(8058), GetPhrase(7000), MB_OK | MB_ICONINFORMATION);
    }
}

void TTBB001FormEx::CalcOrderTotals()
{
    for (Currency& t : m_totals) t = Currency();
    for (TADODataSet* ds : {&datasetDetail, &TBB025Dt}) {
        if (!ds->Active()) continue;
        m_totals[0] += SumOf(*ds, field("TxSum"));
        m_totals[1] += SumOf(*ds, field("UnTxSum"));
        m_totals[2] += SumOf(*ds, field("Tax"));
    }
    for (auto [edit, value] : {std::pair{m_edtTxSum, m_totals[0]}, {m_edtUnTxSum, m_totals[1]}, {m_edtTax, m_totals[2]}})
        if (edit) edit->setText(money(value));
}

void TTBB001FormEx::AddStandardClauses()
{
    if (!DataSetBargain.Active() || !DataModule()) return;
    TADODataSet items;
    items.SetConnection(&DataModule()->DBConn);
    items.SetCommandText(QStringLiteral("SELECT ContractItemNo FROM TAF083 WHERE StopUseState = 1 ORDER BY ListSn"));
    items.Open();
    QStringList present;
    {
        TDataSet view;
        view.Clone(DataSetBargain);
        for (view.First(); !view.Eof(); view.Next()) present << view.FieldByName(field("ContractItemNo")).AsString().trimmed();
    }
    int row = int(present.size());
    for (items.First(); !items.Eof(); items.Next()) {
        const QString item = items.FieldByName(field("ContractItemNo")).AsString().trimmed();
        if (present.contains(item)) continue;
        DataSetBargain.Append();
        DataSetBargain.FieldByName(field("ContractItemNo")).SetValue(Variant(item));
        DataSetBargain.FieldByName(field("RowNo")).SetValue(Variant(++row));
        DataSetBargain.FieldByName(field("RowMark")).SetValue(Variant(row));
        DataSetBargain.Post();
    }
    if (!DataSetBargain.IsEmpty()) DataSetBargain.First();
}

namespace {

Instalment instalmentOf(const TDataSet& row)
{
    const TField& start = row.FieldByName(QStringLiteral("ReturnFundCalcDt"));
    const TField& days = row.FieldByName(QStringLiteral("AccountDt"));
    const TField& amount = row.FieldByName(QStringLiteral("FutureReturnFundSum"));
    return {start.IsNull() ? QDate() : start.AsDateTime().date(), days.IsNull() ? 0 : days.AsInteger(),
            amount.IsNull() ? Currency() : amount.AsCurrency()};
}

} // namespace

void TTBB001FormEx::planRowInserted()
{
    if (m_rechaining) return;
    CalcOrderTotals();
    std::optional<Instalment> last;
    int rows = 0;
    {
        TDataSet view;
        view.Clone(TBB026Dt);
        for (view.First(); !view.Eof(); view.Next(), ++rows) last = instalmentOf(view);
    }
    const Currency planned = SumOf(TBB026Dt, field("FutureReturnFundSum"));
    const Instalment next = last ? NextInstalment(*last, m_totals[0], planned)
                                 : Instalment{BusinessClock::currentDate(), 1, m_totals[0]};
    const bool guard = std::exchange(m_rechaining, true);
    TBB026Dt.FieldByName(field("Sn")).SetValue(Variant(rows + 1));
    if (!last && DataModule()) {
        TADODataSet kinds;
        kinds.SetConnection(&DataModule()->DBConn);
        kinds.SetCommandText(QStringLiteral("SELECT ReturnFundTypeNo FROM TAF093 ORDER BY ListSn, ReturnFundTypeNo"));
        kinds.Open();
        if (!kinds.IsEmpty()) TBB026Dt.FieldByName(field("ReturnFundTypeNo")).SetValue(kinds.FieldByName(field("ReturnFundTypeNo")).Value());
    }
    TBB026Dt.FieldByName(field("ReturnFundCalcDt")).SetValue(Variant(DateTime::fromQDate(next.start)));
    TBB026Dt.FieldByName(field("AccountDt")).SetValue(Variant(next.creditDays));
    TBB026Dt.FieldByName(field("FutureReturnFundSum")).SetValue(Variant(next.amount));
    m_rechaining = guard;
}

void TTBB001FormEx::rechainPlan()
{
    if (m_rechaining || TBB026Dt.State() != dsEdit || !entering()) return;
    const bool guard = std::exchange(m_rechaining, true);
    TBB026Dt.Post();
    const int current = TBB026Dt.FieldByName(field("Sn")).AsInteger();
    std::vector<Instalment> plan;
    TDataSet view;
    view.Clone(TBB026Dt);
    view.SetSort(field("Sn"));
    for (view.First(); !view.Eof(); view.Next()) plan.push_back(instalmentOf(view));
    size_t from = 0;
    for (view.First(); !view.Eof() && view.FieldByName(field("Sn")).AsInteger() != current; view.Next()) ++from;
    RechainInstalments(plan, from);
    size_t i = 0;
    for (view.First(); !view.Eof(); view.Next(), ++i)
        if (i > from) {
            view.Edit();
            view.FieldByName(field("ReturnFundCalcDt")).SetValue(Variant(DateTime::fromQDate(plan[i].start)));
            view.Post();
        }
    m_rechaining = guard;
}

bool TTBB001FormEx::linesBelowDelivered()
{
    bool below = false;
    TDataSet view;
    view.Clone(datasetDetail);
    int line = 0;
    for (view.First(); !view.Eof(); view.Next()) {
        ++line;
        const TField& executed = view.FieldByName(field("AddupTurnNum"));
        const TField& num = view.FieldByName(field("MainNum"));
        const double done = executed.IsNull() ? 0 : executed.AsFloat();
        if (done != 0 && (num.IsNull() ? 0 : num.AsFloat()) < done) {
            below = true;
            MessageBox(GetMessageParent(), GetPhrase(8057).replace(QStringLiteral("%d"), QString::number(line)),
                       QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        }
    }
    return below;
}

bool TTBB001FormEx::contractNumberAccepted()
{
    const QString contract = datasetMaster.FieldByName(field("ContractNo")).AsString().trimmed();
    if (contract.isEmpty()) return true;
    TADODataSet other;
    other.SetConnection(&DataModule()->DBConn);
    other.SetCommandText(QStringLiteral("SELECT COUNT(*) AS N FROM TBB001 WHERE UPPER(LTRIM(RTRIM(ContractNo))) = UPPER(:Contract) "
                                        "AND BlNo <> :BlNo"));
    other.Parameters().ParamByName(QStringLiteral("Contract")).SetValue(Variant(contract));
    other.Parameters().ParamByName(QStringLiteral("BlNo")).SetValue(
        Variant(datasetMaster.FieldByName(field("BlNo")).AsString()));
    other.Open();
    if (other.FieldByName(QStringLiteral("N")).AsInteger() == 0) return true;
    return MessageBox(GetMessageParent(), GetPhrase(8060), GetPhrase(7008), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

bool TTBB001FormEx::CheckBeforePost()
{
    if (!TvqQueryInputForm::CheckBeforePost()) return false;
    for (TADODataSet* ds : {&datasetDetail, &TBB025Dt, &DataSetBargain, &TBB026Dt})
        if (ds->Active() && editing(*ds)) ds->Post();
    // Clause rows without a clause item are the window's leftovers.
    if (DataSetBargain.Active()) {
        DataSetBargain.First();
        while (!DataSetBargain.Eof()) {
            const TField& item = DataSetBargain.FieldByName(field("ContractItemNo"));
            if (item.IsNull() || item.AsString().trimmed().isEmpty()) DataSetBargain.Delete();
            else DataSetBargain.Next();
        }
    }
    if (linesBelowDelivered()) return false;
    return contractNumberAccepted();
}

void TTBB001FormEx::ShowOperateError(const std::exception& e)
{
    TvqQueryInputForm::ShowOperateError(e);
    // The save dropped the clauses without text before it failed.
    if (entering()) AddStandardClauses();
}

QList<TDBGrid*> TTBB001FormEx::InputGrids() const
{
    QList<TDBGrid*> grids = TvqQueryInputForm::InputGrids();
    grids << m_serviceGrid << m_clauseGrid << m_planGrid;
    return grids;
}

} // namespace orvia::modules::sales
