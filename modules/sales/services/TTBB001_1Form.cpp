#include "modules/sales/services/TTBB001_1Form.h"

#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/TvqDialog.h"
#include "modules/sales/common/SalesGridParts.h"
#include "modules/sales/services/ExecutionPlan.h"
#include "modules/sales/services/TTBB001_1InputRule.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"

#include <QCheckBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace orvia::modules::sales {

namespace {

QString field(const char* name) { return QString::fromLatin1(name); }

QDate dateOf(const TField* f) { return f && !f->IsNull() ? f->AsDateTime().date() : QDate(); }

} // namespace

TBillFormDescriptor TTBB001_1Form::Describe()
{
    TBillFormDescriptor d;
    d.BillKind = TTBB001InputRuleEx::Kind;
    d.Master = {field("TBB001"), QStringLiteral("SELECT * FROM TBB001"),
                QStringLiteral("BlKindNo,BlNo,OperationDt,BlDt,ComNo,DeptNo,EmpNo,CAUnitNo,RecManNo,BlProcStateNo,BlActStateNo,"
                               "ContractNo,OperationTypeNo,Batch,NetPNo,SquareManTypeNo,Memo,PayoutBudgetBlNo,DirectCustNo,"
                               "PerformStartDt,PerformEndDt"),
                field("BlNo")};
    // What service income bills executed of a line (AddupTurnInNum) is theirs
    // to write: the order's save leaves it as it is in the database.
    d.Detail = {field("TBB025"), QStringLiteral("SELECT * FROM TBB025"),
                QStringLiteral("BlKindNo,BlNo,RowNo,RowMark,ServiceChargeNo,MainMeasUnitNo,AssistNum,AssistMeasUnitNo,Num,Price,TxSum,"
                               "Taxrate,UnTxSum,Tax"),
                field("RowNo")};
    d.Result = {field("VBB001"), QStringLiteral("SELECT * FROM VBB001 WHERE BlNo IN (SELECT BlNo FROM VBB025)"), {}, field("BlNo")};
    d.Lookups = OrderLookups({{"ServiceChargeNo", "TAF070"}, {"MainMeasUnitNo", "TAF184"}});
    d.FooterFields = {field("Num"), field("TxSum"), field("UnTxSum"), field("Tax")};
    d.MoneyFields = {field("Price"), field("TxSum"), field("UnTxSum"), field("Tax")};
    d.QuantityFields = {field("Num")};
    d.PrintTemplate = d.BillKind;
    return d;
}

TTBB001_1Form::TTBB001_1Form(QWidget* parent) : TSalesOrderForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TBB001_1Form"));
    setWindowTitle(QStringLiteral("服务销售订单"));
    TAF300Dataset.SetLockType(ltBatchOptimistic);
    RegisterDataSet(&TAF300Dataset);
    AddHeadEdits("结算人:", {{"PerformStartDt", "执行日期:"}, {"PerformEndDt", "至"}});
    if (QTabWidget* pages = PgCtlDetail()) pages->setTabText(0, QStringLiteral("订单服务费"));

    // The plan window's content, made once and shown by "设置执行方案".
    m_planWindow = new TvqDialog(this);
    m_planWindow->setObjectName(QStringLiteral("TAF300Form"));
    m_planWindow->setWindowTitle(QStringLiteral("执行方案编辑窗"));
    m_planWindow->resize(542, 260);
    auto* box = new QVBoxLayout(m_planWindow->ClientArea());
    m_checkAuto = new QCheckBox(QStringLiteral("自动分摊执行计划"), m_planWindow->ClientArea());
    m_checkAuto->setObjectName(QStringLiteral("CheckAuto"));
    box->addWidget(m_checkAuto);
    auto* src = new TDataSource(this);
    src->setDataSet(&TAF300Dataset);
    m_executionGrid = new TDBGrid(m_planWindow->ClientArea());
    m_executionGrid->setObjectName(QStringLiteral("DBGridEh3"));
    m_executionGrid->SetDataSource(src);
    box->addWidget(m_executionGrid);
    connect(m_checkAuto, &QCheckBox::toggled, this, [this](bool on) {
        if (on) RebuildPlan();
    });
    ActionList()->addAction(QStringLiteral("SetProportion"), QStringLiteral("设置执行方案"))->OnExecute = [this](TAction*) {
        SetProportion();
    };
}

TTBB001_1Form::~TTBB001_1Form()
{
    m_lineLinks.clear();
    m_periodLinks.clear();
    m_tax.reset();
}

std::unique_ptr<TRule> TTBB001_1Form::CreateRule()
{
    auto rule = std::make_unique<TTBB001_1InputRule>(DataModule()->DBConn, Descriptor(), &datasetMaster, &datasetDetail,
                                                     &datasetResult);
    rule->AttachOrderDataSets(&DataSetBargain, nullptr, nullptr, &TBB026Dt);
    rule->AttachExecutionPlan(&TAF300Dataset);
    return rule;
}

std::vector<TSalesOrderForm::ExtraRows> TTBB001_1Form::OrderRows()
{
    std::vector<ExtraRows> rows = TSalesOrderForm::OrderRows();
    rows.push_back({&TAF300Dataset, {field("TAF300"), {}, {}, field("ParticularNo,YearFen,MonthFen")}});
    return rows;
}

void TTBB001_1Form::InitNewRecord()
{
    TSalesOrderForm::InitNewRecord();
    m_checkAuto->setChecked(false);
}

void TTBB001_1Form::DataSetOpened(TDataSet& dataSet)
{
    TSalesOrderForm::DataSetOpened(dataSet);
    if (&dataSet == &datasetDetail) {
        m_lineLinks.clear();
        m_tax = std::make_unique<TTaxSplitFields>(datasetDetail);
        for (const char* name : {"ServiceChargeNo", "Num"})
            if (TField* f = datasetDetail.FindField(field(name)))
                m_lineLinks.push_back(f->OnChange.connect([this](TField&) { linesChanged(); }));
        for (const char* name : {"TxSum", "UnTxSum", "Tax"})
            if (TField* f = datasetDetail.FindField(field(name)))
                m_lineLinks.push_back(f->OnChange.connect([this](TField&) { CalcOrderTotals(); }));
        if (DetailGrid()) LayOutColumns(*DetailGrid(), ServiceLineColumns());
    } else if (&dataSet == &datasetMaster) {
        m_periodLinks.clear();
        for (const char* name : {"PerformStartDt", "PerformEndDt"})
            if (TField* f = datasetMaster.FindField(field(name)))
                m_periodLinks.push_back(f->OnChange.connect([this](TField& f) { periodChanged(f); }));
    } else if (&dataSet == &TAF300Dataset) {
        LayOutColumns(*m_executionGrid, {{"ParticularNo", "服务费", 120, "TAF070", true},
                                         {"YearFen", "年份", 60, nullptr, true},
                                         {"MonthFen", "月份", 60, nullptr, true},
                                         {"PlanPerformQuan", "计划执行数量", 100}});
    }
}

void TTBB001_1Form::linesChanged()
{
    // A changed order follows its lines always, a new one while the plan is set to follow them.
    if (m_checkAuto->isChecked() || FormState == FormStates::Edit) RebuildPlan();
}

void TTBB001_1Form::periodChanged(TField& changed)
{
    if (!entering()) return;
    const QDate start = dateOf(datasetMaster.FindField(field("PerformStartDt")));
    const QDate end = dateOf(datasetMaster.FindField(field("PerformEndDt")));
    if (!start.isValid() || !end.isValid()) return;
    if (start > end) {
        MessageBox(GetMessageParent(),
                   changed.FieldName().compare(QLatin1String("PerformStartDt"), Qt::CaseInsensitive) == 0
                       ? QStringLiteral("执行时间有误！\r\n执行开始时间应小于结束时间！")
                       : QStringLiteral("执行时间有误！\r\n执行结束时间应大于开始时间！"),
                   QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (m_checkAuto->isChecked() || FormState == FormStates::Edit) RebuildPlan();
}

void TTBB001_1Form::RebuildPlan()
{
    if (m_rebuilding || !TAF300Dataset.Active() || !datasetDetail.Active()) return;
    const QDate start = dateOf(datasetMaster.FindField(field("PerformStartDt")));
    const QDate end = dateOf(datasetMaster.FindField(field("PerformEndDt")));
    if (!start.isValid() || !end.isValid() || start > end) return;
    const bool guard = std::exchange(m_rebuilding, true);
    if (datasetDetail.State() == dsEdit || datasetDetail.State() == dsInsert) datasetDetail.Post();
    std::vector<PlanLine> lines;
    {
        TDataSet view;
        view.Clone(datasetDetail);
        for (view.First(); !view.Eof(); view.Next()) {
            const TField& item = view.FieldByName(field("ServiceChargeNo"));
            const TField& num = view.FieldByName(field("Num"));
            lines.push_back({item.IsNull() ? QString() : item.AsString().trimmed(), num.IsNull() ? Currency() : num.AsCurrency()});
        }
    }
    const QString billNo = datasetMaster.FieldByName(field("BlNo")).AsString();
    TAF300Dataset.First();
    while (!TAF300Dataset.IsEmpty()) TAF300Dataset.Delete();
    for (const PlanRow& r : BuildPlan(start, std::max(CountPlanMonths(start, end), 1), lines)) {
        TAF300Dataset.Append();
        TAF300Dataset.FieldByName(field("BlKindNo")).SetValue(Variant(TTBB001InputRuleEx::Kind));
        TAF300Dataset.FieldByName(field("BlNo")).SetValue(Variant(billNo));
        TAF300Dataset.FieldByName(field("ParticularNo")).SetValue(Variant(r.item));
        TAF300Dataset.FieldByName(field("YearFen")).SetValue(Variant(r.year));
        TAF300Dataset.FieldByName(field("MonthFen")).SetValue(Variant(r.month));
        TAF300Dataset.FieldByName(field("PlanPerformQuan")).SetValue(Variant(r.quantity));
        TAF300Dataset.Post();
    }
    if (!TAF300Dataset.IsEmpty()) TAF300Dataset.First();
    m_rebuilding = guard;
}

void TTBB001_1Form::SetProportion()
{
    m_checkAuto->setChecked(true);
    if (runPlanWindow) runPlanWindow(*m_planWindow);
    else m_planWindow->show();
}

} // namespace orvia::modules::sales
