/*
 * Lets users query, enter, confirm and print stock-outs, bills of kind TBC015 with their lines in
 * TBC016. The constructor builds the query panel, the extra head controls and the actions; once
 * the data sets open, change links keep company, depot, party, product and place in step while a
 * bill is entered. Lines are typed, imported through a dialog, or taken from one source bill in
 * out-depot mode, which has to be switched on with its source before a bill is appended. A save
 * passes this form's checks and then the base form's, while a confirmation runs stored procedures
 * on bills already saved.
 */
#include "modules/stock-out/stockout/TTBC015Form.h"

#include "database/schema/Schema.h"
#include "domain/bills/StockInSources.h"
#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/controls/TNavigateTreeView.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/checks/ClosedPeriods.h"
#include "framework/data/checks/StockRoutines.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/data/rights/TOperationScope.h"
#include "framework/registry/TVQMethodRegist.h"
#include "framework/forms/query/TVQQueryTemplateDlg.h"
#include "framework/forms/queryinput/TResultMarks.h"
#include "modules/customers/dialogs/TTAF311Form.h"
#include "modules/purchasing/common/PurchaseFormParts.h"
#include "modules/purchasing/common/PurchaseQueryTerms.h"
#include "modules/stock-out/common/StockOutFormParts.h"
#include "modules/stock-out/common/TListStateFilters.h"
#include "modules/stock-out/stockout/TStockOutSerialPage.h"
#include "modules/stock-out/stockout/TTBC015ImportDlg.h"
#include "modules/stock-out/stockout/TTBC015InputRule.h"
#include "modules/stock-receipts/common/TBillSerialPage.h"
#include "modules/stock-receipts/common/TReceiptBillForm.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/Action.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/MessageBox.h"

#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QScopeGuard>
#include <QLineEdit>

namespace orvia::modules::stock_out {

namespace {

const QString Kind = QStringLiteral("TBC015");
// AffirmBills opens its operation scope under this number to confirm and under the next one to
// cancel, so the two are told apart as operations.
constexpr int AffirmHandle = 2440;
constexpr int CancelHandle = 2441;

// Handed to LabelUnnamedFields whenever a data set of the form opens, so one table serves master,
// lines and list. A key and its name column carry the same label, as DepotNo and DepotName do.
const purchasing::FieldCaption Captions[] = {
    {"BlNo", "单据号码"},         {"OperationDt", "业务日期"},      {"BlDt", "制单日期"},            {"ComNo", "公司"},
    {"ComNm", "公司"},            {"DeptNo", "部门"},               {"DeptNm", "部门"},              {"EmpNo", "业务员"},
    {"EmpNm", "业务员"},          {"SquareManTypeNo", "结算类型"},  {"SquareManTypeName", "结算类型"}, {"CAUnitNo", "结算人"},
    {"CAUnitNm", "结算人"},       {"RecManNo", "制单人"},           {"RecManName", "制单人"},        {"DepotNo", "仓库"},
    {"DepotName", "仓库"},        {"ContractNo", "合同号"},         {"Batch", "项目号"},             {"ShiftToBlKindNo", "转入种类"},
    {"ShiftToBlKindName", "转入种类"}, {"ShiftToBN", "转入单号"},   {"BlProcStateNo", "单据状态"},   {"BlProcStateName", "单据状态"},
    {"Memo", "备注"},             {"OperationTypeNo", "业务类型"},  {"OperationTypeName", "业务类型"}, {"AffirmManNo", "确认人"},
    {"AffirmManName", "确认人"},  {"AffirmTime", "确认时间"},       {"AffirmStateNm", "确认状态"},   {"ShiftOperTypeNm", "转入业务类型"},
    {"CustContactMan", "客户人员"}, {"ContactMan", "联系人"},       {"ContactTEL", "联系电话"},      {"Mobile", "手机"},
    {"ReceiveGoodsAddress", "收货地址"}, {"PostalNo", "邮编"},      {"AddMessage", "送货信息"},      {"RowNo", "行号"},
    {"PrdWithinNo", "商品"},      {"PrdNm", "商品名称"},            {"PrdCode", "商品编码"},         {"MainMeasUnitNo", "单位"},
    {"MainMeasUnitName", "单位"}, {"DepositaryNo", "库位"},         {"DepositaryName", "库位"},      {"Num", "数量"},
    {"AssistNum", "辅助数量"},    {"ListNum", "序列号个数"}};

// Folds a null, blanks and a field the set does not have into one empty string, so callers test
// for emptiness alone. An empty result therefore does not prove that the column exists.
QString text(const TDataSet& rows, const char* field)
{
    const TField* f = rows.FindField(QString::fromLatin1(field));
    return f && !f->IsNull() ? f->AsString().trimmed() : QString();
}

} // namespace

// Refuses by throwing EDatabaseError, so a caller has to catch it to show the text. A new bill is
// judged by its date alone, an existing one by its stored date against the entered one. The table
// name goes into the SQL text itself, so callers must pass a fixed name; kind and number are bound
// as parameters. Without a data module nothing is checked.
void CheckSettleDate(TvqBaseInputForm& form, const QString& table, const QString& kind)
{
    if (!form.DataModule()) return;
    TADOConnection& conn = form.DataModule()->DBConn;
    TDataSet& master = form.datasetMaster;
    const QString company = text(master, "ComNo");
    const DateTime date = master.FieldByName(QStringLiteral("OperationDt")).AsDateTime();
    const QString closing = QStringLiteral("SETTLEACCOUNT");
    bool refused = false;
    if (form.GetFormState() == FormStates::Append) {
        refused = !checks::IsAfterCheckoutMonth(closing, company, date, &conn);
    } else {
        // Only a move out of an open month into a closed one: a bill already in a closed month keeps its date.
        auto stored = bills::openRows(conn, QStringLiteral("SELECT OperationDt FROM %1 WHERE BlKindNo = :Kind AND BlNo = :No").arg(table),
                                      {{QStringLiteral("Kind"), kind}, {QStringLiteral("No"), master.FieldByName(QStringLiteral("BlNo")).Value()}});
        // A bill with no stored row or no stored date has nothing to be compared with and passes.
        // Of the compare states only 3 refuses.
        if (!stored->IsEmpty() && !stored->Fields(0).IsNull())
            refused = checks::GetCheckoutCompareState(closing, company, stored->Fields(0).AsDateTime(), date, &conn) == 3;
    }
    if (refused) throw EDatabaseError(QStringLiteral("业务日期不能小于结账日期！！！"));
}

// Called to supply the argument of the base constructor, before any member of this form exists, so
// it must not touch the form's own state.
TBillFormDescriptor TTBC015Form::Describe()
{
    TBillFormDescriptor d;
    d.BillKind = Kind;
    d.Master = {Kind, QStringLiteral("SELECT * FROM TBC015"),
                QStringLiteral("BlKindNo,BlNo,OperationDt,BlDt,ComNo,DeptNo,EmpNo,CAUnitNo,RecManNo,SquareManTypeNo,BlTypeNo,BlProcStateNo,"
                               "BlActStateNo,DepotNo,ContractNo,Batch,NetPNo,ShiftToBlKindNo,ShiftToBN,Memo,CustContactMan,OperationTypeNo,"
                               "AffirmManNo,AffirmTime"),
                QStringLiteral("BlNo")};
    d.Detail = {QStringLiteral("TBC016"), QStringLiteral("SELECT * FROM TBC016"),
                QStringLiteral("BlKindNo,BlNo,RowNo,RowMark,PrdWithinNo,MainMeasUnitNo,AssistMeasUnitNo,DepositaryNo,Num,AssistNum,"
                               "ShiftToBlKindNo,ShiftToBN,ShiftToBlRowMark"),
                QStringLiteral("RowNo")};
    d.Result = {QStringLiteral("VBC015"), QStringLiteral("SELECT * FROM VBC015"), {}, QStringLiteral("BlNo")};
    d.MasterEdits = {{QStringLiteral("ComNo"), QStringLiteral("公司")},
                     {QStringLiteral("DeptNo"), QStringLiteral("部门")},
                     {QStringLiteral("EmpNo"), QStringLiteral("业务员")},
                     {QStringLiteral("DepotNo"), QStringLiteral("仓库")},
                     {QStringLiteral("SquareManTypeNo"), QStringLiteral("结算类型")},
                     {QStringLiteral("CAUnitNo"), QStringLiteral("结算人")},
                     {QStringLiteral("OperationDt"), QStringLiteral("业务日期")},
                     {QStringLiteral("OperationTypeNo"), QStringLiteral("业务类型")},
                     {QStringLiteral("ContractNo"), QStringLiteral("合同号")},
                     {QStringLiteral("Batch"), QStringLiteral("项目号")},
                     {QStringLiteral("BlNo"), QStringLiteral("单据号码"), true},
                     {QStringLiteral("ShiftToBlKindNo"), QStringLiteral("转入种类"), true},
                     {QStringLiteral("ShiftToBN"), QStringLiteral("转入单号"), true},
                     {QStringLiteral("BlProcStateNo"), QStringLiteral("单据状态"), true},
                     {QStringLiteral("RecManNo"), QStringLiteral("制单人"), true},
                     {QStringLiteral("BlDt"), QStringLiteral("制单日期"), true},
                     {QStringLiteral("AffirmManNo"), QStringLiteral("确认人"), true},
                     {QStringLiteral("AffirmTime"), QStringLiteral("确认时间"), true},
                     {QStringLiteral("Memo"), QStringLiteral("备注")},
                     {QStringLiteral("CustContactMan"), QStringLiteral("客户人员")}};
    d.Lookups = {{QStringLiteral("CustContactMan"), QStringLiteral("TAD007")},
                 {QStringLiteral("ComNo"), QStringLiteral("TAF022")},
                 {QStringLiteral("DeptNo"), QStringLiteral("TAF066_1")},
                 {QStringLiteral("EmpNo"), QStringLiteral("TAF074")},
                 {QStringLiteral("DepotNo"), QStringLiteral("TAF062")},
                 {QStringLiteral("CAUnitNo"), QStringLiteral("VAF120_7")},
                 {QStringLiteral("Batch"), QStringLiteral("TAF081")},
                 {QStringLiteral("ShiftToBlKindNo"), QStringLiteral("TAS030")},
                 {QStringLiteral("OperationTypeNo"), QStringLiteral("TAF080")},
                 {QStringLiteral("BlProcStateNo"), QStringLiteral("TAS032")},
                 {QStringLiteral("RecManNo"), QStringLiteral("TAF074")},
                 {QStringLiteral("AffirmManNo"), QStringLiteral("TAF074")},
                 {QStringLiteral("PrdWithinNo"), QStringLiteral("TAF068")},
                 {QStringLiteral("MainMeasUnitNo"), QStringLiteral("TAF184")},
                 {QStringLiteral("DepositaryNo"), QStringLiteral("TAF063_1")}};
    d.DetailColumns = {{QStringLiteral("RowNo"), 40, TCellEditorKind::Auto, true, false, QStringLiteral("行号")},
                       {QStringLiteral("PrdWithinNo"), 160, TCellEditorKind::Auto, false, false, QStringLiteral("商品")},
                       {QStringLiteral("MainMeasUnitNo"), 60, TCellEditorKind::Auto, true, false, QStringLiteral("单位")},
                       {QStringLiteral("DepositaryNo"), 120, TCellEditorKind::Auto, false, false, QStringLiteral("库位")},
                       {QStringLiteral("Num"), 80, TCellEditorKind::Number, false, true, QStringLiteral("数量")},
                       {QStringLiteral("AssistNum"), 80, TCellEditorKind::Number, false, true, QStringLiteral("辅助数量")},
                       {QStringLiteral("ShiftToBN"), 120, TCellEditorKind::Auto, true, false, QStringLiteral("转入单号")}};
    d.QuantityFields = {QStringLiteral("Num"), QStringLiteral("AssistNum")};
    // These are names of controls and grid columns, not of fields. After an import lockHeader
    // disables the inputs and opens again only what "IMPORT" lists: these three, the delivery
    // text, the business date, and the quantity and place of the lines. An input missing from the
    // list stays locked.
    const QStringList kept = {QStringLiteral("cmbOperationTypeNo"), QStringLiteral("edtContractNo"), QStringLiteral("edtMemo")};
    d.RelationCodes = {{QStringLiteral("SETTLEACCOUNT"), kept},
                       {QStringLiteral("IMPORT"), kept + QStringList{QStringLiteral("SendGoodsInfo"), QStringLiteral("edtOperationDt"),
                                                                     QStringLiteral("gridDetail.Num"), QStringLiteral("gridDetail.DepositaryNo")}}};
    d.Rule = RuleOf<TTBC015InputRule>();
    d.PrintTemplate = Kind;
    return d;
}

// Makes controls and actions only. Links to the fields of master and lines are made in
// DataSetOpened, each time those sets open, and the department tree is filled in FormShow, once
// there is a connection.
TTBC015Form::TTBC015Form(QWidget* parent) : TvqQueryInputForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TBC015Form"));
    // Without a phrase 5211 the built-in title is used.
    setWindowTitle(GetPhrase(5211).isEmpty() ? QStringLiteral("出库单") : GetPhrase(5211));
    TADOConnection* conn = connection();
    auto* query = new QFormLayout(panQuery());
    m_qBlNo = purchasing::AddTextRow(*query, QStringLiteral("单据号码:"), QStringLiteral("edtBillNO"));
    // Business days or making days, one pair chosen at a time.
    const purchasing::TDayPairChoice days =
        purchasing::AddDayPairChoice(*query, *this, QStringLiteral("业务日期:"), QStringLiteral("dtFrom"), QStringLiteral("dtTo"),
                                     QStringLiteral("制单日期:"), QStringLiteral("FQRecDtFrom"), QStringLiteral("FQRecDtTo"), conn);
    m_qFrom = days.firstDays.from;
    m_qTo = days.firstDays.to;
    m_qMadeFrom = days.secondDays.from;
    m_qMadeTo = days.secondDays.to;
    m_qCom = purchasing::AddLookupRow(*query, QStringLiteral("公司:"), QStringLiteral("QComNo"), QStringLiteral("TAF022"));
    m_qDept = purchasing::AddDepartmentTreeRow(*query, QStringLiteral("部门:"), QStringLiteral("cbbdpt"));
    m_qEmp = purchasing::AddLookupRow(*query, QStringLiteral("业务员:"), QStringLiteral("cbbemp"), QStringLiteral("TAF074"));
    // The employees asked for are the staff of the ticked departments.
    purchasing::OfferTickedDepartmentsStaff(*m_qEmp, *this, *m_qDept);
    m_qType = purchasing::AddLookupRow(*query, QStringLiteral("业务类型:"), QStringLiteral("QOperationTypeNo"), QStringLiteral("TAF080"));
    // The lookup also holds the business types of other bill kinds, as the source type lookup
    // below shows by filtering the same table on another kind.
    m_qType->setFilter(QStringLiteral("BlKindNo = 'TBC015'"));
    m_qType->setFiltered(true);
    m_qMaker = purchasing::AddLookupRow(*query, QStringLiteral("制单人:"), QStringLiteral("QRecManNo"), QStringLiteral("TAF074"));
    m_qProject = purchasing::AddLookupRow(*query, QStringLiteral("项目号:"), QStringLiteral("QBatch"), QStringLiteral("TAF081"));
    m_qContract = purchasing::AddTextRow(*query, QStringLiteral("合同号:"), QStringLiteral("QContractNo"));
    m_qMemo = purchasing::AddTextRow(*query, QStringLiteral("备注:"), QStringLiteral("QMemo"));
    // The position of each entry is used as a number: it picks the filter below, and
    // GetStartCondition puts 1 and 2 straight into its test of CAUnitTypeNo. Reordering the
    // entries changes what both ask for.
    m_qPartyKind = AddChoiceRow(*query, QStringLiteral("结算人:"), QStringLiteral("QSquareManTypeNo"),
                                {QStringLiteral("全部"), QStringLiteral("客户"), QStringLiteral("供应商"), QStringLiteral("公司")});
    m_qParty = purchasing::AddLookupRow(*query, QString(), QStringLiteral("cbbcust"), QStringLiteral("VAF120_7"));
    m_qParty->setEnabled(false);
    connect(m_qPartyKind, &QComboBox::currentIndexChanged, this, [this](int kind) {
        // Another kind of party: the party chosen was of the former kind.
        m_qParty->SetValue(QString());
        m_qParty->setEnabled(kind > 0);
        // A unit of type 3 is offered under both choices: position 1 gives types 1 and 3, position
        // 2 gives types 2 and 3. Position 3 asks for companies by SquareManTypeNo instead.
        static const char* const filters[] = {"", "(CAUnitTypeNo = 1) or (CAUnitTypeNo = 3)", "(CAUnitTypeNo = 2) or (CAUnitTypeNo = 3)",
                                              "(SquareManTypeNo = 'GS')"};
        // A combo box without a current entry reports -1; a position outside 0 to 3 takes the
        // empty filter, so the table is never read past its ends.
        m_qParty->setFilter(QString::fromLatin1(filters[kind < 0 || kind > 3 ? 0 : kind]));
        m_qParty->setFiltered(kind > 0);
    });
    m_qProduct = purchasing::AddLookupRow(*query, QStringLiteral("商品:"), QStringLiteral("QPrdWithinNo"), QStringLiteral("TAF068"));
    m_qKind = purchasing::AddLookupRow(*query, QStringLiteral("转入种类:"), QStringLiteral("ShiftToBlKindNo"), QStringLiteral("TAS030"));
    m_qSourceNo = purchasing::AddTextRow(*query, QStringLiteral("转入单号:"), QStringLiteral("ShiftToBN"));
    m_qSourceType = purchasing::AddLookupRow(*query, QStringLiteral("转入业务类型:"), QStringLiteral("QShiftOperTypeNo"), QStringLiteral("TAF080"));
    m_qSourceType->setEnabled(false);
    connect(m_qKind, &TvqLookUpComboBox2::VQOnChange, this, [this] {
        // The source's business types follow its kind; a production return has none.
        const QStringList kinds = purchasing::ChosenLookupKeys(m_qKind);
        // A type already chosen belongs to the former kind, so it is dropped first. With no kind
        // or with several chosen the box stays empty and disabled, and the filter is left alone
        // because nothing can be picked from it.
        m_qSourceType->SetValue(QString());
        m_qSourceType->setEnabled(kinds.size() == 1 && kinds.first() != u"TEC005_1");
        if (kinds.size() == 1) {
            m_qSourceType->setFilter(QStringLiteral("BlKindNo = %1").arg(sql::quotedLiteral(kinds.first())));
            m_qSourceType->setFiltered(true);
        }
    });
    m_qDepot = purchasing::AddLookupRow(*query, QStringLiteral("仓库:"), QStringLiteral("QDepotNo"), QStringLiteral("TAF062"));
    m_qPlace = purchasing::AddLookupRow(*query, QStringLiteral("库位:"), QStringLiteral("QDepositaryNo"), QStringLiteral("TAF063_1"));
    // The depots of the chosen companies, the places of the chosen depot (none without one).
    const auto offerPlaces = [this] {
        const QStringList depots = purchasing::ChosenLookupKeys(m_qDepot);
        // Only exactly one depot gives its number to the filter. With two chosen the list of
        // places is as empty as with none, since a place belongs to one depot.
        m_qPlace->setFilter(depots.size() == 1 ? QStringLiteral("AscrpDepotNo = %1").arg(sql::quotedLiteral(depots.first()))
                                               : QStringLiteral("AscrpDepotNo = '-1'"));
        m_qPlace->setFiltered(true);
    };
    // Run once by hand, since the link below acts only on a later change and the list would
    // otherwise start with the places of all depots.
    offerPlaces();
    connect(m_qDepot, &TvqLookUpComboBox2::VQOnChange, this, offerPlaces);
    purchasing::OfferChosenCompaniesDepots(*m_qDepot, *m_qCom);
    m_qSerial = purchasing::AddTextRow(*query, QStringLiteral("序列号:"), QStringLiteral("QListNum"));
    m_qAffirm = AddChoiceRow(*query, QStringLiteral("确认状态:"), QStringLiteral("QRadioGroupState"),
                             {QStringLiteral("全部"), QStringLiteral("未确认"), QStringLiteral("已确认")});
    // GetStartCondition asks for the position less one, so the order of the entries is tied to the
    // stored values: 已登记 is 0, 部分登记 is 1 and 待登记 is 2.
    m_qRegister = AddChoiceRow(*query, QStringLiteral("序列号登记状态:"), QStringLiteral("RegisterStateGroup"),
                               {QStringLiteral("全部"), QStringLiteral("已登记"), QStringLiteral("部分登记"), QStringLiteral("待登记")});
    // The audit state is asked for only by the query templates; a bill not yet audited has no confirmation to ask for.
    m_qAudit = AddChoiceRow(*query, QStringLiteral("审批状态:"), QStringLiteral("SPRGroup"),
                            {QStringLiteral("全部"), QStringLiteral("已审"), QStringLiteral("未审")});
    // Hidden but still in use: RegisterQueryConditions offers the box to the templates by its
    // object name, and GetStartCondition reads its position like that of a visible one.
    m_qAudit->hide();
    if (QWidget* label = query->labelForField(m_qAudit)) label->hide();
    connect(m_qAudit, &QComboBox::currentIndexChanged, this, [this, query](int index) {
        // Position 2 is 未审. GetStartCondition skips the confirmation choice while its box is
        // disabled, so this also takes the term out of the query, without losing what was chosen.
        m_qAffirm->setEnabled(index != 2);
        if (QWidget* label = query->labelForField(m_qAffirm)) label->setEnabled(index != 2);
    });
    m_listFilters = new TListStateFilters(*this, [this] { RefreshFilterState(); });
    m_listAffirm = m_listFilters->Add(QStringLiteral("确认状态:"), QStringLiteral("FRadioGroupState"),
                                      {QStringLiteral("未确认"), QStringLiteral("已确认")}, TListStateFilters::ByState(QStringLiteral("AffirmState")));
    m_listAudit = m_listFilters->Add(QStringLiteral("审批状态:"), QStringLiteral("FQRadioGroupState"),
                                     {QStringLiteral("已审"), QStringLiteral("未审")}, TListStateFilters::ByState(QStringLiteral("BlProcState")));
    // Not shown, yet still driven: DoAtBeforeQueryPost copies the query's audit choice into it,
    // and the link below then switches the confirmation filter off for bills not yet audited.
    m_listFilters->SetShown(m_listAudit, false);
    connect(m_listAudit, &QComboBox::currentIndexChanged, this, [this](int index) { m_listFilters->SetEnabled(m_listAffirm, index != 2); });

    m_serialPage = new TStockOutSerialPage(*this, Kind);
    // The party's person is kept with the bill but not shown on it.
    if (QWidget* person = MasterControl(QStringLiteral("CustContactMan"))) {
        person->hide();
        if (auto* rows = qobject_cast<QFormLayout*>(panSingleTable()->layout()))
            if (QWidget* label = rows->labelForField(person)) label->hide();
    }
    // The bill's delivery text, chosen among the party's earlier ones or typed.
    m_sendGoods = new QComboBox(panSingleTable());
    m_sendGoods->setObjectName(QStringLiteral("SendGoodsInfo"));
    m_sendGoods->setEditable(true);
    auto* caption = new QLabel(QStringLiteral("送货信息:"), panSingleTable());
    if (auto* rows = qobject_cast<QFormLayout*>(panSingleTable()->layout())) rows->addRow(caption, m_sendGoods);
    // Where the goods go, as the listed bill's party has it: in the bill's head only while it is printed.
    m_deliveryPanel = new QFrame(panSingleTable());
    m_deliveryPanel->setObjectName(QStringLiteral("DeliveryPanel"));
    auto* panelRows = new QGridLayout(m_deliveryPanel);
    panelRows->setContentsMargins(0, 0, 0, 0);
    int cell = 0;
    for (const auto& [label, field] : {std::pair{"收货地址", "ReceiveGoodsAddress"}, std::pair{"联系人", "ContactMan"},
                                       std::pair{"联系电话", "ContactTEL"}, std::pair{"邮编", "PostalNo"}, std::pair{"手机", "Mobile"}}) {
        auto* value = new TDBText(m_deliveryPanel);
        value->setObjectName(QStringLiteral("lab") + QString::fromLatin1(field));
        value->setDataSource(DataSourceResult());
        value->setDataField(QString::fromLatin1(field));
        // The address takes a row of its own; the others share the next one.
        const int row = cell == 0 ? 0 : 1, column = cell == 0 ? 0 : 2 * (cell - 1);
        // The address is cell 0: label in column 0 and value across columns 1 to 7. Cells 1 to 4
        // put their labels in columns 0, 2, 4 and 6 of the next row with the value beside each, so
        // both rows end at column 7.
        panelRows->addWidget(new QLabel(QString::fromUtf8(label) + u':', m_deliveryPanel), row, column);
        panelRows->addWidget(value, row, column + 1, 1, cell == 0 ? 7 : 1);
        ++cell;
    }
    m_deliveryPanel->hide();
    if (auto* rows = qobject_cast<QFormLayout*>(panSingleTable()->layout())) rows->addRow(m_deliveryPanel);
    for (const char* name : {"actPrinter", "ActMenuPrint", "actPreview", "actPrintDesign"})
        if (TAction* print = Action(QString::fromLatin1(name))) {
            // The init capture copies the former handler before the assignment replaces it.
            // Reading OnExecute only when the action runs would find this wrapper again and call
            // it without end.
            print->OnExecute = [this, inherited = print->OnExecute](TAction* a) {
                PrintWithDeliveryPanel([&] {
                    if (inherited) inherited(a);
                });
            };
        }

    // The depot stock of the bill's products and the bill's serial numbers, where their windows are installed.
    using StorageQuery = void(QWidget*, const QStringList&);
    TAction* stock = ActionList()->addAction(QStringLiteral("ActStorageQuery"), QStringLiteral("实时库存查询"));
    // The window is found by name in the method registry, so this form does not depend on the
    // module that brings it. The registered function must have the signature of StorageQuery. It
    // is looked up again when the action runs, so a missing window does nothing.
    stock->setVisible(TVQMethodRegist::GetMethod<StorageQuery>(QStringLiteral("TStorageQueryForm")) != nullptr);
    stock->OnExecute = [this](TAction*) {
        if (const auto* query = TVQMethodRegist::GetMethod<StorageQuery>(QStringLiteral("TStorageQueryForm"))) (*query)(this, BillProducts());
    };
    // "序列号" is one of the framework's actions already; a second of the name would never be found.
    TAction* serials = ActionList()->findAction(QStringLiteral("ActListNumScan"));
    if (!serials) serials = ActionList()->addAction(QStringLiteral("ActListNumScan"), QStringLiteral("序列号"));
    serials->setVisible(stock_receipts::HasSerialWindow());
    serials->OnExecute = [this](TAction*) {
        if (!stock_receipts::HasSerialWindow() || !datasetResult.Active() || datasetResult.IsEmpty()) return;
        stock_receipts::OpenSerialWindow(this, Kind, text(datasetResult, "BlNo"), GetDetailSelectSQL(), text(datasetResult, "ComNo"),
                                         text(datasetResult, "DepotNo"), false);
        // Serial numbers may have changed in the window, so the list row is read again. The last
        // argument of ShowBill is needed because the bill is still the same one and the page would
        // otherwise keep the rows it has.
        RefreshResultRow(1, QStringLiteral("BlNo"));
        m_serialPage->ShowBill(text(datasetResult, "BlNo"), dataSetResultDetail, true);
    };
    TAction* pick = ActionList()->addAction(QStringLiteral("ActTAF311"), QStringLiteral("选择送货信息"));
    pick->setToolTip(QStringLiteral("选择送货信息"));
    pick->OnExecute = [this](TAction*) { PickDeliveryText(); };
    TAction* pull = ActionList()->addAction(QStringLiteral("ActFromAllBlKind"), QStringLiteral("待出库数据导入"));
    pull->OnExecute = [this](TAction*) { AppendFromPendingLines(); };
    // The keeper's confirmation and its cancel, each with its twin of the entry forms.
    for (const auto& [name, twin, caption, twinCaption, affirm] :
         {std::tuple{"ActOutInDepotAffirm", "actAffirm", "出入库确认", "确认", true},
          std::tuple{"ActCancelOutInDepotAffirm", "actCancelAffirm", "取消出入库确认", "取消确认", false}})
        for (const auto& [n, c] : {std::pair{name, caption}, std::pair{twin, twinCaption}}) {
            TAction* action = ActionList()->addAction(QString::fromLatin1(n), QString::fromUtf8(c));
            // A lambda can capture a plain variable under any language standard, a structured
            // binding only from C++20 on, so the flag is copied first.
            const bool a = affirm;
            action->OnExecute = [this, a](TAction*) { AffirmBills(a); };
        }
    // Hosted by a container, the form's "退出" closes the window it sits in.
    if (TAction* close = Action(QStringLiteral("actClose"))) {
        auto inherited = close->OnExecute;
        close->OnExecute = [this, inherited](TAction* a) {
            // window() differs from this form only when the form sits inside another window. The
            // inherited handler is then passed over, since closing the outer window takes the form
            // with it.
            if (Embedded && window() != this) {
                window()->close();
                return;
            }
            if (inherited) inherited(a);
        };
    }
    // In out-depot mode a new bill is the source's rest, or nothing when the source has none.
    if (TAction* append = Action(QStringLiteral("actAppend"))) {
        auto inherited = append->OnExecute;
        // The rest of the source is counted before the inherited append, so a source with nothing
        // left never brings the form into the append state.
        append->OnExecute = [this, inherited](TAction* a) {
            if (m_outDepot && pendingLines() == 0) {
                MessageBox(this, QStringLiteral("数据已经全部导入到出库单，无法新增。"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
                return;
            }
            if (inherited) inherited(a);
            // The inherited handler may not have started a new bill, so the source's data is
            // filled in only when the append state was really reached.
            if (m_outDepot && GetFormState() == FormStates::Append) appendFromSource();
        };
    }
}

TTBC015Form::~TTBC015Form() = default;

// Handlers of field changes ask this before they clear or fill other fields, so showing a stored
// bill does not alter it.
bool TTBC015Form::entering() const { return GetFormState() == FormStates::Append || GetFormState() == FormStates::Edit; }

TADOConnection* TTBC015Form::connection() const { return DataModule() ? &DataModule()->DBConn : nullptr; }

TTBC015ImportDlg& TTBC015Form::ImportDialog() { return purchasing::KeepDialog(m_import, *this); }

// Shows the delivery panel and enlarges the head only while the given work runs. The guard is set
// up before the first change, so size and visibility are put back on every way out, also when the
// work throws.
void TTBC015Form::PrintWithDeliveryPanel(const std::function<void()>& work)
{
    if (!m_deliveryPanel) return work();
    QWidget* head = panSingleTable();
    const QSize was = head->size();
    const auto back = qScopeGuard([&] {
        m_deliveryPanel->hide();
        head->resize(was);
        if (head->layout()) head->layout()->activate();
    });
    m_deliveryPanel->show();
    // The head grows by the panel's wanted height less 20: with a panel of 50, a head 200 high
    // becomes 230.
    head->resize(was.width(), was.height() + m_deliveryPanel->sizeHint().height() - 20);
    // Activated at once because a layout otherwise waits for the event loop, and the work would
    // run with the former geometry.
    if (head->layout()) head->layout()->activate();
    work();
}

void TTBC015Form::SetPrintDataSets(print::TBillPrintTemplate& printTemplate)
{
    TvqQueryInputForm::SetPrintDataSets(printTemplate);
    SetPrintDataSet(printTemplate, QStringLiteral("VBC015"), QStringLiteral("AddMessage"));
}

// The base prepares the record first and this form's values are set on top of it. The delivery
// text is emptied by hand, as its box is not bound to a field and would keep the former bill's
// text.
void TTBC015Form::InitNewRecord()
{
    TvqQueryInputForm::InitNewRecord();
    // Made by the operator now, dated today, of the kind's first type, settled with an external unit.
    TADOConnection* conn = connection();
    // The clock is read once, so making time and business date cannot fall on two sides of
    // midnight. The business date drops the time of day: a bill made at 16:40 gets that day at
    // 00:00.
    const DateTime now = GetServerDateTime(conn);
    datasetMaster.FieldByName(QStringLiteral("BlDt")).SetValue(Variant(now));
    datasetMaster.FieldByName(QStringLiteral("OperationDt")).SetValue(Variant(DateTime::fromQDate(now.toQDateTime().date())));
    purchasing::FillOperatorBillDefaults(datasetMaster, Kind, DataModule() ? DataModule()->LoginInfo.HandlerNo : QString(), conn);
    // This also runs the change link set up in DataSetOpened, which narrows the party list to
    // external units.
    datasetMaster.FieldByName(QStringLiteral("SquareManTypeNo")).SetValue(QStringLiteral("WLDW"));
    if (m_sendGoods) {
        m_sendGoods->clear();
        m_sendGoods->setEditText(QString());
    }
}

// Runs for each data set that opens. The base comes first, then the captions, then the links for
// the master or the lines; other sets get captions only.
void TTBC015Form::DataSetOpened(TDataSet& dataSet)
{
    TvqQueryInputForm::DataSetOpened(dataSet);
    purchasing::LabelUnnamedFields(dataSet, Captions);
    if (&dataSet == &datasetMaster) {
        // The former connections are dropped before new ones are made, so a set opened a second
        // time does not run each handler twice.
        m_links.clear();
        // A depot belongs to one company, so a new company empties it. That is itself a change of
        // depot: depotChanged runs and, finding no depot, takes the places off the lines.
        m_links.push_back(datasetMaster.FieldByName(QStringLiteral("ComNo")).OnChange.connect([this](TField&) {
            if (entering()) datasetMaster.FieldByName(QStringLiteral("DepotNo")).Clear();
        }));
        m_links.push_back(purchasing::ClearStaffOnDepartmentChange(*this, datasetMaster, QStringLiteral("DeptNo"), QStringLiteral("EmpNo")));
        m_links.push_back(datasetMaster.FieldByName(QStringLiteral("DepotNo")).OnChange.connect([this](TField&) { depotChanged(); }));
        // A new settlement type empties the party, which runs partyChanged and so drops the person
        // and delivery text too. The list is narrowed in any state, the party is cleared only
        // during entry.
        m_links.push_back(datasetMaster.FieldByName(QStringLiteral("SquareManTypeNo")).OnChange.connect([this](TField&) {
            if (entering()) datasetMaster.FieldByName(QStringLiteral("CAUnitNo")).Clear();
            offerPartiesOfKind();
        }));
        m_links.push_back(datasetMaster.FieldByName(QStringLiteral("CAUnitNo")).OnChange.connect([this](TField&) { partyChanged(); }));
        // The person list needs its filter for the bill just opened, without waiting for a change
        // of party.
        offerPartyPersons();
    }
    if (&dataSet != &datasetDetail) return;
    m_lineLinks.clear();
    m_lineHelpers.clear();
    m_lineHelpers.push_back(std::make_unique<TDatasetRowNum>(&datasetDetail, QStringLiteral("RowNo")));
    m_lineHelpers.push_back(std::make_unique<TDatasetRowMark>(&datasetDetail, QStringLiteral("RowMark"), QString()));
    // Brings both units from the product's record when the product of a line changes. The unit
    // column is not typed in the grid, so a line entered by hand gets its units this way.
    m_lineHelpers.push_back(std::make_unique<TDataSetBringFieldsValue>(
        &datasetDetail, QStringLiteral("TAF068"), QStringLiteral("PrdWithinNo"), QStringLiteral("PrdWithinNo"),
        QStringLiteral("MainMeasUnitNo,AssistMeasUnitNo"), QStringLiteral("MainMeasUnitNo,AssistMeasUnitNo"), connection()));
    m_lineLinks.push_back(datasetDetail.FieldByName(QStringLiteral("PrdWithinNo")).OnChange.connect([this](TField& f) { productChanged(f); }));
    m_lineLinks.push_back(datasetDetail.FieldByName(QStringLiteral("Num")).OnChange.connect([this](TField&) { quantityChanged(); }));
    // The fields just opened need their read-only flag. SetFormState makes the same call when
    // entry begins, for sets that were already open.
    lockQuantities();
}

// A bill of a related kind keeps the quantities and lines its source gave it.
void TTBC015Form::lockQuantities()
{
    // Outside entry this is false, so Num becomes writable again and the lock of one related bill
    // does not stay for the next. The delete button is touched only during entry; otherwise it
    // keeps the state the form gave it.
    const bool related = entering() && bills::IsRelatedStockKind(text(datasetMaster, "ShiftToBlKindNo"));
    if (TField* num = datasetDetail.FindField(QStringLiteral("Num"))) num->SetReadOnly(related);
    if (TAction* remove = Action(QStringLiteral("actDeleteDetail"))) {
        if (entering()) remove->setEnabled(!related);
    }
}

// Looks first for the place TBC038 keeps for this company, depot and product, then for the first
// leaf place of the depot. In both queries StopUseState = 1 means in use. A leaf is a place no
// other place names as its parent, so a place divided into smaller ones is passed over. The depot
// must belong to the company in the second query. An empty result means that no place was found or
// an argument was missing.
QString TTBC015Form::GetDefaultDepositary(const QString& company, const QString& depot, const QString& product) const
{
    if (company.isEmpty() || depot.isEmpty() || product.isEmpty() || !DataModule()) return {};
    TADOConnection& conn = DataModule()->DBConn;
    auto own = bills::openRows(conn,
                               QStringLiteral("SELECT P.DepositaryNo FROM TBC038 P JOIN TAF063 D ON D.DepositaryNo = P.DepositaryNo "
                                              "WHERE D.StopUseState = 1 AND P.ComNo = :Com AND P.DepotNo = :Depot AND P.PrdWithinNo = :Prd"),
                               {{QStringLiteral("Com"), company}, {QStringLiteral("Depot"), depot}, {QStringLiteral("Prd"), product}});
    if (!own->IsEmpty()) return own->Fields(0).AsString().trimmed();
    // The depot's leaf place in use with the smallest code.
    auto first = bills::openRows(conn,
                                 QStringLiteral("SELECT D.DepositaryNo FROM TAF063 D JOIN TAF062 W ON W.DepotNo = D.AscrpDepotNo "
                                                "WHERE D.AscrpDepotNo = :Depot AND W.AscrpComNo = :Com AND D.StopUseState = 1 AND NOT EXISTS "
                                                "(SELECT 1 FROM TAF063 C WHERE C.ParentDepositaryNo = D.DepositaryNo) "
                                                "ORDER BY D.DepositaryCode, D.DepositaryNo"),
                                 {{QStringLiteral("Depot"), depot}, {QStringLiteral("Com"), company}});
    return first->IsEmpty() ? QString() : first->Fields(0).AsString().trimmed();
}

// Gives a line its starting values when its product changes. It acts only during entry and on a
// line that is open for editing, so moving through lines or showing a bill fills in nothing.
void TTBC015Form::productChanged(TField& product)
{
    if (!entering() || m_placing || (datasetDetail.State() != dsEdit && datasetDetail.State() != dsInsert)) return;
    const QString prd = product.AsString().trimmed();
    if (prd.isEmpty()) return;
    TField& num = datasetDetail.FieldByName(QStringLiteral("Num"));
    // Only a missing or zero quantity becomes 1; a typed 5 stays 5 when the product is changed.
    // Setting it runs quantityChanged in turn.
    if (num.IsNull() || num.AsFloat() == 0) num.SetValue(Variant(1));
    // A place can only be found within a depot. If the depot is chosen later, depotChanged fills
    // in the places of the lines already there.
    if (text(datasetMaster, "DepotNo").isEmpty()) return;
    if (const QString place = GetDefaultDepositary(text(datasetMaster, "ComNo"), text(datasetMaster, "DepotNo"), prd); !place.isEmpty())
        datasetDetail.FieldByName(QStringLiteral("DepositaryNo")).SetValue(place);
}

// A line's quantity never drops below the serial numbers its product holds in the bill.
void TTBC015Form::quantityChanged()
{
    // Numbers are counted under the bill's own number, so the check is for a stored bill being
    // edited and a new bill passes. The flag stops the second call caused by the correction below.
    if (m_placing || GetFormState() != FormStates::Edit || !DataModule()) return;
    if (datasetDetail.State() != dsEdit && datasetDetail.State() != dsInsert) return;
    // Counts the product's non-empty serial numbers with OutInMark -1 in the whole bill. With 3 of
    // them, a line typed as 2 is set back to 3; with none, every quantity passes.
    auto serials = bills::openRows(DataModule()->DBConn,
                                   QStringLiteral("SELECT COUNT(*) FROM TBC025 WHERE BlKindNo = :Kind AND BlNo = :No AND PrdWithinNo = :Prd "
                                                  "AND OutInMark = -1 AND COALESCE(ListNo, '') <> ''"),
                                   {{QStringLiteral("Kind"), Kind}, {QStringLiteral("No"), text(datasetMaster, "BlNo")},
                                    {QStringLiteral("Prd"), text(datasetDetail, "PrdWithinNo")}});
    const int count = serials->Fields(0).AsInteger();
    TField& num = datasetDetail.FieldByName(QStringLiteral("Num"));
    if (count > 0 && num.AsFloat() < count) {
        MessageBox(this, QStringLiteral("商品数量不能小于该商品序列号个数"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        // Writing the count into Num fires this handler again; the flag makes that inner call
        // return at once.
        m_placing = true;
        num.SetValue(Variant(count));
        m_placing = false;
    }
}

// Does nothing outside entry or without lines. An emptied depot is handled by the same walk,
// because the lookup then returns no place and the place of each line with a product is cleared.
void TTBC015Form::depotChanged()
{
    if (!entering() || !datasetDetail.Active() || datasetDetail.IsEmpty()) return;
    // Every line goes to its product's place in the new depot, or to none.
    const QString company = text(datasetMaster, "ComNo"), depot = text(datasetMaster, "DepotNo");
    // The walk moves the cursor and opens each line for editing in turn, so a line still being
    // typed is posted first. The bookmark brings the user back to that line afterwards.
    if (datasetDetail.State() == dsEdit || datasetDetail.State() == dsInsert) datasetDetail.Post();
    const TBookmark at = datasetDetail.GetBookmark();
    m_placing = true;
    for (datasetDetail.First(); !datasetDetail.Eof(); datasetDetail.Next()) {
        const QString product = text(datasetDetail, "PrdWithinNo");
        // A line without a product has nothing to look a place up by, so it is left as it is.
        if (product.isEmpty()) continue;
        datasetDetail.Edit();
        const QString place = GetDefaultDepositary(company, depot, product);
        TField& f = datasetDetail.FieldByName(QStringLiteral("DepositaryNo"));
        if (place.isEmpty()) f.Clear();
        else f.SetValue(place);
        datasetDetail.Post();
    }
    m_placing = false;
    datasetDetail.GotoBookmark(at);
}

// Another party: its person and its delivery text were the former one's.
void TTBC015Form::offerPartyPersons()
{
    // The persons of the settlement party; none without a party.
    auto* persons = qobject_cast<TvqDBLookUpComboBox2*>(MasterControl(QStringLiteral("CustContactMan")));
    if (!persons || !datasetMaster.Active()) return;
    const QString party = text(datasetMaster, "CAUnitNo");
    // The number is turned into a quoted literal, so a quote inside it cannot end the filter text
    // early. The list is renewed in any state, not just during entry.
    persons->SetFilter(party.isEmpty() ? QStringLiteral("CustNo = '-1'") : QStringLiteral("CustNo = %1").arg(sql::quotedLiteral(party)));
    persons->SetFiltered(true);
}

// The list of persons follows the party in every state, but person and text are cleared only
// during entry; otherwise showing a bill would wipe what it holds.
void TTBC015Form::partyChanged()
{
    offerPartyPersons();
    if (!entering()) return;
    datasetMaster.FieldByName(QStringLiteral("CustContactMan")).Clear();
    // Emptied before the refill, because fillDeliveryTexts keeps whatever stands in the box and
    // puts it back. In the other order the former party's text would stay.
    if (m_sendGoods) m_sendGoods->setEditText(QString());
    fillDeliveryTexts();
}

// The texts the party's deliveries and stock-outs carried before.
void TTBC015Form::fillDeliveryTexts()
{
    if (!m_sendGoods || !DataModule()) return;
    // clear() empties the edit line too, and the first item added to an empty box becomes its
    // text. The typed text is therefore set aside and put back last, so filling the list never
    // changes what will be saved.
    const QString typed = m_sendGoods->currentText();
    m_sendGoods->clear();
    const QString party = text(datasetMaster, "CAUnitNo");
    if (!party.isEmpty()) {
        // A text row names its bill by kind and number, and that bill may be in TBC003 or in
        // TBC015. Both are joined from the left and COALESCE takes type and party from the one
        // that matched; a row matching neither drops out in the WHERE. DISTINCT offers a repeated
        // text once.
        auto earlier = bills::openRows(
            DataModule()->DBConn,
            QStringLiteral("SELECT DISTINCT T.AddMessage FROM TAF311 T LEFT OUTER JOIN TBC003 S ON S.BlKindNo = T.BlKindNo AND S.BlNo = T.BlNo "
                           "LEFT OUTER JOIN TBC015 O ON O.BlKindNo = T.BlKindNo AND O.BlNo = T.BlNo WHERE T.ClsNo = '1' AND "
                           "COALESCE(S.SquareManTypeNo, O.SquareManTypeNo) = :Type AND COALESCE(S.CAUnitNo, O.CAUnitNo) = :Party "
                           "ORDER BY T.AddMessage"),
            {{QStringLiteral("Type"), text(datasetMaster, "SquareManTypeNo")}, {QStringLiteral("Party"), party}});
        for (earlier->First(); !earlier->Eof(); earlier->Next()) m_sendGoods->addItem(earlier->Fields(0).AsString());
    }
    m_sendGoods->setEditText(typed);
}

// The text is kept in TAF311 and not in the bill's own row, so loading the master does not bring
// it. An empty master, or a bill with no text, empties the box, so nothing remains of the bill
// shown before.
void TTBC015Form::showDeliveryText()
{
    if (!m_sendGoods || !DataModule() || !datasetMaster.Active()) return;
    QString shown;
    if (!datasetMaster.IsEmpty()) {
        auto row = bills::openRows(DataModule()->DBConn,
                                   QStringLiteral("SELECT AddMessage FROM TAF311 WHERE BlKindNo = :Kind AND BlNo = :No AND ClsNo = '1'"),
                                   {{QStringLiteral("Kind"), Kind}, {QStringLiteral("No"), datasetMaster.FieldByName(QStringLiteral("BlNo")).Value()}});
        if (!row->IsEmpty()) shown = row->Fields(0).AsString();
    }
    m_sendGoods->clear();
    m_sendGoods->setEditText(shown);
}

// The base has to load first: the delivery text is found by the number in the master row and the
// party list by its settlement type.
void TTBC015Form::LoadCurrentBill()
{
    TvqQueryInputForm::LoadCurrentBill();
    showDeliveryText();
    offerPartiesOfKind();
}

// The settlement party is a company for "GS", else an external unit.
void TTBC015Form::offerPartiesOfKind()
{
    auto* party = qobject_cast<TvqDBLookUpComboBox2*>(MasterControl(QStringLiteral("CAUnitNo")));
    if (!party || !datasetMaster.Active()) return;
    // A bill without a settlement type also gets the external units, since only "GS" selects
    // companies.
    const bool company = text(datasetMaster, "SquareManTypeNo") == u"GS";
    party->SetFilter(company ? QStringLiteral("SquareManTypeNo = 'GS'") : QStringLiteral("SquareManTypeNo = 'WLDW'"));
    party->SetFiltered(true);
}

// Last gate of this form before a save; each refusal shows its reason and returns false. The
// base's checks come at the end, after the open line is posted, the type is normalised and the
// rule has the delivery text, so they see the bill as it will be stored.
bool TTBC015Form::CheckBeforePost()
{
    // A line still open for editing is posted, so that what was typed last belongs to the bill
    // being checked.
    if (datasetDetail.State() == dsEdit || datasetDetail.State() == dsInsert) datasetDetail.Post();
    // The business type may be written below, and a data set takes a value only in an edit state.
    if (datasetMaster.State() == dsBrowse) datasetMaster.Edit();
    try {
        CheckSettleDate(*this, Kind, Kind);
    } catch (const std::exception& e) {
        // A failed query ends here as well as a refused date: the text is shown and the save
        // stops, with the form still in entry.
        MessageBox(this, QString::fromUtf8(e.what()), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    // Blank text is turned into null, so a bill without a business type has a single form in the
    // table.
    if (text(datasetMaster, "OperationTypeNo").isEmpty())
        datasetMaster.FieldByName(QStringLiteral("OperationTypeNo")).SetValue(Variant::null());
    // A company is not its own settlement party.
    if (entering() && text(datasetMaster, "SquareManTypeNo") == u"GS" && !text(datasetMaster, "CAUnitNo").isEmpty() &&
        text(datasetMaster, "CAUnitNo") == text(datasetMaster, "ComNo")) {
        MessageBox(this, GetPhrase(6036), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    // The delivery text has no field in the master, so the rule that does the saving gets it
    // through this member. It is set anew for each save, an empty text included, so none is left
    // from the save before.
    if (auto* rule = dynamic_cast<TTBC015InputRule*>(GetRule())) rule->DeliveryText = m_sendGoods ? m_sendGoods->currentText() : QString();
    return TvqQueryInputForm::CheckBeforePost();
}

void TTBC015Form::AfterPost()
{
    TvqQueryInputForm::AfterPost();
    // A container showing only unconfirmed (or confirmed) bills keeps to them.
    if (AffirmView == u"UnAffirm" || AffirmView == u"Affirm") {
        datasetResult.SetFilter(AffirmView == u"UnAffirm" ? QStringLiteral("AffirmState = 0") : QStringLiteral("AffirmState = 1"));
        datasetResult.SetFiltered(true);
    }
}

// With the in/out confirmation in use, a bill in state "END" is confirmed and cannot be edited
// until that is cancelled. With the confirmation off, the same state does not hold the bill back.
// The state is compared without regard to case.
bool TTBC015Form::FormEditBefore()
{
    if (!TvqQueryInputForm::FormEditBefore()) return false;
    if (DataModule() && !checks::IsStockAffirmOff(Kind, &DataModule()->DBConn) && text(datasetMaster, "BlProcStateNo").toUpper() == u"END") {
        MessageBox(this, QStringLiteral("已经确认的单据不能编辑！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    return true;
}

// A bill made from a related kind is refused before the base is asked, as it belongs to its
// source, whatever its state. The test for a confirmed bill is the same as for editing and comes
// last.
bool TTBC015Form::FormDeleteBefore()
{
    if (datasetMaster.Active() && bills::IsRelatedStockKind(text(datasetMaster, "ShiftToBlKindNo"))) {
        MessageBox(this,
                   QStringLiteral("关联类单据（调拨单、组装单、拆分单、关联进货退回单、关联销货单\r\n、关联借入还出单、关联借出单）转入的出库单不能删除！"),
                   QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    if (!TvqQueryInputForm::FormDeleteBefore()) return false;
    if (DataModule() && !checks::IsStockAffirmOff(Kind, &DataModule()->DBConn) && text(datasetMaster, "BlProcStateNo").toUpper() == u"END") {
        MessageBox(this, QStringLiteral("已经确认的单据不能删除！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    return true;
}

// One row in TBC025 under this bill is enough for the stronger question. It only changes the
// wording; whether the bill may be deleted is settled in FormDeleteBefore.
QString TTBC015Form::GetDeleteConfirmText() const
{
    if (DataModule() && !text(datasetMaster, "BlNo").isEmpty()) {
        auto serials = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT ID FROM TBC025 WHERE BlKindNo = :Kind AND BlNo = :No"),
                                       {{QStringLiteral("Kind"), Kind}, {QStringLiteral("No"), text(datasetMaster, "BlNo")}});
        if (!serials->IsEmpty()) return QStringLiteral("本单商品已记录序列号，您确定想删除当前数据吗？");
    }
    return TvqQueryInputForm::GetDeleteConfirmText();
}

void TTBC015Form::SetPope()
{
    TvqQueryInputForm::SetPope();
    if (!DataModule()) return;
    // The answer is kept, so RefreshActionStates, which runs far more often, does not query the
    // setting each time. Calling SetPope again renews it.
    m_affirmOff = checks::IsStockAffirmOff(Kind, &DataModule()->DBConn);
    if (!*m_affirmOff) return;
    for (const char* name : {"ActOutInDepotAffirm", "ActCancelOutInDepotAffirm"})
        if (TAction* a = Action(QString::fromLatin1(name))) a->setVisible(false);
}

// The base switches the state first, because lockQuantities asks entering(), which reads that
// state. The delivery box is a plain combo box without a field behind it, so it is enabled and
// disabled here.
void TTBC015Form::SetFormState(uint8_t state)
{
    TvqQueryInputForm::SetFormState(state);
    if (m_sendGoods) m_sendGoods->setEnabled(state == FormStates::Append || state == FormStates::Edit);
    if (state == FormStates::Append || state == FormStates::Edit) lockQuantities();
    if (state == FormStates::Append || state == FormStates::Edit) fillDeliveryTexts();
}

// The base sets its own actions first and this form then corrects them. Each decision rests on the
// current list row, except those for a bill being entered, which read the master.
void TTBC015Form::RefreshActionStates()
{
    TvqQueryInputForm::RefreshActionStates();
    // The keeper's actions are there only while the in/out confirmation is in use.
    if (!m_affirmOff && DataModule()) m_affirmOff = checks::IsStockAffirmOff(Kind, &DataModule()->DBConn);
    // Hidden here as well as in SetPope, since this method may be the first to learn the setting.
    if (m_affirmOff && *m_affirmOff)
        for (const char* name : {"ActOutInDepotAffirm", "ActCancelOutInDepotAffirm"})
            if (TAction* a = Action(QString::fromLatin1(name))) a->setVisible(false);
    const uint8_t state = GetFormState();
    // Outside browsing, or with an empty list, this is false, and the confirming and cancelling
    // actions are then disabled together.
    const bool listed = (state == FormStates::Browse || state == FormStates::BrowseOnly) && datasetResult.Active() && !datasetResult.IsEmpty();
    const QString procState = listed ? text(datasetResult, "BlProcStateNo").toUpper() : QString();
    const bool exempt = listed && bills::IsAffirmExemptStockOutKind(text(datasetResult, "ShiftToBlKindNo"));
    // Confirming takes a bill in state "REA" with a business type and at least one line, and a
    // source kind not exempt from confirmation. Cancelling takes state "END". The test covers the
    // current row only, while AffirmBills sends all ticked bills and reports the ones left out.
    const bool affirmable = listed && procState == u"REA" && !text(datasetResult, "OperationTypeNo").isEmpty() && !exempt &&
                            dataSetResultDetail.Active() && !dataSetResultDetail.IsEmpty();
    for (const char* name : {"ActOutInDepotAffirm", "actAffirm"})
        if (TAction* a = Action(QString::fromLatin1(name))) a->setEnabled(affirmable);
    for (const char* name : {"ActCancelOutInDepotAffirm", "actCancelAffirm"})
        if (TAction* a = Action(QString::fromLatin1(name))) a->setEnabled(listed && procState == u"END" && !exempt);
    // The base call above sets the buttons anew, so the lock that lockQuantities put on this one
    // is applied again; without it, lines of a related bill could be deleted after the next
    // refresh.
    if (state == FormStates::Append || state == FormStates::Edit)
        if (TAction* remove = Action(QStringLiteral("actDeleteDetail")))
            if (bills::IsRelatedStockKind(text(datasetMaster, "ShiftToBlKindNo"))) remove->setEnabled(false);
    // In out-depot mode the lines come from the one source bill, so the general import is
    // withdrawn; AppendFromPendingLines refuses in that mode too.
    if (TAction* pull = Action(QStringLiteral("ActFromAllBlKind"))) pull->setVisible(!m_outDepot);
    if (TAction* pick = Action(QStringLiteral("ActTAF311"))) pick->setEnabled(entering() && !text(datasetMaster, "CAUnitNo").isEmpty());
    // Serial numbers are kept under the number of a stored bill, so the action waits until entry
    // has ended and the listed bill has lines.
    if (TAction* serials = Action(QStringLiteral("ActListNumScan")))
        serials->setEnabled(!entering() && dataSetResultDetail.Active() && !dataSetResultDetail.IsEmpty());
}

// Returns the question to be put before a confirmation, naming the bills short of serial numbers,
// or an empty text when there is nothing to ask. It only asks; the decision is made in
// AffirmBills.
QString TTBC015Form::serialQuestion(const QStringList& bills) const
{
    if (!DataModule()) return {};
    TADOConnection& conn = DataModule()->DBConn;
    // Function 44 in control mode 1: bills whose serial-managed products lack serial numbers, counted per product.
    auto mode = bills::openRows(conn, QStringLiteral("SELECT StartType FROM TAS115 WHERE FunctionNo = '44' AND StopUseState = 1"));
    if (mode->IsEmpty() || mode->Fields(0).AsInteger() != 1) return {};
    QStringList shortOnes;
    for (const QString& no : bills) {
        // Quantities are summed and serial numbers counted per product, so several lines of one
        // product are judged together: lines of 2 and 3 need 5 numbers, and with 4 the bill is
        // short. The numbers are grouped before the join, otherwise each line would multiply them;
        // MAX just picks the one count repeated on every line. A product without numbers counts as
        // 0.
        auto rows = bills::openRows(
            conn,
            QStringLiteral("SELECT L.PrdWithinNo, SUM(COALESCE(L.Num, 0)) AS Num, MAX(COALESCE(N.ListNum, 0)) AS ListNum FROM TBC016 L "
                           "INNER JOIN TAF068 P ON P.PrdWithinNo = L.PrdWithinNo LEFT OUTER JOIN (SELECT PrdWithinNo, COUNT(*) AS ListNum "
                           "FROM TBC025 WHERE BlKindNo = 'TBC015' AND BlNo = :Serials GROUP BY PrdWithinNo) N ON N.PrdWithinNo = L.PrdWithinNo "
                           "WHERE P.ListNoManageMark = 1 AND L.BlKindNo = 'TBC015' AND L.BlNo = :No GROUP BY L.PrdWithinNo"),
            {{QStringLiteral("Serials"), no}, {QStringLiteral("No"), no}});
        for (rows->First(); !rows->Eof(); rows->Next())
            if (rows->Fields(2).AsFloat() < rows->Fields(1).AsFloat()) {
                // One short product is enough, and leaving the loop here names the bill once
                // however many products are short.
                shortOnes << no;
                break;
            }
    }
    if (shortOnes.isEmpty()) return {};
    return QStringLiteral("出库单:\r") + shortOnes.join(QStringLiteral("\r")) + QStringLiteral("\r未录入序列号，是否进行确认操作");
}

// Returns the text shown to the user, or an empty one when all went through, nothing was chosen or
// the user declined. Bills being entered are out of reach: the method works on the list and
// returns at once during entry.
QString TTBC015Form::AffirmBills(bool affirm)
{
    if (!DataModule() || entering() || !datasetResult.Active() || datasetResult.IsEmpty()) return {};
    // The ticked stock-outs, else the current one; the cancel only the current one.
    QStringList chosen = purchasing::ChosenBillNumbers(*this);
    if (!affirm) chosen = {text(datasetResult, "BlNo")};
    if (chosen.isEmpty()) return {};
    if (affirm)
        if (const QString question = serialQuestion(chosen); !question.isEmpty()) {
            // A set askUnregisteredSerials answers in place of the message box. In the box the
            // second button, cancel, is the default, so a hasty Enter confirms nothing.
            const bool goOn = askUnregisteredSerials ? askUnregisteredSerials(question)
                                                     : MessageBox(this, question, QStringLiteral("提示"),
                                                                  MB_OKCANCEL | MB_ICONINFORMATION | MB_DEFBUTTON2) == IDOK;
            if (!goOn) return {};
        }
    TADOConnection& conn = DataModule()->DBConn;
    QString answer;
    try {
        // The procedure and the log entry run within one scope, and commit is reached only when
        // neither has thrown.
        TOperationScope scope(conn, TOperation::OfBill(Kind, affirm ? AffirmHandle : CancelHandle, chosen));
        bills::callProcedure(conn, QStringLiteral("AffirmStockOut;1"),
                             {{QStringLiteral("@BlNoList"), chosen.join(u',')}, {QStringLiteral("@Cancel"), affirm ? 0 : 1}});
        WriteOperationLog(Kind, chosen.join(u','), affirm ? QStringLiteral("出入库确认") : QStringLiteral("取消出入库确认"), QString());
        scope.commit();
        // What stayed as it was, and why.
        TADOStoredProc left;
        // Asked after the commit and with the same list and direction, so it tells the outcome.
        // Bills left out are no error: each comes back with its reason as a line "number：reason",
        // while the others stay confirmed.
        left.SetConnection(&conn);
        left.SetProcedureName(QStringLiteral("StockOutsLeftOut;1"));
        // Refresh fetches the procedure's parameters from the server; they have to be there before
        // ParamByName can find them.
        left.Parameters().Refresh();
        left.Parameters().ParamByName(QStringLiteral("@BlNoList")).SetValue(chosen.join(u','));
        left.Parameters().ParamByName(QStringLiteral("@Cancel")).SetValue(affirm ? 0 : 1);
        left.Open();
        QStringList lines;
        for (left.First(); !left.Eof(); left.Next())
            lines << QStringLiteral("%1：%2").arg(left.Fields(0).AsString().trimmed(), left.Fields(1).AsString().trimmed());
        if (!lines.isEmpty())
            answer = (affirm ? QStringLiteral("以下单据没有确认：\r\n") : QStringLiteral("以下单据没有取消确认：\r\n")) + lines.join(QStringLiteral("\r\n"));
    } catch (const std::exception& e) {
        answer = QString::fromUtf8(e.what());
    }
    if (!answer.isEmpty()) MessageBox(this, answer, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    // Every chosen bill is read again, after a failure too, so the list shows what the database
    // holds and the actions are then set by the fresh states.
    QStringList quoted;
    for (const QString& no : chosen) quoted << sql::quotedLiteral(no);
    RefreshResultRows(quoted.join(u','), QStringLiteral("BlNo"));
    RefreshActionStates();
    return answer;
}

QStringList TTBC015Form::BillProducts()
{
    // The lines being entered, else those of the bill the list shows.
    TDataSet& lines = entering() ? static_cast<TDataSet&>(datasetDetail) : dataSetResultDetail;
    QStringList products;
    if (!lines.Active()) return products;
    // A clone is walked so that the grid's current line does not move. Each product is listed
    // once, in the order of the lines, and lines without a product are passed over.
    TDataSet rows;
    rows.Clone(lines);
    for (rows.First(); !rows.Eof(); rows.Next())
        if (const QString product = text(rows, "PrdWithinNo"); !product.isEmpty() && !products.contains(product)) products << product;
    return products;
}

// Works only during entry and with a party chosen, since the texts offered are that party's. False
// means that nothing was taken and the text in the box is unchanged.
bool TTBC015Form::PickDeliveryText()
{
    const QString party = text(datasetMaster, "CAUnitNo");
    if (!entering() || party.isEmpty() || !DataModule()) return false;
    customers::TTAF311Form& picker = purchasing::KeepDialog(m_deliveryPicker, *this);
    // The picker is kept between calls, so the party is set each time; otherwise it would still
    // offer the texts of the former one.
    picker.UnitNo = party;
    if ((runDeliveryPicker ? runDeliveryPicker(picker) : picker.ShowModal()) != mrOk) return false;
    m_sendGoods->setEditText(picker.DeliveryInfo);
    return true;
}

// False tells that no bill was started from the import, because out-depot mode is on, there is no
// data module or the dialog was given up. The target sets and the rule are handed over before the
// dialog prepares its data.
bool TTBC015Form::AppendFromPendingLines()
{
    if (!DataModule() || m_outDepot) return false;
    TTBC015ImportDlg& dialog = ImportDialog();
    const bool done = purchasing::AppendThroughDialog(
        *this, dialog,
        [this, &dialog] {
            dialog.SetTarget(datasetMaster, datasetDetail, *GetRule());
            dialog.PrepareImport();
        },
        runImportDialog);
    if (!done) return false;
    // Locked only after a finished import. Both locks are needed: the first covers the inputs, the
    // second makes the quantities read-only when the source is of a related kind.
    lockHeader();
    lockQuantities();
    datasetDetail.First();
    return true;
}

void TTBC015Form::lockHeader()
{
    // What came from the source stays as it came: only what the import leaves open changes.
    for (const auto& [code, fields] : Descriptor().RelationCodes) {
        if (code != u"IMPORT") continue;
        // Disabling everything before opening the listed names means that an input added later is
        // locked by default, until the "IMPORT" list names it.
        DisableInputControls();
        for (const QString& name : fields) EnableControlByName(name);
    }
}

// Counts the lines the source still has to issue, asking the database each time, so stock-outs
// saved meanwhile are taken into account. It relies on the source set by DoDepotAction; without a
// data module the answer is 0, which stops a new bill.
int TTBC015Form::pendingLines() const
{
    if (!DataModule()) return 0;
    auto rows = bills::openRows(DataModule()->DBConn,
                                QStringLiteral("SELECT COUNT(*) FROM VBC015_05 WHERE UnOutNum > 0 AND BlKindNo = :Kind AND BlNo = :No"),
                                {{QStringLiteral("Kind"), m_sourceKind}, {QStringLiteral("No"), m_sourceNo}});
    return rows->Fields(0).AsInteger();
}

void TTBC015Form::DoDepotAction(const QString& blKindNo, const QString& blNo)
{
    // Mode and source are set before anything else, because the wrapped append action and
    // pendingLines read them further down.
    m_outDepot = true;
    m_sourceKind = blKindNo.trimmed();
    m_sourceNo = blNo.trimmed();
    // Only saving, giving up and the input panel are left to the user.
    for (TAction* a : ActionList()->actions())
        if (a->objectName() != u"actPost" && a->objectName() != u"actCancel" && a->objectName() != u"ActHideInputPan" &&
            a->objectName() != u"actAppend")
            a->setVisible(false);
    TSqlCondition c;
    c.sql(QStringLiteral("ShiftToBlKindNo = ")).value(m_sourceKind).sql(QStringLiteral(" AND ShiftToBN = ")).value(m_sourceNo);
    // Lists the stock-outs already made from this source, so the user sees what was issued before
    // a new bill is opened for the rest.
    RunQuery(c, false, true);
    SetFormState(datasetResult.Active() && !datasetResult.IsEmpty() ? FormStates::Browse : FormStates::NoBill);
    // A source with nothing left to issue only shows its stock-outs.
    if (pendingLines() == 0) return;
    // Goes through the action rather than calling appendFromSource, so the new bill gets its usual
    // defaults first and the source's values replace them.
    if (TAction* append = Action(QStringLiteral("actAppend"))) append->Execute();
}

// The new bill takes the source's header and one line per line it has left to issue.
bool TTBC015Form::appendFromSource()
{
    if (!DataModule()) return false;
    TADOConnection& conn = DataModule()->DBConn;
    // Head and lines are selected by the same kind and number. A source with nothing left has no
    // head row, and the method then returns false before it touches the new bill.
    const bills::SqlArgs source{{QStringLiteral("Kind"), m_sourceKind}, {QStringLiteral("No"), m_sourceNo}};
    auto head = bills::openRows(conn, QStringLiteral("SELECT * FROM VBC015_04 WHERE UnOutNum > 0 AND BlKindNo = :Kind AND BlNo = :No"), source);
    if (head->IsEmpty()) return false;
    if (datasetMaster.State() == dsBrowse) datasetMaster.Edit();
    // The order of the fields matters. A change of ComNo clears DepotNo, one of DeptNo clears
    // EmpNo and one of SquareManTypeNo clears CAUnitNo, so each is copied before the field it
    // would clear.
    for (const char* f : {"ComNo", "DeptNo", "EmpNo", "SquareManTypeNo", "CAUnitNo", "DepotNo", "ContractNo", "Batch", "Memo"})
        datasetMaster.FieldByName(QString::fromLatin1(f)).SetValue(head->FieldByName(QString::fromLatin1(f)).Value());
    datasetMaster.FieldByName(QStringLiteral("ShiftToBN")).SetValue(head->FieldByName(QStringLiteral("BlNo")).Value());
    // lockQuantities reads this kind at the end to decide whether quantities and lines are fixed.
    datasetMaster.FieldByName(QStringLiteral("ShiftToBlKindNo")).SetValue(head->FieldByName(QStringLiteral("BlKindNo")).Value());
    auto lines = bills::openRows(conn,
                                 QStringLiteral("SELECT * FROM VBC015_05 WHERE UnOutNum > 0 AND BlKindNo = :Kind AND BlNo = :No ORDER BY RowNo"),
                                 source);
    for (lines->First(); !lines->Eof(); lines->Next()) {
        datasetDetail.Append();
        for (const char* f : {"MainMeasUnitNo", "AssistMeasUnitNo", "AssistNum"})
            datasetDetail.FieldByName(QString::fromLatin1(f)).SetValue(lines->FieldByName(QString::fromLatin1(f)).Value());
        // The line remembers the very source line it came from, not just the bill, as one product
        // may stand on several lines of a source.
        datasetDetail.FieldByName(QStringLiteral("ShiftToBlRowMark")).SetValue(lines->FieldByName(QStringLiteral("RowMark")).Value());
        datasetDetail.FieldByName(QStringLiteral("ShiftToBN")).SetValue(lines->FieldByName(QStringLiteral("BlNo")).Value());
        datasetDetail.FieldByName(QStringLiteral("ShiftToBlKindNo")).SetValue(lines->FieldByName(QStringLiteral("BlKindNo")).Value());
        // Setting the product runs productChanged, which puts 1 into the empty quantity and looks
        // up a place in the depot copied above. The quantity therefore comes after it: a source
        // line with UnOutNum 6 ends with 6, where the other order would depend on what the handler
        // leaves.
        datasetDetail.FieldByName(QStringLiteral("PrdWithinNo")).SetValue(lines->FieldByName(QStringLiteral("PrdWithinNo")).Value());
        datasetDetail.FieldByName(QStringLiteral("Num")).SetValue(lines->FieldByName(QStringLiteral("UnOutNum")).Value());
        datasetDetail.Post();
    }
    datasetDetail.First();
    // Locked after the last line is in, because lockQuantities may make Num read-only and the loop
    // still has to write it.
    lockHeader();
    lockQuantities();
    return true;
}

// Turns the query panel into one condition, built anew at each call. Values the user typed go in
// through value, valueList or the term helpers, while text set with arg comes from the code's own
// tables and positions.
TSqlCondition TTBC015Form::GetStartCondition() const
{
    TSqlCondition c;
    // A start that is true for every row lets each later term begin with AND, whichever of them
    // come first.
    c.sql(QStringLiteral("1=1"));
    // A typed number finds its bills whatever else is chosen.
    if (!m_qBlNo->text().trimmed().isEmpty()) {
        purchasing::AddContainsTerm(c, QStringLiteral("BlNo"), m_qBlNo->text());
        c.sql(QStringLiteral(" AND BlKindNo = ")).value(Kind);
        return c;
    }
    purchasing::AddDayRangeTerm(c, QStringLiteral("OperationDt"), m_qFrom, m_qTo);
    purchasing::AddDayRangeTerm(c, QStringLiteral("BlDt"), m_qMadeFrom, m_qMadeTo);
    purchasing::AddChoiceTerm(c, QStringLiteral("ComNo"), m_qCom);
    purchasing::AddTickedDepartmentsTerm(c, *m_qDept);
    purchasing::AddChoiceTerm(c, QStringLiteral("EmpNo"), m_qEmp);
    const int partyKind = m_qPartyKind->currentIndex();
    if (partyKind == 1 || partyKind == 2) c.sql(QStringLiteral(" AND SquareManTypeNo = 'WLDW'"));
    if (partyKind == 3) c.sql(QStringLiteral(" AND SquareManTypeNo = 'GS'"));
    // A missing state counts as unconfirmed, so such bills are found as well. A disabled box adds
    // no term, whatever is still chosen in it.
    if (m_qAffirm->isEnabled() && m_qAffirm->currentIndex() == 1) c.sql(QStringLiteral(" AND (AffirmState = 0 OR AffirmState IS NULL)"));
    if (m_qAffirm->isEnabled() && m_qAffirm->currentIndex() == 2) c.sql(QStringLiteral(" AND AffirmState = 1"));
    // A chosen party makes its kind superfluous. Without one, the kind alone asks for all units in
    // use of that kind: position 2 gives type 2 or 3, so units that are both customer and supplier
    // are included.
    if (!purchasing::ChosenLookupKeys(m_qParty).isEmpty()) purchasing::AddChoiceTerm(c, QStringLiteral("CAUnitNo"), m_qParty);
    else if (partyKind == 1 || partyKind == 2)
        c.sql(QStringLiteral(" AND CAUnitNo IN (SELECT CAUnitNo FROM TAF071 WHERE (CAUnitTypeNo = %1 OR CAUnitTypeNo = 3) AND StopUseState = 1)")
                  .arg(partyKind));
    if (!m_qContract->text().trimmed().isEmpty()) c.sql(QStringLiteral(" AND ContractNo = ")).value(m_qContract->text().trimmed());
    purchasing::AddChoiceTerm(c, QStringLiteral("ShiftToBlKindNo"), m_qKind);
    if (!m_qSourceNo->text().trimmed().isEmpty()) c.sql(QStringLiteral(" AND ShiftToBN = ")).value(m_qSourceNo->text().trimmed());
    purchasing::AddChoiceTerm(c, QStringLiteral("DepotNo"), m_qDepot);
    // Places stand on the lines, so bills are found through TBC016. The product term below is a
    // separate subquery: when both are asked for, one line may meet the place and another the
    // product.
    if (const QStringList places = purchasing::ChosenLookupKeys(m_qPlace); !places.isEmpty())
        c.sql(QStringLiteral(" AND BlNo IN (SELECT BlNo FROM TBC016 WHERE DepositaryNo IN ")).valueList(places).sql(QStringLiteral(")"));
    purchasing::AddChoiceTerm(c, QStringLiteral("OperationTypeNo"), m_qType);
    purchasing::AddChoiceTerm(c, QStringLiteral("Batch"), m_qProject);
    purchasing::AddChoiceTerm(c, QStringLiteral("RecManNo"), m_qMaker);
    purchasing::AddContainsTerm(c, QStringLiteral("Memo"), m_qMemo->text());
    // Position 0 asks for nothing. Position 2, 部分登记, becomes RegisterState = 1.
    if (const int registered = m_qRegister->currentIndex(); registered > 0)
        c.sql(QStringLiteral(" AND RegisterState = %1").arg(registered - 1));
    // A bill counts as unaudited in the states "STA" and "INS" and as audited in every other one.
    if (m_qAudit->currentIndex() == 1) c.sql(QStringLiteral(" AND BlProcStateNo NOT IN ('STA', 'INS')"));
    if (m_qAudit->currentIndex() == 2) c.sql(QStringLiteral(" AND BlProcStateNo IN ('STA', 'INS')"));
    if (const QStringList products = purchasing::ChosenLookupKeys(m_qProduct); !products.isEmpty())
        c.sql(QStringLiteral(" AND BlNo IN (SELECT DISTINCT BlNo FROM TBC016 WHERE PrdWithinNo IN ")).valueList(products).sql(QStringLiteral(")"));
    // The source bills of the chosen business types, in the source's own table.
    if (const QStringList types = purchasing::ChosenLookupKeys(m_qSourceType); !types.isEmpty()) {
        const QStringList kinds = purchasing::ChosenLookupKeys(m_qKind);
        // Maps a source kind to the table that holds its bills; variants share one, as TBC009_3
        // and TBC009_5 share TBC009. A kind that is not listed adds no term.
        static const std::pair<const char*, const char*> tables[] = {
            {"TBC001_2", "TBC001"}, {"TBC001_4", "TBC001"}, {"TBC003", "TBC003"},   {"TBC003_3", "TBC003"}, {"TBC005_2", "TBC005"},
            {"TBC005_4", "TBC005"}, {"TBC007", "TBC007"},   {"TBC009", "TBC009"},   {"TBC009_3", "TBC009"}, {"TBC009_5", "TBC009"},
            {"TBC011", "TBC011"},   {"TBC028", "TBC028"},   {"TEC001", "TEC001"}};
        // The term needs exactly one source kind, because each kind has its own table. The table
        // must also be in the account set's schema, or the query would name one the database does
        // not have.
        for (const auto& [kind, table] : tables)
            if (kinds.size() == 1 && kinds.first() == QLatin1String(kind) && schema::Schema::accountSet().table(QString::fromLatin1(table)))
                c.sql(QStringLiteral(" AND ShiftToBN IN (SELECT BlNo FROM %1 WHERE OperationTypeNo IN ").arg(QLatin1String(table)))
                    .valueList(types)
                    .sql(QStringLiteral(")"));
    }
    if (!m_qSerial->text().trimmed().isEmpty()) {
        // The bracket opened here is closed after the LIKE term, so the three pieces belong
        // together. The kind is tested inside too, as a number of another kind's bill could
        // otherwise match.
        c.sql(QStringLiteral(" AND BlNo IN (SELECT BlNo FROM TBC025 WHERE BlKindNo = 'TBC015' AND "));
        purchasing::AddLikeTerm(c, QStringLiteral("ListNo"), m_qSerial->text());
        c.sql(QStringLiteral(")"));
    }
    c.sql(QStringLiteral(" AND BlKindNo = ")).value(Kind);
    return c;
}

// Follows the confirmation filter above the list: position 1 takes unconfirmed bills, those
// without a state included, and position 2 confirmed ones. A filter that is missing or disabled
// leaves the condition open.
QString TTBC015Form::GetDefaultQueryCondition() const
{
    if (m_listAffirm && m_listAffirm->isEnabled() && m_listAffirm->currentIndex() == 1)
        return QStringLiteral("1=1 AND (AffirmState = 0 OR AffirmState IS NULL)");
    if (m_listAffirm && m_listAffirm->isEnabled() && m_listAffirm->currentIndex() == 2) return QStringLiteral("1=1 AND AffirmState = 1");
    return QStringLiteral("1=1");
}

void TTBC015Form::FormShow()
{
    // Settled before the base shows the form, and only the first time, so the page does not appear
    // and vanish again.
    if (!m_shownOnce) m_serialPage->ShowWhereInUse();
    m_shownOnce = true;
    TvqQueryInputForm::FormShow();
    m_listFilters->Hook();
    // The flag is set only when there is a connection, so a first show without one leaves the tree
    // to a later show. Once filled, it is not read again and the ticks stay.
    if (TADOConnection* conn = connection(); conn && !m_deptFilled) {
        m_deptFilled = true;
        m_qDept->SetConnection(conn);
        m_qDept->FillTree();
    }
}

void TTBC015Form::DoRefreshTimer()
{
    TvqQueryInputForm::DoRefreshTimer();
    const bool listed = datasetResult.Active() && !datasetResult.IsEmpty();
    // An empty list passes an empty number, which clears the serial page. For the bill already
    // shown the call returns early, so a repeated timer costs no query for serial numbers.
    m_serialPage->ShowBill(listed ? text(datasetResult, "BlNo") : QString(), dataSetResultDetail);
    // The keeper's confirmation waits for the listed bill's lines, which have just come.
    if (!entering()) RefreshActionStates();
}

void TTBC015Form::DoAtBeforeQueryPost()
{
    TvqQueryInputForm::DoAtBeforeQueryPost();
    // The list keeps to what was asked for.
    m_listAudit->setCurrentIndex(m_qAudit->currentIndex());
    // Positions mean the same in both boxes, 1 unconfirmed and 2 confirmed, so the index is copied
    // as it is. The audit choice goes first, since its change switches this filter on or off.
    m_listAffirm->setCurrentIndex(m_qAffirm->currentIndex());
}

void TTBC015Form::RegisterQueryConditions()
{
    TvqQueryInputForm::RegisterQueryConditions();
    TVQQueryTemplateDlg* dialog = QueryTemplateDialog();
    if (!dialog) return;
    // Each row ties a field to the object name of its control, and for a range of days to a second
    // one as its end. The names repeat those given in the constructor, so a control renamed there
    // has to be renamed here too.
    dialog->AddPanelConditions(*panQuery(), {{"BlNo", "edtBillNO", ""},
                                             {"ComNo", "QComNo", ""},
                                             {"DeptNo", "cbbdpt", ""},
                                             {"EmpNo", "cbbemp", ""},
                                             {"OperationTypeNo", "QOperationTypeNo", ""},
                                             {"OperationDt", "dtFrom", "dtTo"},
                                             {"BlDt", "FQRecDtFrom", "FQRecDtTo"},
                                             {"RecManNo", "QRecManNo", ""},
                                             {"ContractNo", "QContractNo", ""},
                                             {"Batch", "QBatch", ""},
                                             {"Memo", "QMemo", ""},
                                             {"BlProcStateNo", "SPRGroup", ""},
                                             {"CAUnitTypeNo", "QSquareManTypeNo", ""},
                                             {"CAUnitNo", "cbbcust", ""},
                                             {"PrdwithinNo", "QPrdWithinNo", ""},
                                             {"ShiftToBlKindNo", "ShiftToBlKindNo", ""},
                                             {"ShiftToBN", "ShiftToBN", ""},
                                             {"ShiftOperTypeNo", "QShiftOperTypeNo", ""},
                                             {"DepotNo", "QDepotNo", ""},
                                             {"DepositaryNo", "QDepositaryNo", ""},
                                             {"ListNo", "QListNum", ""},
                                             {"AffirmState", "QRadioGroupState", ""},
                                             {"RegisterState", "RegisterStateGroup", ""}});
}

} // namespace orvia::modules::stock_out
