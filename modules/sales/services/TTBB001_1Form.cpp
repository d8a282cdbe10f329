/*
 * Takes in and lists service sales orders and keeps a plan of their quantities by month. While an
 * order is entered, a changed item, quantity or period or a deleted line can lead to RebuildPlan,
 * which discards the plan's rows and writes those BuildPlan returns. For the listed order a second
 * dataset holds the stored plan, shown read-only and narrowed to the current line. Both plans show
 * one item through a bookmark filter, which has to be lifted before the plan is rebuilt or saved.
 * Field links are made again whenever their dataset opens, the others once in the constructor.
 */
#include "modules/sales/services/TTBB001_1Form.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/controls/TNavigateTreeView.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/core/BusinessClock.h"
#include "platform/core/Exceptions.h"
#include "platform/ui/Edits.h"
#include "framework/forms/TvqDialog.h"
#include "modules/sales/common/SalesBillParts.h"
#include "modules/sales/common/SalesGridParts.h"
#include "modules/sales/common/TLineGridActions.h"
#include "modules/sales/services/ExecutionPlan.h"
#include "modules/sales/services/TTBB001_1InputRule.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTabWidget>
#include <QVBoxLayout>

namespace orvia::modules::sales {

namespace {

QString field(const char* name) { return QString::fromLatin1(name); }

// A missing or null field gives an invalid date, which the callers test with isValid() before they
// count months.
QDate dateOf(const TField* f) { return f && !f->IsNull() ? f->AsDateTime().date() : QDate(); }

// Missing and null fields both read as empty text, so a caller needs a single isEmpty() test;
// trimming lets a padded code compare equal to a plain one.
QString textOf(const TDataSet& ds, const char* name)
{
    const TField* f = ds.FindField(field(name));
    return f && !f->IsNull() ? f->AsString().trimmed() : QString();
}

// The grids stay still and the followers of the plan's rows quiet while a plan is walked.
class QuietPlan {
public:
    explicit QuietPlan(TDataSet* ds) : m_ds(ds), m_scroll(ds->AfterScroll.suspend()) { m_ds->DisableControls(); }
    // m_scroll is destroyed only after this body has run, so an AfterScroll raised while the
    // controls come back is still held off.
    ~QuietPlan() { m_ds->EnableControls(); }
    QuietPlan(const QuietPlan&) = delete;
    QuietPlan& operator=(const QuietPlan&) = delete;

private:
    TDataSet* m_ds;
    Event<TDataSet&>::Suspension m_scroll;
};

// The chooser entry that stands for no single item. It carries an empty item as its data, which
// showPlanItem takes as the whole plan.
const QString AllItems = QStringLiteral("<全  部>");

// The plan's columns in both windows; the executed quantity only where it is read.
void layOutPlan(TDBGrid& grid, bool executed)
{
    std::vector<TGridColumnSpec> columns{{"ServiceChargeName", "服务费", 120, nullptr, true},
                                         {"YearFen", "年份", 60, nullptr, true},
                                         {"MonthFen", "月份", 60, nullptr, true},
                                         {"PlanPerformQuan", "计划执行数量", 100}};
    if (executed) columns.push_back({"AddupTurnInNum", "已执行数量", 100, nullptr, true});
    LayOutColumns(grid, columns);
    // The format sits on the field and not on the column, so the layout is run once the plan is
    // open. Without a dataset or the field the format is skipped.
    if (TField* f = grid.DataSet() ? grid.DataSet()->FindField(field("PlanPerformQuan")) : nullptr) f->SetDisplayFormat(QStringLiteral("0.00"));
}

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
    // An order comes into the list only when VBB025 holds a row with its number.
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
    AddHeadEdits("结算人:", {{"PerformStartDt", "执行日期:"}, {"PerformEndDt", "至"}}, "TAF071_2");
    // The kind of settling party becomes the first row of the head, provided the panel exists and
    // has a form layout. Captions and stored values belong together by position: customer is WLDW,
    // company is GS.
    if (auto* head = panSingleTable() ? qobject_cast<QFormLayout*>(panSingleTable()->layout()) : nullptr) {
        m_squareMan = new TDBRadioGroup(QString(), panSingleTable());
        m_squareMan->setObjectName(QStringLiteral("SquareMan"));
        m_squareMan->setItems({QStringLiteral("客户"), QStringLiteral("公司")});
        m_squareMan->setValues({QStringLiteral("WLDW"), QStringLiteral("GS")});
        m_squareMan->setDataSource(DataSourceMaster());
        m_squareMan->setDataField(field("SquareManTypeNo"));
        head->insertRow(0, QStringLiteral("结算方:"), m_squareMan);
    }
    if (QTabWidget* pages = PgCtlDetail()) pages->setTabText(0, QStringLiteral("订单服务费"));
    makeQueryPanel();

    // The plan window's content, made once and shown by "设置执行方案".
    m_planWindow = new TvqDialog(this);
    m_planWindow->setObjectName(QStringLiteral("TAF300Form"));
    m_planWindow->setWindowTitle(QStringLiteral("执行方案编辑窗"));
    m_planWindow->resize(542, 260);
    auto* box = new QVBoxLayout(m_planWindow->ClientArea());
    auto* period = new QHBoxLayout;
    period->addWidget(new QLabel(QStringLiteral("执行日期:"), m_planWindow->ClientArea()));
    // Both pickers are bound to the order's own period fields, so a month picked here runs through
    // periodChanged just as a date typed in the head does. They show year and month only, as the
    // days do not enter the month count.
    for (const auto& [name, fieldName] : {std::pair{"DtPerformFrom", "PerformStartDt"}, {"DtPerformTo", "PerformEndDt"}}) {
        auto* picker = new TDBDateEdit(m_planWindow->ClientArea());
        picker->setObjectName(QString::fromLatin1(name));
        picker->setDisplayFormat(QStringLiteral("yyyy-MM"));
        picker->setDataSource(DataSourceMaster());
        picker->setDataField(field(fieldName));
        period->addWidget(picker);
    }
    m_checkAuto = new QCheckBox(QStringLiteral("自动分摊执行计划"), m_planWindow->ClientArea());
    m_checkAuto->setObjectName(QStringLiteral("CheckAuto"));
    period->addWidget(m_checkAuto);
    period->addWidget(new QLabel(QStringLiteral("服务费:"), m_planWindow->ClientArea()));
    m_editChooser = makeChooser(m_planWindow->ClientArea(), TAF300Dataset);
    period->addWidget(m_editChooser);
    box->addLayout(period);
    auto* src = new TDataSource(this);
    src->setDataSet(&TAF300Dataset);
    m_executionGrid = new TDBGrid(m_planWindow->ClientArea());
    m_executionGrid->setObjectName(QStringLiteral("DBGridEh3"));
    m_executionGrid->SetDataSource(src);
    box->addWidget(m_executionGrid);
    // Ticking spreads the quantities at once. Unticking leaves the rows as they are and only stops
    // the plan of a new order from following its items, quantities and period.
    connect(m_checkAuto, &QCheckBox::toggled, this, [this](bool on) {
        if (on) RebuildPlan();
    });
    TAction* setPlan = ActionList()->addAction(QStringLiteral("SetProportion"), QStringLiteral("设置执行方案"));
    setPlan->OnExecute = [this](TAction*) { SetProportion(); };
    // The lines' menu: a line goes with its months of the plan.
    if (TDBGrid* lines = DetailGrid())
        if (TLineGridActions* menu = AddLineActions(*lines, "TBB025")) menu->Menu()->addAction(setPlan);
    // Deleting a line changes no field, so the field links do not notice it, and the months of its
    // item would stay in the plan. Unlike linesChanged, this rebuilds during entry whether or not
    // the automatic spread is ticked.
    m_browseLinks.push_back(datasetDetail.AfterDelete.connect([this](TDataSet&) {
        if (entering()) RebuildPlan();
    }));
    ActionList()->addAction(QStringLiteral("CloseTAF300Form"), QStringLiteral("退出"))->OnExecute = [this](TAction*) {
        m_planWindow->hide();
    };
    // Only hides the window and takes nothing back: rows edited in it stay in TAF300Dataset for
    // the order's save.
    connect(m_planWindow->btnCancel(), &QPushButton::clicked, this, [this] { m_planWindow->hide(); });

    // The stored plan of the listed order, read-only, with the executed quantities.
    VAF300Dataset.SetName(QStringLiteral("VAF300Dataset"));
    m_viewWindow = new TvqDialog(this);
    m_viewWindow->setObjectName(QStringLiteral("VAF300Form"));
    m_viewWindow->setWindowTitle(QStringLiteral("查看执行方案"));
    m_viewWindow->resize(510, 180);
    auto* viewBox = new QVBoxLayout(m_viewWindow->ClientArea());
    auto* chooserRow = new QHBoxLayout;
    chooserRow->addWidget(new QLabel(QStringLiteral("服务费:"), m_viewWindow->ClientArea()));
    m_viewChooser = makeChooser(m_viewWindow->ClientArea(), VAF300Dataset);
    chooserRow->addWidget(m_viewChooser, 1);
    viewBox->addLayout(chooserRow);
    auto* viewSource = new TDataSource(this);
    viewSource->setDataSet(&VAF300Dataset);
    m_viewGrid = new TDBGrid(m_viewWindow->ClientArea());
    m_viewGrid->setObjectName(QStringLiteral("DBGridEh3View"));
    m_viewGrid->SetDataSource(viewSource);
    m_viewGrid->SetReadOnly(true);
    viewBox->addWidget(m_viewGrid);
    connect(m_viewWindow->btnCancel(), &QPushButton::clicked, m_viewWindow, &QWidget::hide);
    // The button takes the corner of the browse pages and is left out where there are none. A
    // double click on a listed line opens the same window.
    if (QTabWidget* browse = PageControl1()) {
        m_viewButton = new QPushButton(QStringLiteral("查看执行方案"), browse);
        m_viewButton->setObjectName(QStringLiteral("BitBtn1"));
        browse->setCornerWidget(m_viewButton, Qt::TopRightCorner);
        connect(m_viewButton, &QPushButton::clicked, this, [this] { ShowPlanView(); });
    }
    if (TDBGrid* lines = GridDetail()) connect(lines, &QAbstractItemView::doubleClicked, this, [this] { ShowPlanView(); });
    // An item shown stays with the rows it was chosen on: a plan read again shows all of its own.
    for (TDataSet* plan : {static_cast<TDataSet*>(&TAF300Dataset), static_cast<TDataSet*>(&VAF300Dataset)})
        m_browseLinks.push_back(plan->BeforeClose.connect([](TDataSet& ds) { showPlanItem(ds, QString()); }));
    // loadStoredPlan takes the order's number from the row datasetResult stands on when the lines
    // have opened, then narrows the plan to the current line.
    m_browseLinks.push_back(dataSetResultDetail.AfterOpen.connect([this](TDataSet&) { loadStoredPlan(); }));
    // Opening and scrolling put another order in the head without a field change, so the party
    // lookup has to be set anew for that order's kind and company.
    for (Event<TDataSet&>* shown : {&datasetMaster.AfterOpen, &datasetMaster.AfterScroll})
        m_browseLinks.push_back(shown->connect([this](TDataSet&) { offerSettlingParties(); }));
    m_browseLinks.push_back(dataSetResultDetail.AfterScroll.connect([this](TDataSet&) { followBrowseLine(); }));
    // A move to another line narrows the plan to its item. The tax rate has to be checked again as
    // well, because the lock belongs to the whole grid column and not to a single line.
    m_browseLinks.push_back(datasetDetail.AfterScroll.connect([this](TDataSet&) {
        followInputLine();
        lockTaxRate();
    }));
}

TTBB001_1Form::~TTBB001_1Form()
{
    // The handlers capture this form and use its controls and datasets. They are cut off before
    // the members are destroyed, so that an event raised by a dataset on its way out does not
    // reach a form that is already half gone.
    m_browseLinks.clear();
    m_lineBeforePost = {};
    m_lineLinks.clear();
    m_periodLinks.clear();
    m_tax.reset();
}

std::unique_ptr<TRule> TTBB001_1Form::CreateRule()
{
    // The rule works on the form's own datasets through pointers, so these have to outlive it. The
    // plan is attached by a call of its own, apart from the order datasets.
    auto rule = std::make_unique<TTBB001_1InputRule>(DataModule()->DBConn, Descriptor(), &datasetMaster, &datasetDetail,
                                                     &datasetResult);
    rule->AttachOrderDataSets(&DataSetBargain, nullptr, nullptr, &TBB026Dt);
    rule->AttachExecutionPlan(&TAF300Dataset);
    return rule;
}

std::vector<TSalesOrderForm::ExtraRows> TTBB001_1Form::OrderRows()
{
    // The plan joins the rows the base class lists. TAF300Dataset holds the months of all the
    // order's planned items together; showing one line's months is left to the filter of
    // showPlanItem.
    std::vector<ExtraRows> rows = TSalesOrderForm::OrderRows();
    // Read through the view for the item's name and the executed quantity; written to TAF300.
    rows.push_back({&TAF300Dataset, {field("TAF300"), QStringLiteral("SELECT * FROM VAF300"), {}, field("YearFen,MonthFen")}});
    return rows;
}

void TTBB001_1Form::InitNewRecord()
{
    TSalesOrderForm::InitNewRecord();
    // A new order starts without the automatic spread: changed items, quantities and dates leave
    // the plan alone until the box is ticked, by the user or by SetProportion.
    m_checkAuto->setChecked(false);
}

void TTBB001_1Form::DataSetOpened(TDataSet& dataSet)
{
    TSalesOrderForm::DataSetOpened(dataSet);
    if (&dataSet == &datasetDetail) {
        // Links and helpers of the former opening go before new ones are made; if they were kept,
        // one change could run the same handler twice.
        m_lineLinks.clear();
        m_lineHelpers.clear();
        // A new line takes the next number and mark.
        m_lineHelpers.push_back(std::make_unique<TDatasetRowNum>(&datasetDetail, field("RowNo")));
        m_lineHelpers.push_back(std::make_unique<TDatasetRowMark>(&datasetDetail, field("RowMark"), QString()));
        // A service item brings its unit and tax rate, before the lines follow it.
        m_itemValues = std::make_unique<TDataSetBringFieldsValue>(&datasetDetail, field("TAF070"), field("ServiceChargeNo"),
                                                                  field("ServiceChargeNo"), field("MainMeasUnitNo,Taxrate"),
                                                                  field("MainMeasUnitNo,Taxrate"),
                                                                  DataModule() ? &DataModule()->DBConn : nullptr);
        m_tax = std::make_unique<TTaxSplitFields>(datasetDetail);
        // Only the item and the quantity enter the plan, so a changed price or tax rate does not
        // rebuild it.
        for (const char* name : {"ServiceChargeNo", "Num"})
            if (TField* f = datasetDetail.FindField(field(name)))
                m_lineLinks.push_back(f->OnChange.connect([this](TField&) { linesChanged(); }));
        if (TField* f = datasetDetail.FindField(field("ServiceChargeNo")))
            m_lineLinks.push_back(f->OnChange.connect([this](TField&) { lockTaxRate(); }));
        m_lineBeforePost = datasetDetail.BeforePost.connect([this](TDataSet& ds) { fillLineDefaults(ds); });
        for (const char* name : {"TxSum", "UnTxSum", "Tax"})
            if (TField* f = datasetDetail.FindField(field(name)))
                m_lineLinks.push_back(f->OnChange.connect([this](TField&) { CalcOrderTotals(); }));
        if (DetailGrid()) LayOutColumns(*DetailGrid(), ServiceLineColumns());
    } else if (&dataSet == &datasetMaster) {
        m_periodLinks.clear();
        for (const char* name : {"PerformStartDt", "PerformEndDt"})
            if (TField* f = datasetMaster.FindField(field(name)))
                m_periodLinks.push_back(f->OnChange.connect([this](TField& f) { periodChanged(f); }));
        // Remembers the kind as the order was opened, so that settlingTypeChanged can tell a real
        // change from the same value set again.
        m_settlingType = datasetMaster.IsEmpty() ? QString() : textOf(datasetMaster, "SquareManTypeNo");
        if (TField* f = datasetMaster.FindField(field("SquareManTypeNo")))
            m_periodLinks.push_back(f->OnChange.connect([this](TField&) { settlingTypeChanged(); }));
        if (TField* f = datasetMaster.FindField(field("CAUnitNo")))
            m_periodLinks.push_back(f->OnChange.connect([this](TField&) { settlingPartyChanged(); }));
        if (TField* f = datasetMaster.FindField(field("ComNo")))
            m_periodLinks.push_back(f->OnChange.connect([this](TField&) { offerSettlingParties(); }));
    } else if (&dataSet == &TAF300Dataset) {
        // The column of executed quantities is laid out just for an order being changed, the same
        // condition under which RebuildPlan fills it.
        layOutPlan(*m_executionGrid, FormState == FormStates::Edit);
    }
}

void TTBB001_1Form::makeQueryPanel()
{
    // In the choices index 0 sets no limit and the captions given here count from 1.
    // GetStartCondition and the handler below rely on that, so a new or moved caption has to be
    // followed there.
    QBatch = AddQueryEdit("QBatch", "项目号:");
    QSquareMan = AddQueryChoice("QSquareMan", "结算方:", {QStringLiteral("客户"), QStringLiteral("公司")});
    Qcbbcust = AddQueryLookup("Qcbbcust", "TAF071_2", "结算人:");
    QOrderState = AddQueryChoice("QOrderState", "关闭状态:", {QStringLiteral("已关闭"), QStringLiteral("未关闭")});
    QSaleState = AddQueryChoice("QSaleState", "销售状态:", {QStringLiteral("未销售"), QStringLiteral("部分销售"), QStringLiteral("全部销售")});
    // Another kind of settling party: the parties chosen of the former kind go.
    connect(QSquareMan, &TRadioGroup::itemIndexChanged, this, [this](int index) {
        Qcbbcust->setDispatchCode(index == 2 ? QStringLiteral("TAF022") : QStringLiteral("TAF071_2"));
        Qcbbcust->SetValue(QString());
    });
}

TSqlCondition TTBB001_1Form::GetStartCondition() const
{
    // A typed bill number is the whole condition (with the kind), else every filled control adds its term.
    TSqlCondition c = TSalesOrderForm::GetStartCondition();
    if (BillNumberTyped()) return c;
    if (const QString batch = QBatch->text().trimmed(); !batch.isEmpty()) c.sql(QStringLiteral(" AND Batch = ")).value(Variant(batch));
    AddChosen(c, "CAUnitNo", Qcbbcust);
    if (const int kind = QSquareMan->ItemIndex(); kind > 0)
        c.sql(QStringLiteral(" AND SquareManTypeNo = ")).value(Variant(kind == 1 ? QStringLiteral("WLDW") : QStringLiteral("GS")));
    AddOrderTerms(c);
    // What service income bills executed of all the order's lines, an empty quantity read as none.
    static const char* const sold[] = {"= 0", "> 0 AND SUM(COALESCE(AddupTurnInNum, 0)) < SUM(Num)", "= SUM(Num)"};
    // The states count from 1 and the array from 0. Lines of 3 and 5, with 3 executed of the first
    // and nothing of the second, sum to 3 of 8 and so match the second state, partly sold. The
    // sums are taken over the order, not line by line.
    if (const int state = QSaleState->ItemIndex(); state > 0)
        c.sql(QStringLiteral(" AND BlNo IN (SELECT BlNo FROM TBB025 WHERE BlKindNo = 'TBB001' GROUP BY BlNo HAVING "
                             "SUM(COALESCE(AddupTurnInNum, 0)) %1)")
                  .arg(QLatin1String(sold[state - 1])));
    return c;
}

void TTBB001_1Form::settlingTypeChanged()
{
    const QString type = textOf(datasetMaster, "SquareManTypeNo");
    // The exchange stores the new kind while it is compared with the old one. Going from WLDW to
    // GS clears both parties, while setting GS once more clears nothing. Outside of entry the
    // comparison is skipped and the remembered kind stays.
    const bool changed = entering() && type != std::exchange(m_settlingType, type);
    // Another kind of party: the one chosen and the direct user no longer apply.
    if (changed)
        for (const char* name : {"CAUnitNo", "DirectCustNo"})
            if (TField* f = datasetMaster.FindField(field(name)); f && !f->IsNull()) f->SetValue(Variant::null());
    offerSettlingParties();
}

void TTBB001_1Form::offerSettlingParties()
{
    // TAF022 supplies the parties when the kind is GS, TAF071_2 otherwise, a kind not yet chosen
    // included. Without a lookup control of this type there is nothing to set.
    auto* party = qobject_cast<TvqDBLookUpComboBox2*>(MasterControl(field("CAUnitNo")));
    if (!party) return;
    const bool byCompany = textOf(datasetMaster, "SquareManTypeNo") == u"GS";
    const QString code = byCompany ? QStringLiteral("TAF022") : QStringLiteral("TAF071_2");
    // This runs at each scroll of the master, so the source is switched only when it really
    // differs.
    if (party->DispatchCode() != code) party->setDispatchCode(code);
    const QString company = textOf(datasetMaster, "ComNo");
    const bool limited = byCompany && !company.isEmpty();
    // A company other than the order's own has to settle, so the own one is filtered out. The
    // filter is a text expression, so the number goes in as a quoted literal.
    party->SetFilter(limited ? QStringLiteral("ID <> %1").arg(sql::quotedLiteral(company)) : QString());
    party->SetFiltered(limited);
}

void TTBB001_1Form::settlingPartyChanged()
{
    // This also runs when settlingTypeChanged clears CAUnitNo; the party is then empty and
    // DirectCustNo is not touched from here.
    if (!entering() || textOf(datasetMaster, "SquareManTypeNo") != u"WLDW") return;
    // A customer settling the order is its direct user too.
    if (const QString party = textOf(datasetMaster, "CAUnitNo"); !party.isEmpty())
        if (TField* user = datasetMaster.FindField(field("DirectCustNo"))) user->SetValue(Variant(party));
}

bool TTBB001_1Form::carriesTaxMark(const QString& item)
{
    // The answer for an item is kept in one of two sets, because lockTaxRate asks again at every
    // move between lines. An item without a row or with a null mark counts as unmarked. Without a
    // data module the answer is no, but it is not kept, so a later call can still ask the
    // database.
    if (m_taxMarked.contains(item)) return true;
    if (m_untaxed.contains(item) || !DataModule()) return false;
    auto mark = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT ValueaddedTaxMark FROM TAF070 WHERE ServiceChargeNo = :Item"),
                                {{QStringLiteral("Item"), Variant(item)}});
    const bool marked = !mark->IsEmpty() && !mark->Fields(0).IsNull() && mark->Fields(0).AsBoolean();
    (marked ? m_taxMarked : m_untaxed).insert(item);
    return marked;
}

void TTBB001_1Form::lockTaxRate()
{
    if (!entering() || !datasetDetail.Active() || !DetailGrid()) return;
    TColumn* rate = DetailGrid()->Columns().FindColumnByField(field("Taxrate"));
    if (!rate) return;
    // An empty dataset in browse state has no line to read. The first line of an order being
    // inserted is not in that state, so its item is read. While the item is empty the rate stays
    // open for typing.
    const QString item = datasetDetail.IsEmpty() && datasetDetail.State() == dsBrowse ? QString() : textOf(datasetDetail, "ServiceChargeNo");
    // The item brings its rate; the user types one only for an item with the mark.
    rate->SetReadOnly(!item.isEmpty() && !carriesTaxMark(item));
}

void TTBB001_1Form::fillLineDefaults(TDataSet& line)
{
    if (textOf(line, "ServiceChargeNo").isEmpty()) return;
    // An empty quantity becomes 1, so that the plan has something to spread, and empty amounts
    // become zero. A line without an item has left above and keeps its gaps.
    FillEmptyFields(line, {{"Num", Variant(1)}, {"TxSum", Variant(Currency())}, {"Price", Variant(Currency())}, {"Taxrate", Variant(Currency())}});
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
    // A period with one date still empty is not reported; the plan waits until the other date is
    // entered.
    if (!start.isValid() || !end.isValid()) return;
    // The dates are compared to the day although the plan counts months: 20 March to 5 March is
    // refused, while 5 March to 20 March makes one month. The message depends on which date was
    // changed. Both dates stay as typed and the plan keeps its former rows.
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

// Replaces the whole plan with one spread anew, so quantities typed by hand in it are lost. With a
// date missing, or the start after the end, the old plan stays.
void TTBB001_1Form::RebuildPlan()
{
    if (m_rebuilding || !TAF300Dataset.Active() || !datasetDetail.Active()) return;
    const QDate start = dateOf(datasetMaster.FindField(field("PerformStartDt")));
    const QDate end = dateOf(datasetMaster.FindField(field("PerformEndDt")));
    if (!start.isValid() || !end.isValid() || start > end) return;
    // The steps below can raise the very events that call this method: during the Post
    // fillLineDefaults may set Num, and linesChanged would then start a second rebuild inside the
    // first. The flag makes that inner call return at once.
    const bool guard = std::exchange(m_rebuilding, true);
    // A line still being edited is posted first, so that the rows read below hold its new item and
    // quantity.
    if (datasetDetail.State() == dsEdit || datasetDetail.State() == dsInsert) datasetDetail.Post();
    std::vector<PlanLine> lines;
    {
        TDataSet view;
        // The clone has a cursor of its own: walking it leaves the user on the current line and
        // does not set off the scroll handlers of datasetDetail.
        view.Clone(datasetDetail);
        for (view.First(); !view.Eof(); view.Next()) {
            const TField& item = view.FieldByName(field("ServiceChargeNo"));
            const TField& num = view.FieldByName(field("Num"));
            lines.push_back({item.IsNull() ? QString() : item.AsString().trimmed(), num.IsNull() ? Currency() : num.AsCurrency()});
        }
    }
    const QString billNo = datasetMaster.FieldByName(field("BlNo")).AsString();
    {
        QuietPlan quiet(&TAF300Dataset);
        // The whole plan is rebuilt, not only the item shown.
        showPlanItem(TAF300Dataset, QString());
        // Each deletion leaves the cursor on a remaining row until there is none. With the item
        // filter still set the loop would end after the item shown, and the old months of the
        // other items would stay beside the new ones.
        TAF300Dataset.First();
        while (!TAF300Dataset.IsEmpty()) TAF300Dataset.Delete();
        const auto set = [this](const char* name, const Variant& value) {
            if (TField* f = TAF300Dataset.FindField(field(name))) f->SetValue(value);
        };
        // A period from November 2024 to January 2025 and a line of 10 give 3.33 for 2024/11, 3.33
        // for 2024/12 and 3.34 for 2025/1. BuildPlan stops at the first line without an item, so
        // the lines after it get no rows.
        for (const PlanRow& r : BuildPlan(start, std::max(CountPlanMonths(start, end), 1), lines)) {
            TAF300Dataset.Append();
            set("BlKindNo", Variant(TTBB001InputRuleEx::Kind));
            set("BlNo", Variant(billNo));
            set("ParticularNo", Variant(r.item));
            set("ServiceChargeNo", Variant(r.item));
            set("ServiceChargeName", Variant(serviceName(r.item)));
            set("YearFen", Variant(r.year));
            set("MonthFen", Variant(r.month));
            set("PlanPerformQuan", Variant(r.quantity));
            TAF300Dataset.Post();
        }
        // The executed quantities went with the deleted rows, so they are read again for an order
        // being changed.
        if (FormState == FormStates::Edit) FillExecutedQuantities(TAF300Dataset, billNo);
    }
    // The rebuild lifted the item filter; this refills the chooser and narrows the plan to the
    // current line again.
    followInputLine();
    m_rebuilding = guard;
}

void TTBB001_1Form::SetProportion()
{
    const bool changed = FormState == FormStates::Edit;
    m_planWindow->resize(changed ? 542 : 467, 260);
    if (!changed && datasetMaster.Active()) {
        // A period not yet entered starts today.
        if (datasetMaster.State() == dsBrowse) datasetMaster.Edit();
        // Both empty dates get the same moment, which makes a period of one month. Setting the
        // start alone rebuilds nothing, as periodChanged returns while the end is empty.
        const DateTime now = GetServerDateTime(&DataModule()->DBConn);
        for (const char* name : {"PerformStartDt", "PerformEndDt"})
            if (TField* f = datasetMaster.FindField(field(name)); f && f->IsNull()) f->SetValue(Variant(now));
    }
    // Ticking the box runs its handler, which rebuilds the plan. If it is ticked already no signal
    // comes, so a new order whose plan is still empty is rebuilt below.
    m_checkAuto->setChecked(true);
    if (TAF300Dataset.Active()) {
        layOutPlan(*m_executionGrid, changed);
        if (!changed && TAF300Dataset.IsEmpty()) RebuildPlan();
        if (changed) {
            QuietPlan quiet(&TAF300Dataset);
            FillExecutedQuantities(TAF300Dataset, textOf(datasetMaster, "BlNo"));
        }
        followInputLine();
    }
    // When runPlanWindow is set, it receives the window and show() is not called; ShowPlanView
    // does the same with runPlanView.
    if (runPlanWindow) runPlanWindow(*m_planWindow);
    else m_planWindow->show();
}

bool TTBB001_1Form::CheckBeforePost()
{
    // The save checks and writes the whole plan, whichever item the window shows.
    if (TAF300Dataset.Active()) showPlanItem(TAF300Dataset, QString());
    // The filter is not set again here; the next move between lines narrows the plan through
    // followInputLine.
    return TSalesOrderForm::CheckBeforePost();
}

void TTBB001_1Form::FillExecutedQuantities(TDataSet& plan, const QString& order)
{
    // Leaves when the plan has no AddupTurnInNum column to fill, so callers need not check which
    // columns their dataset carries.
    if (!plan.Active() || plan.IsEmpty() || !plan.FindField(field("AddupTurnInNum")) || !DataModule()) return;
    // The walk below moves the cursor through the plan, so the row is marked here and returned to
    // at the end.
    const TBookmark at = plan.GetBookmark();
    for (plan.First(); !plan.Eof(); plan.Next()) {
        const TField& year = plan.FieldByName(field("YearFen"));
        const TField& month = plan.FieldByName(field("MonthFen"));
        if (year.IsNull() || month.IsNull()) break;
        const QDate first(int(year.AsInteger()), int(month.AsInteger()), 1);
        if (!first.isValid()) break;
        // The month runs from its first day up to, but not including, the first day of the next.
        // For 2024/12 that is 2024-12-01 to 2025-01-01, so a bill dated on the afternoon of 31
        // December still counts.
        const QDate next = first.addMonths(1);
        auto executed = bills::openRows(
            DataModule()->DBConn,
            QStringLiteral("SELECT SUM(L.Num) FROM TBC027 L JOIN TBC003 B ON B.BlKindNo = L.BlKindNo AND B.BlNo = L.BlNo "
                           "WHERE B.BlKindNo = 'TBC003_4' AND L.ShiftToBlKindNo = 'TBB001' AND L.ShiftToBlNo = :No "
                           "AND L.ServiceChargeNo = :Item AND B.OperationDt >= :First AND B.OperationDt < :Next"),
            {{QStringLiteral("No"), Variant(order)},
             {QStringLiteral("Item"), Variant(textOf(plan, "ParticularNo"))},
             {QStringLiteral("First"), Variant(DateTime::fromQDate(first))},
             {QStringLiteral("Next"), Variant(DateTime::fromQDate(next))}});
        // The SUM over no bills is null and is taken as nothing executed.
        const Currency sum = executed->IsEmpty() || executed->Fields(0).IsNull() ? Currency() : executed->Fields(0).AsCurrency();
        plan.SettleFieldValue(field("AddupTurnInNum"), Variant(sum));
    }
    if (plan.BookmarkValid(at)) plan.GotoBookmark(at);
}

void TTBB001_1Form::loadStoredPlan()
{
    // Without a listed order the number is empty; the plan is then closed and its order forgotten,
    // so that no months of an earlier order stay on show.
    const QString order = datasetResult.Active() && !datasetResult.IsEmpty() ? textOf(datasetResult, "BlNo") : QString();
    if (order.isEmpty()) {
        VAF300Dataset.Close();
        m_viewOrder.clear();
        return;
    }
    if (order != m_viewOrder || !VAF300Dataset.Active()) {
        // Closing also lifts the item filter through the BeforeClose link, since its bookmarks
        // belong to the rows now going away.
        VAF300Dataset.Close();
        VAF300Dataset.SetConnection(&DataModule()->DBConn);
        VAF300Dataset.SetCommandText(
            QStringLiteral("SELECT * FROM VAF300 WHERE BlKindNo = 'TBB001' AND BlNo = :No ORDER BY YearFen, MonthFen"));
        VAF300Dataset.Parameters().ParamByName(QStringLiteral("No")).SetValue(Variant(order));
        VAF300Dataset.Open();
        m_viewOrder = order;
        {
            QuietPlan quiet(&VAF300Dataset);
            FillExecutedQuantities(VAF300Dataset, order);
        }
        layOutPlan(*m_viewGrid, true);
    }
    followBrowseLine();
}

void TTBB001_1Form::followBrowseLine()
{
    if (!VAF300Dataset.Active()) return;
    // Without any line the item is empty and the whole plan shows. A line that has no item must be
    // told apart from that, because showPlanItem reads an empty item as everything; it therefore
    // gets a text that is meant to match no row.
    const bool onLine = dataSetResultDetail.Active() && !dataSetResultDetail.IsEmpty();
    const QString item = onLine ? textOf(dataSetResultDetail, "ServiceChargeNo") : QString();
    fillChooser(m_viewChooser, dataSetResultDetail, item);
    // A line without an item shows nothing of the plan.
    showPlanItem(VAF300Dataset, onLine && item.isEmpty() ? QStringLiteral("\x01") : item);
}

void TTBB001_1Form::followInputLine()
{
    if (!TAF300Dataset.Active() || !datasetDetail.Active() || !entering()) return;
    // Here a line without an item shows the whole plan, unlike in the browse view, where it shows
    // none of it.
    const QString item = datasetDetail.IsEmpty() ? QString() : textOf(datasetDetail, "ServiceChargeNo");
    fillChooser(m_editChooser, datasetDetail, item);
    showPlanItem(TAF300Dataset, item);
}

void TTBB001_1Form::showPlanItem(TDataSet& plan, const QString& item)
{
    if (!plan.Active()) return;
    if (item.isEmpty()) {
        if (plan.Filtered()) plan.SetFiltered(false);
        return;
    }
    // A row still being edited is settled before the cursor moves through the plan.
    plan.CheckBrowseMode();
    std::vector<TBookmark> rows;
    {
        // The walk would otherwise raise AfterScroll row by row. The suspension ends with this
        // block, before the new filter is set.
        const auto quiet = plan.AfterScroll.suspend();
        // The former filter has to go before the search: under it only the rows of the item last
        // shown would be walked, and a switch to another item would find none.
        if (plan.Filtered()) plan.SetFiltered(false);
        for (plan.First(); !plan.Eof(); plan.Next())
            if (textOf(plan, "ParticularNo") == item) rows.push_back(plan.GetBookmark());
    }
    plan.FilterOnBookmarks(rows);
}

void TTBB001_1Form::fillChooser(QComboBox* chooser, TDataSet& lines, const QString& current)
{
    // Clearing and refilling change the current index. Unblocked, that would run the handler of
    // makeChooser and filter the plan by entries the user did not choose.
    const QSignalBlocker quiet(chooser);
    chooser->clear();
    chooser->addItem(AllItems, QString());
    if (lines.Active()) {
        QSet<QString> seen;
        TDataSet view;
        view.Clone(lines);
        for (view.First(); !view.Eof(); view.Next()) {
            const QString item = textOf(view, "ServiceChargeNo");
            // An item that stands on several lines is offered once, and lines without an item not
            // at all.
            if (item.isEmpty() || seen.contains(item)) continue;
            seen.insert(item);
            chooser->addItem(serviceName(item), item);
        }
    }
    // findData gives -1 for an item that is not in the list; it becomes 0, the entry for the whole
    // plan.
    chooser->setCurrentIndex(std::max(0, chooser->findData(current)));
}

QString TTBB001_1Form::serviceName(const QString& item)
{
    if (!DataModule()) return item;
    // The first call reads all the names in one query; later calls look them up in the open
    // dataset instead of asking the database for each plan row.
    if (!ServiceNameDataSet.Active()) {
        ServiceNameDataSet.SetConnection(&DataModule()->DBConn);
        ServiceNameDataSet.SetCommandText(QStringLiteral("select ServiceChargeNo,ServiceChargeName from taf070"));
        ServiceNameDataSet.Open();
    }
    const Variant name = ServiceNameDataSet.Lookup(QStringLiteral("ServiceChargeNo"), Variant(item), QStringLiteral("ServiceChargeName"));
    // An item without a name is shown by its number.
    return name.isNull() ? item : name.toString().trimmed();
}

QComboBox* TTBB001_1Form::makeChooser(QWidget* parent, TDataSet& plan)
{
    auto* chooser = new QComboBox(parent);
    chooser->addItem(AllItems, QString());
    // The handler keeps a reference to the dataset, so plan has to live as long as the chooser, as
    // the form's two plan datasets do. It is connected after the first entry is added, so that
    // entry does not set it off.
    connect(chooser, &QComboBox::currentIndexChanged, this, [chooser, &plan] {
        showPlanItem(plan, chooser->currentData().toString());
    });
    return chooser;
}

void TTBB001_1Form::ShowPlanView()
{
    // The plan is usually loaded when the listed order's lines open; this catches the case where
    // it is closed. With no order listed it stays closed and the window still comes up.
    if (!VAF300Dataset.Active()) loadStoredPlan();
    if (runPlanView) runPlanView(*m_viewWindow);
    else m_viewWindow->show();
}

} // namespace orvia::modules::sales
