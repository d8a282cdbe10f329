/*
 * Enters and queries the bills that move goods between storage places of one depot. The
 * constructor builds the query panel and two actions, FormShow completes what needs a connection,
 * and DataSetOpened hooks the field changes that keep the lines in step with the bill's head.
 * Choosing a product fills the places of its line, and choosing another depot resets them on each
 * line. The handlers share m_lastMoveIn, the place offered to the next line, and m_resetting,
 * which marks writes made by the form itself. GetStartCondition turns the query panel into SQL.
 */
#include "modules/purchasing/moves/TTBA015Form.h"

#include "framework/data/datamodules/BillKindSettings.h"
#include "framework/registry/TVQMethodRegist.h"

#include "framework/controls/TNavigateTreeView.h"
#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/forms/input/TControlCellEditor.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/DatasetX.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/purchasing/common/PurchaseQueryTerms.h"
#include "modules/purchasing/moves/TTBA015Rule.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumns.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace orvia::modules::purchasing {

namespace {

// The stock query of the products module, where installed: (owner, products).
const QString StorageQueryName = QStringLiteral("TStorageQueryForm");
using StorageQuery = void(QWidget*, const QStringList&);


const QString Kind = QStringLiteral("TBA015");

const FieldCaption Captions[] = {
    {"BlNo", "单据号码"},           {"OperationDt", "业务日期"},     {"ComNo", "公司"},           {"ComNm", "公司"},
    {"DeptNo", "部门"},             {"DeptNm", "部门"},             {"DepotManageEmpNo", "库管员"}, {"DepotManageEmpNm", "库管员"},
    {"DepotNo", "仓库"},            {"DepotName", "仓库"},          {"OperationTypeNo", "业务类型"}, {"OperationTypeName", "业务类型"},
    {"RecDt", "制单日期"},          {"RecManNo", "制单人"},          {"RecEmpNm", "制单人"},       {"BlProcStateName", "单据状态"},
    {"BlActStateName", "活动状态"},  {"Memo", "备注"},               {"RowNo", "行号"},           {"PrdWithinNo", "商品"},
    {"PrdCode", "商品编码"},         {"PrdNm", "商品名称"},           {"MainMeasUnitNo", "单位"},   {"MainMeasUnitname", "单位"},
    {"MoveOutDepositaryNo", "移出库位"}, {"MoveOutDepositaryNm", "移出库位"}, {"MoveInDepositaryNo", "移入库位"},
    {"MoveInDepositaryNm", "移入库位"}, {"Num", "数量"}};

// A missing field and a null value both give an empty string, so callers need only one test. The
// cost is that a misspelt field name passes for a blank value.
QString text(const TDataSet& rows, const char* field)
{
    const TField* f = rows.FindField(QString::fromLatin1(field));
    return f && !f->IsNull() ? f->AsString().trimmed() : QString();
}

// A line's storage place is one of the places of the bill's depot.
class TDepotPlaceEditor : public TControlCellEditor {
public:
    // Takes a function instead of a depot number, because the editor is set up once in FormShow
    // while the bill's depot can change afterwards.
    explicit TDepotPlaceEditor(std::function<QString()> depot)
        : TControlCellEditor(TCellEditorKind::Lookup, QStringLiteral("TAF063_1")), m_depot(std::move(depot))
    {
    }
    QWidget* Create(QWidget* parent, TDataSource* source, const QString& fieldName) override
    {
        QWidget* editor = TControlCellEditor::Create(parent, source, fieldName);
        // The depot is read at this moment, so an editor created after a change of depot offers
        // the new depot's places. An editor of another class is returned unfiltered.
        if (auto* combo = qobject_cast<TvqDBLookUpComboBox2*>(editor)) {
            combo->SetFilter(QStringLiteral("AscrpDepotNo = ") + sql::quotedLiteral(m_depot()));
            combo->SetFiltered(true);
        }
        return editor;
    }

private:
    std::function<QString()> m_depot;
};

} // namespace

TBillFormDescriptor TTBA015Form::Describe()
{
    TBillFormDescriptor d;
    d.BillKind = Kind;
    d.Master = {Kind, QStringLiteral("SELECT * FROM TBA015"),
                QStringLiteral("BlKindNo,BlNo,OperationDt,ComNo,DeptNo,DepotManageEmpNo,DepotNo,OperationTypeNo,RecDt,RecManNo,BlProcStateNo,"
                               "BlActStateNo,Memo"),
                QStringLiteral("BlNo")};
    d.Detail = {QStringLiteral("TBA016"), QStringLiteral("SELECT * FROM TBA016"),
                QStringLiteral("BlKindNo,BlNo,RowNo,RowMark,PrdWithinNo,MainMeasUnitNo,AssistMeasUnitNo,MoveOutDepositaryNo,MoveInDepositaryNo,"
                               "Num,AssistNum"),
                QStringLiteral("RowNo")};
    d.Result = {QStringLiteral("VBA015"), QStringLiteral("SELECT * FROM VBA015"), {}, QStringLiteral("BlNo")};
    d.MasterEdits = {{QStringLiteral("ComNo"), QStringLiteral("公司")},
                     {QStringLiteral("DeptNo"), QStringLiteral("部门")},
                     {QStringLiteral("DepotManageEmpNo"), QStringLiteral("库管员")},
                     {QStringLiteral("DepotNo"), QStringLiteral("仓库")},
                     {QStringLiteral("OperationDt"), QStringLiteral("业务日期")},
                     {QStringLiteral("OperationTypeNo"), QStringLiteral("业务类型")},
                     {QStringLiteral("BlNo"), QStringLiteral("单据号码"), true},
                     {QStringLiteral("RecDt"), QStringLiteral("制单日期"), true},
                     {QStringLiteral("BlProcStateNo"), QStringLiteral("单据状态"), true},
                     {QStringLiteral("RecManNo"), QStringLiteral("制单人"), true},
                     {QStringLiteral("Memo"), QStringLiteral("备注")}};
    d.Lookups = {{QStringLiteral("ComNo"), QStringLiteral("TAF022")},
                 {QStringLiteral("DeptNo"), QStringLiteral("TAF066_1")},
                 {QStringLiteral("DepotManageEmpNo"), QStringLiteral("TAF074")},
                 {QStringLiteral("DepotNo"), QStringLiteral("TAF062")},
                 {QStringLiteral("OperationTypeNo"), QStringLiteral("TAF080")},
                 {QStringLiteral("BlProcStateNo"), QStringLiteral("TAS032")},
                 {QStringLiteral("RecManNo"), QStringLiteral("TAF074")},
                 {QStringLiteral("PrdWithinNo"), QStringLiteral("TAF068")},
                 {QStringLiteral("MainMeasUnitNo"), QStringLiteral("TAF184")},
                 {QStringLiteral("MoveOutDepositaryNo"), QStringLiteral("TAF063_1")},
                 {QStringLiteral("MoveInDepositaryNo"), QStringLiteral("TAF063_1")}};
    d.DetailColumns = {{QStringLiteral("RowNo"), 40, TCellEditorKind::Auto, true, false, QStringLiteral("行号")},
                       {QStringLiteral("PrdWithinNo"), 160, TCellEditorKind::Auto, false, false, QStringLiteral("商品")},
                       {QStringLiteral("MainMeasUnitNo"), 60, TCellEditorKind::Auto, true, false, QStringLiteral("单位")},
                       {QStringLiteral("MoveOutDepositaryNo"), 120, TCellEditorKind::Auto, false, false, QStringLiteral("移出库位")},
                       {QStringLiteral("MoveInDepositaryNo"), 120, TCellEditorKind::Auto, false, false, QStringLiteral("移入库位")},
                       {QStringLiteral("Num"), 80, TCellEditorKind::Number, false, true, QStringLiteral("数量")}};
    d.Rule = RuleOf<TTBA015Rule>();
    return d;
}

// Only the controls are made here. The department tree stays empty and the approval choice
// unsettled until FormShow, and the connection may still be null.
TTBA015Form::TTBA015Form(QWidget* parent) : TvqQueryInputForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TBA015Form"));
    setWindowTitle(QStringLiteral("移库单"));
    TADOConnection* connection = DataModule() ? &DataModule()->DBConn : nullptr;
    auto* query = new QFormLayout(panQuery());
    m_qBlNo = AddTextRow(*query, QStringLiteral("单据号码:"), QStringLiteral("QBlNo"));
    m_qCom = AddLookupRow(*query, QStringLiteral("公司:"), QStringLiteral("QComNo"), QStringLiteral("TAF022"));
    m_qDepts = new TSigleNaviTreeView(panQuery());
    m_qDepts->setObjectName(QStringLiteral("QDeptNo"));
    m_qDepts->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_qDepts->SetMutilCheck(true);
    // The aliases give the tree its node, caption and parent columns. The statement runs only when
    // FormShow has set a connection and fills the tree.
    m_qDepts->SetSQL(QStringLiteral("SELECT DeptNo AS ID, DeptNm AS Name, UP AS PID, NoPath, ListSn FROM TAF066 ORDER BY NoPath"));
    m_qDepts->setMinimumHeight(90);
    query->addRow(QStringLiteral("部门:"), m_qDepts);
    m_qKeeper = AddLookupRow(*query, QStringLiteral("库管员:"), QStringLiteral("QEmpNo"), QStringLiteral("TAF074_2_QUERY"));
    OfferTickedDepartmentsStaff(*m_qKeeper, *this, *m_qDepts);
    m_qType = AddLookupRow(*query, QStringLiteral("业务类型:"), QStringLiteral("QOperationTypeNo"), QStringLiteral("TAF080"));
    // TAF080 holds the business types of other bill kinds too, so the list is narrowed to this
    // kind.
    m_qType->setFilter(QStringLiteral("BlKindNo = 'TBA015'"));
    m_qType->setFiltered(true);
    m_days = AddDayPairChoice(*query, *this, QStringLiteral("业务日期:"), QStringLiteral("dtFrom"), QStringLiteral("dtTo"),
                              QStringLiteral("制单日期:"), QStringLiteral("FQRecDtFrom"), QStringLiteral("FQRecDtTo"), connection);
    m_qMaker = AddLookupRow(*query, QStringLiteral("制单人:"), QStringLiteral("QRecManNo"), QStringLiteral("TAF074"));
    m_qMemo = AddTextRow(*query, QStringLiteral("备注:"), QStringLiteral("QMemo"));
    m_qProduct = AddLookupRow(*query, QStringLiteral("商品:"), QStringLiteral("QPrdwithinNo"), QStringLiteral("TAF068"));
    m_qDepot = AddLookupRow(*query, QStringLiteral("仓库:"), QStringLiteral("QDepotNo"), QStringLiteral("TAF062"));
    m_qOut = AddLookupRow(*query, QStringLiteral("移出库位:"), QStringLiteral("QMoveOutDepositaryNo"), QStringLiteral("TAF063_1"));
    m_qIn = AddLookupRow(*query, QStringLiteral("移入库位:"), QStringLiteral("QMoveInDepositaryNo"), QStringLiteral("TAF063_1"));
    m_qApproval = new QComboBox(panQuery());
    m_qApproval->setObjectName(QStringLiteral("SPRGroup"));
    // GetStartCondition goes by position: 0 is every bill, 1 the approved and 2 the unapproved.
    // Reordering these items changes what the query returns.
    m_qApproval->addItems({QStringLiteral("全部"), QStringLiteral("已审"), QStringLiteral("未审")});
    m_qApprovalLabel = new QLabel(QStringLiteral("审批状态:"), panQuery());
    query->addRow(m_qApprovalLabel, m_qApproval);

    TAction* stock = ActionList()->addAction(QStringLiteral("ActStorageQuery"), QStringLiteral("仓库存货查询"));
    stock->OnExecute = [this](TAction*) { ActStorageQueryExecute(); };
    // Offered only where a stock query is installed.
    stock->setVisible(TVQMethodRegist::GetMethod<StorageQuery>(StorageQueryName) != nullptr);

    TAction* copy = ActionList()->addAction(QStringLiteral("ActCopyMoveIn"), QStringLiteral("复制移入库位"));
    copy->OnExecute = [this](TAction*) { CopyMoveInPlace(); };
    // Copying makes sense only while a bill is being entered and has lines; CopyMoveInPlace tests
    // the same again before it writes.
    copy->OnUpdate = [this](TAction* a) { a->setEnabled(entering() && datasetDetail.Active() && !datasetDetail.IsEmpty()); };
    if (QWidget* lines = DetailGrid() ? DetailGrid()->parentWidget() : nullptr) {
        auto* button = new QPushButton(copy->text(), lines);
        button->setObjectName(QStringLiteral("BitBtn1"));
        // The action is the context object of the connection, so the lambda is not called once the
        // action is gone.
        connect(button, &QPushButton::clicked, copy, [copy] { copy->Execute(); });
        if (lines->layout()) lines->layout()->addWidget(button);
        auto* query = new QPushButton(stock->text(), lines);
        query->setObjectName(QStringLiteral("btStorageQuery"));
        // The button takes the action's visibility once, so this has to follow the setVisible call
        // on the action above.
        query->setVisible(stock->isVisible());
        connect(query, &QPushButton::clicked, stock, [stock] { stock->Execute(); });
        if (lines->layout()) lines->layout()->addWidget(query);
    }
}

bool TTBA015Form::GridKeyDown(TDBGrid& grid, int key)
{
    const TColumn* selected = grid.SelectedColumn();
    TDataSet* lines = grid.DataSet();
    const bool productEnter = (key == Qt::Key_Return || key == Qt::Key_Enter) && &grid == DetailGrid() && entering() && selected &&
                              selected->FieldName().compare(u"PrdWithinNo", Qt::CaseInsensitive) == 0 && lines && lines->Active();
    if (!productEnter) return TvqQueryInputForm::GridKeyDown(grid, key);
    // Until this call the typed product exists only in the cell editor. Committing it first also
    // lets productChanged fill the line before it is posted below.
    grid.commitOpenEditor();
    // A line being inserted counts as the last one whatever its position, so on the other branch
    // only an edit can be pending.
    const bool last = lines->IsEmpty() || lines->State() == dsInsert || lines->RecNo() == lines->RecordCount();
    if (!last) {
        if (lines->State() == dsEdit) lines->Post();
        lines->Next();
    } else if (!text(*lines, "PrdWithinNo").isEmpty()) {
        // A line without a product stays the one being entered.
        if (lines->State() == dsEdit || lines->State() == dsInsert) lines->Post();
        lines->Append();
    }
    // The dataset's cursor may have moved without the grid, so the selection is brought back to
    // it. The key counts as handled even when the line stayed.
    grid.syncToCursor();
    return true;
}

// Gives each product once, in the order of the lines, leaving out lines without one.
QStringList TTBA015Form::BillProducts()
{
    // The lines being entered, else those of the bill the list shows.
    TDataSet& lines = entering() ? static_cast<TDataSet&>(datasetDetail) : dataSetResultDetail;
    QStringList products;
    if (!lines.Active()) return products;
    TDataSet rows;
    // The walk uses a clone with its own cursor, so the user's current line and any line being
    // edited are left alone. When the lines are not open, the list returned is empty and the stock
    // query still runs.
    rows.Clone(lines);
    for (rows.First(); !rows.Eof(); rows.Next())
        if (const QString product = text(rows, "PrdWithinNo"); !product.isEmpty() && !products.contains(product)) products << product;
    return products;
}

void TTBA015Form::ActStorageQueryExecute()
{
    if (!datasetMaster.Active()) return;
    // The method is looked up again at each call; when none is registered, the action does
    // nothing.
    if (const auto* query = TVQMethodRegist::GetMethod<StorageQuery>(StorageQueryName)) (*query)(this, BillProducts());
}

TTBA015Form::~TTBA015Form() = default;

// Limits the depot lookup to the depots of the bill's company. Without a company the filter is
// switched off and every depot is offered. The number is quoted as an SQL literal because the
// filter is a piece of text, not a statement with parameters.
void TTBA015Form::offerCompanyDepots()
{
    auto* depot = qobject_cast<TvqDBLookUpComboBox2*>(MasterControl(QStringLiteral("DepotNo")));
    if (!depot) return;
    const QString company = text(datasetMaster, "ComNo");
    depot->SetFilter(company.isEmpty() ? QString() : QStringLiteral("AscrpComNo = ") + sql::quotedLiteral(company));
    depot->SetFiltered(!company.isEmpty());
}

// The change handlers ask this first, so that field changes outside entry do not rewrite lines.
bool TTBA015Form::entering() const { return GetFormState() == FormStates::Append || GetFormState() == FormStates::Edit; }

void TTBA015Form::FormShow()
{
    TvqQueryInputForm::FormShow();
    // The lambda reads DepotNo from the master when an editor is created, not now, as the bill on
    // screen will change while the form stays open. A missing grid or column is passed over.
    for (const char* place : {"MoveOutDepositaryNo", "MoveInDepositaryNo"})
        if (TColumn* c = DetailGrid() ? DetailGrid()->Columns().FindColumnByField(QString::fromLatin1(place)) : nullptr)
            c->SetEditor(std::make_shared<TDepotPlaceEditor>([this] { return text(datasetMaster, "DepotNo"); }));
    // Everything below reads from the database, while the editors above could be set without it.
    if (!DataModule()) return;
    m_qDepts->SetConnection(&DataModule()->DBConn);
    m_qDepts->FillTree();
    // The approval states mean something only where the kind is checked or audited; hidden, they choose every bill.
    const BillKindMarks marks = ReadBillKindMarks(Kind, &DataModule()->DBConn);
    // Kept for GetStartCondition, which ignores the approval choice when the kind is neither
    // checked nor audited.
    m_examined = marks.check || marks.audit;
    m_qApproval->setVisible(m_examined);
    m_qApprovalLabel->setVisible(m_examined);
    if (!m_examined) m_qApproval->setCurrentIndex(0);
}

void TTBA015Form::InitNewRecord()
{
    TvqQueryInputForm::InitNewRecord();
    // Made by the operator now, dated today, submitted, of the kind's first business type.
    FillNewOperatorBill(*this, datasetMaster, Kind);
    // The place remembered from the previous bill may lie in another depot, so the first line of a
    // new bill starts without one.
    m_lastMoveIn.clear();
}

bool TTBA015Form::FormEditBefore()
{
    // A product added to the bill enters where its last line entered.
    m_lastMoveIn.clear();
    if (datasetDetail.Active()) {
        TDataSet lines;
        lines.Clone(datasetDetail);
        // The last line that has a place wins: with places A, none, B, none the next product
        // enters B. The clone keeps the current line where it is.
        for (lines.First(); !lines.Eof(); lines.Next())
            if (const QString in = text(lines, "MoveInDepositaryNo"); !in.isEmpty()) m_lastMoveIn = in;
    }
    return TvqQueryInputForm::FormEditBefore();
}

// Runs for each dataset that opens. The master gets the handlers of company, department and depot,
// the lines get their helpers and handlers, and other datasets only get captions.
void TTBA015Form::DataSetOpened(TDataSet& dataSet)
{
    TvqQueryInputForm::DataSetOpened(dataSet);
    LabelUnnamedFields(dataSet, Captions);
    if (&dataSet == &datasetMaster) {
        // Dropped before connecting again, as a second opening would otherwise make each change
        // run its handler twice.
        m_links.clear();
        // Another company has other depots; another department other keepers; another depot other places.
        m_links.push_back(datasetMaster.FieldByName(QStringLiteral("ComNo")).OnChange.connect([this](TField&) {
            // Clearing the depot is itself a change of DepotNo, so depotChanged follows and resets
            // the lines. Outside entry the bill's depot must stay as stored, and only the lookup's
            // filter is renewed.
            if (entering()) datasetMaster.FieldByName(QStringLiteral("DepotNo")).Clear();
            offerCompanyDepots();
        }));
        m_links.push_back(ClearStaffOnDepartmentChange(*this, datasetMaster, QStringLiteral("DeptNo"), QStringLiteral("DepotManageEmpNo")));
        m_links.push_back(datasetMaster.FieldByName(QStringLiteral("DepotNo")).OnChange.connect([this](TField&) { depotChanged(); }));
    }
    if (&dataSet != &datasetDetail) return;
    // The old handlers and helpers go before new ones are attached to the same dataset.
    m_lineLinks.clear();
    m_lineHelpers.clear();
    m_lineHelpers.push_back(std::make_unique<TDatasetRowNum>(&datasetDetail, QStringLiteral("RowNo")));
    m_lineHelpers.push_back(std::make_unique<TDatasetRowMark>(&datasetDetail, QStringLiteral("RowMark"), QString()));
    // Copies both unit fields from the product's row in TAF068 when the product changes. The two
    // field lists are matched by position, source and target, and must stay equally long.
    m_lineHelpers.push_back(std::make_unique<TDataSetBringFieldsValue>(
        &datasetDetail, QStringLiteral("TAF068"), QStringLiteral("PrdWithinNo"), QStringLiteral("PrdWithinNo"),
        QStringLiteral("MainMeasUnitNo,AssistMeasUnitNo"), QStringLiteral("MainMeasUnitNo,AssistMeasUnitNo"),
        DataModule() ? &DataModule()->DBConn : nullptr));
    m_lineLinks.push_back(datasetDetail.FieldByName(QStringLiteral("PrdWithinNo")).OnChange.connect([this](TField& f) { productChanged(f); }));
    // Remembers the place the user entered last, for productChanged to offer on the next line.
    // While m_resetting is set, the form itself is writing, and such values are not remembered.
    m_lineLinks.push_back(datasetDetail.FieldByName(QStringLiteral("MoveInDepositaryNo")).OnChange.connect([this](TField& in) {
        if (!m_resetting) m_lastMoveIn = in.AsString().trimmed();
    }));
}

// Finds the place a product leaves from, in two steps: the place recorded for this product,
// company and depot if it is in use, else the depot's default. The result is empty when a number
// is missing, there is no data module, or neither query finds a place.
QString TTBA015Form::CurrentPlace(const QString& company, const QString& depot, const QString& product) const
{
    if (company.isEmpty() || depot.isEmpty() || product.isEmpty() || !DataModule()) return {};
    TADOConnection& conn = DataModule()->DBConn;
    auto own = bills::openRows(conn,
                               QStringLiteral("SELECT P.DepositaryNo FROM TBC038 P JOIN TAF063 D ON D.DepositaryNo = P.DepositaryNo "
                                              "WHERE D.StopUseState = 1 AND P.ComNo = :Com AND P.DepotNo = :Depot AND P.PrdWithinNo = :Prd"),
                               {{QStringLiteral("Com"), company}, {QStringLiteral("Depot"), depot}, {QStringLiteral("Prd"), product}});
    if (!own->IsEmpty()) return own->Fields(0).AsString().trimmed();
    // The depot's default: its in-use places that hold goods (no place below them), the smallest code first.
    auto first = bills::openRows(conn,
                                 QStringLiteral("SELECT D.DepositaryNo FROM TAF063 D JOIN TAF062 W ON W.DepotNo = D.AscrpDepotNo "
                                                "WHERE D.AscrpDepotNo = :Depot AND W.AscrpComNo = :Com AND D.StopUseState = 1 AND NOT EXISTS "
                                                "(SELECT 1 FROM TAF063 C WHERE C.ParentDepositaryNo = D.DepositaryNo) "
                                                "ORDER BY D.DepositaryCode, D.DepositaryNo"),
                                 {{QStringLiteral("Depot"), depot}, {QStringLiteral("Com"), company}});
    return first->IsEmpty() ? QString() : first->Fields(0).AsString().trimmed();
}

// Fills a line once its product is known. The line must already be in edit or insert state,
// because the fields are written directly.
void TTBA015Form::productChanged(TField& product)
{
    if (!entering() || m_resetting || (datasetDetail.State() != dsEdit && datasetDetail.State() != dsInsert)) return;
    // The last entered place replaces the one the line has, so changing the product of an older
    // line changes its move-in place too. With nothing remembered, the field is left alone.
    if (!m_lastMoveIn.isEmpty()) {
        m_resetting = true;
        datasetDetail.FieldByName(QStringLiteral("MoveInDepositaryNo")).SetValue(m_lastMoveIn);
        m_resetting = false;
    }
    const QString place = CurrentPlace(text(datasetMaster, "ComNo"), text(datasetMaster, "DepotNo"), product.AsString().trimmed());
    if (place.isEmpty()) return;
    datasetDetail.FieldByName(QStringLiteral("MoveOutDepositaryNo")).SetValue(place);
    // The quantity starts again at 1 for the newly chosen product, replacing a number already
    // typed for the former one.
    datasetDetail.FieldByName(QStringLiteral("Num")).SetValue(Variant(1));
}

// Suppose a line goes from S3 to T2 and the product's place in the new depot is K1: afterwards it
// goes from K1 to nowhere yet. CurrentPlace runs up to two queries for each line, so 50 lines can
// take 100.
void TTBA015Form::depotChanged()
{
    if (!entering() || !datasetDetail.Active() || datasetDetail.IsEmpty()) return;
    // Every line leaves from the product's place in the new depot and enters no place yet.
    const QString company = text(datasetMaster, "ComNo"), depot = text(datasetMaster, "DepotNo");
    // A pending line is posted first, so that the bookmark marks a stored line and the walk starts
    // from browse state.
    if (datasetDetail.State() == dsEdit || datasetDetail.State() == dsInsert) datasetDetail.Post();
    const TBookmark at = datasetDetail.GetBookmark();
    // Without the flag, the handler on MoveInDepositaryNo would take each cleared value for one
    // entered by the user.
    m_resetting = true;
    for (datasetDetail.First(); !datasetDetail.Eof(); datasetDetail.Next()) {
        datasetDetail.Edit();
        datasetDetail.FieldByName(QStringLiteral("MoveInDepositaryNo")).Clear();
        // A line without a product has no place to leave from, so its move-out place is cleared
        // without a query.
        const QString product = text(datasetDetail, "PrdWithinNo");
        const QString place = product.isEmpty() ? QString() : CurrentPlace(company, depot, product);
        TField& out = datasetDetail.FieldByName(QStringLiteral("MoveOutDepositaryNo"));
        if (place.isEmpty()) out.Clear();
        else out.SetValue(place);
        datasetDetail.Post();
    }
    m_resetting = false;
    // The remembered place belongs to the former depot and must not be offered on the next line.
    m_lastMoveIn.clear();
    datasetDetail.GotoBookmark(at);
}

// Gives every line the move-in place of the current one, overwriting places already entered.
void TTBA015Form::CopyMoveInPlace()
{
    if (!entering() || !datasetDetail.Active() || datasetDetail.IsEmpty()) return;
    // Posting first makes a place just entered part of the line that is read next, and leaves the
    // dataset free to be walked.
    if (datasetDetail.State() == dsEdit || datasetDetail.State() == dsInsert) datasetDetail.Post();
    const QString in = text(datasetDetail, "MoveInDepositaryNo");
    // A blank place is not copied, as it would wipe the places of all other lines.
    if (in.isEmpty()) return;
    const TBookmark at = datasetDetail.GetBookmark();
    for (datasetDetail.First(); !datasetDetail.Eof(); datasetDetail.Next()) {
        datasetDetail.Edit();
        // m_resetting is not set here, so the copied place also becomes the one offered to the
        // next product.
        datasetDetail.FieldByName(QStringLiteral("MoveInDepositaryNo")).SetValue(in);
        datasetDetail.Post();
    }
    datasetDetail.GotoBookmark(at);
}

TSqlCondition TTBA015Form::GetStartCondition() const
{
    TSqlCondition c;
    c.sql(QStringLiteral("1=1"));
    // A bill number overrides the rest of the panel, so a bill is found even if the other choices
    // would exclude it. Only the bill kind is still added.
    if (!m_qBlNo->text().trimmed().isEmpty()) {
        AddContainsTerm(c, QStringLiteral("BlNo"), m_qBlNo->text());
        return c.sql(QStringLiteral(" AND BlKindNo = ")).value(Kind);
    }
    AddChoiceTerm(c, QStringLiteral("ComNo"), m_qCom);
    AddTickedDepartmentsTerm(c, *m_qDepts);
    AddChoiceTerm(c, QStringLiteral("DepotManageEmpNo"), m_qKeeper);
    AddChoiceTerm(c, QStringLiteral("OperationTypeNo"), m_qType);
    AddChoiceTerm(c, QStringLiteral("DepotNo"), m_qDepot);
    // A bill with a line from and to the chosen places, either alone or both on the same line.
    const QStringList out = ChosenLookupKeys(m_qOut), in = ChosenLookupKeys(m_qIn);
    if (!out.isEmpty() || !in.isEmpty()) {
        // Both places sit in one subquery, so they must meet on the same line. A bill with lines A
        // to B and C to D is found for A and B, but not for A and D.
        c.sql(QStringLiteral(" AND BlNo IN (SELECT BlNo FROM TBA016 WHERE BlKindNo = ")).value(Kind);
        if (!out.isEmpty()) c.sql(QStringLiteral(" AND MoveOutDepositaryNo IN ")).valueList(out);
        if (!in.isEmpty()) c.sql(QStringLiteral(" AND MoveInDepositaryNo IN ")).valueList(in);
        c.sql(QStringLiteral(")"));
    }
    AddDayRangeTerm(c, QStringLiteral("OperationDt"), m_days.firstDays.from, m_days.firstDays.to);
    AddDayRangeTerm(c, QStringLiteral("RecDt"), m_days.secondDays.from, m_days.secondDays.to);
    AddChoiceTerm(c, QStringLiteral("RecManNo"), m_qMaker);
    AddContainsTerm(c, QStringLiteral("Memo"), m_qMemo->text());
    // Approved: past the states of a bill still waiting for its check.
    if (m_examined && m_qApproval->currentIndex() > 0)
        c.sql(m_qApproval->currentIndex() == 1 ? QStringLiteral(" AND BlProcStateNo NOT IN ('MAK', 'STA', 'INS')")
                                               : QStringLiteral(" AND BlProcStateNo IN ('MAK', 'STA', 'INS')"));
    // The product has a subquery of its own, so it may stand on a different line of the bill than
    // the chosen places.
    if (const QStringList products = ChosenLookupKeys(m_qProduct); !products.isEmpty())
        c.sql(QStringLiteral(" AND BlNo IN (SELECT BlNo FROM TBA016 WHERE BlKindNo = "))
            .value(Kind)
            .sql(QStringLiteral(" AND PrdWithinNo IN "))
            .valueList(products)
            .sql(QStringLiteral(")"));
    return c.sql(QStringLiteral(" AND BlKindNo = ")).value(Kind);
}

} // namespace orvia::modules::purchasing
