/*
 * Drives the list, edit and inspection screen for bills of kind TEC005. Describe gives the base
 * form its tables, editors and rule, GetStartCondition narrows the list, and scrolling that list
 * reloads the consumption grid. New receipts go through ActFromTEB004Execute, which points the
 * import dialog at the form's own datasets. An inspection is an ordinary edit with m_inspecting
 * set: ActInDepotCheckExecute raises the flag once the edit has begun, SetFormState drops it when
 * the state is no longer Edit, and the handlers filling inspector, time and quantity do nothing
 * without it. Completing or reopening an inspection calls a stored procedure and then queries the
 * list again.
 */
#include "modules/production/receipts/TTEC005Form.h"

#include "framework/common/TextSearchConditions.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/controls/trees/TTreeSqlSource.h"
#include "framework/forms/TQueryConditionBuilder.h"
#include "modules/production/common/TQueryPanelRows.h"
#include "platform/core/BusinessClock.h"
#include "platform/core/Exceptions.h"
#include "platform/ui/Edits.h"
#include "platform/ui/tree/VQLookUpTreeView.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/forms/queryinput/TResultMarks.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/production/receipts/TTEC005ImportDialog.h"
#include "modules/production/receipts/TTEC005InputRule.h"
#include "modules/production/receipts/TTEC005SelectDialog.h"
#include "platform/core/Currency.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QFormLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSet>

namespace orvia::modules::production {

namespace {

// Fit for plain ASCII table and column names only. Chinese captions use QStringLiteral, because
// reading them as Latin-1 would garble them.
QString field(const char* name) { return QString::fromLatin1(name); }

} // namespace

// Static, because the constructor passes the result to the base class before any member of this
// form exists; nothing here may depend on an instance.
TBillFormDescriptor TTEC005Form::Describe()
{
    TBillFormDescriptor d;
    d.BillKind = TTEC005InputRule::Kind();
    // The kind is written out in the three queries and also comes from Kind() for BillKind and the
    // print template, so a change to one has to be made in all of them.
    d.Master = {field("TEC005"), QStringLiteral("SELECT * FROM TEC005 WHERE BlKindNo = 'TEC005'"),
                QStringLiteral("BlKindNo,BlNo,InStDt,RecDt,AuditDt,Memo,DepotNo,BlProcStateNo,BlActStateNo,RecManNo,AuditManNo,InStDeptNo,"
                               "InStManNo,ComNo"),
                field("BlNo")};
    d.Detail = {field("TEC006"), QStringLiteral("SELECT * FROM TEC006 WHERE BlKindNo = 'TEC005'"),
                QStringLiteral("BlKindNo,BlNo,ArrangeProBN,Num,AssistNum,RowNo,RowMark,Memo,PrdWithinNo,MainMeasUnitNo,AssistMeasUnitNo,"
                               "ExaQualityEligibleNum,ExaQualityManNo,ExaQualityTime,ExaQualityExp"),
                field("RowNo")};
    d.Result = {field("VEC005"), QStringLiteral("SELECT * FROM VEC005 WHERE BlKindNo = 'TEC005'"), {}, field("BlNo")};
    d.MasterEdits = {{field("BlNo"), QStringLiteral("入库单号"), true},
                     {field("ComNo"), QStringLiteral("公司"), true},
                     {field("InStDeptNo"), QStringLiteral("入库部门")},
                     {field("InStManNo"), QStringLiteral("入库人")},
                     {field("DepotNo"), QStringLiteral("仓库")},
                     {field("InStDt"), QStringLiteral("入库日期")},
                     {field("RecManNo"), QStringLiteral("制单人"), true},
                     {field("RecDt"), QStringLiteral("制单时间"), true},
                     {field("Memo"), QStringLiteral("备注")}};
    d.Lookups = {{field("ComNo"), field("TAF022")},     {field("InStDeptNo"), field("TAF066_1")}, {field("InStManNo"), field("TAF074")},
                 {field("DepotNo"), field("TAF062")},   {field("RecManNo"), field("TAF074")},     {field("PrdWithinNo"), field("TAF068")},
                 {field("MainMeasUnitNo"), field("TAF184")}, {field("ExaQualityManNo"), field("TAF074")}};
    d.DetailColumns = {{field("RowNo"), 40, TCellEditorKind::Auto, true, false, QStringLiteral("行号")},
                       {field("ArrangeProBN"), 120, TCellEditorKind::Auto, true, false, QStringLiteral("排产单号")},
                       {field("PrdWithinNo"), 180, TCellEditorKind::Auto, true, false, QStringLiteral("产成品")},
                       {field("Num"), 90, TCellEditorKind::Number, false, true, QStringLiteral("入库数量")},
                       {field("ExaQualityEligibleNum"), 90, TCellEditorKind::Number, true, true, QStringLiteral("合格数量")},
                       {field("MainMeasUnitNo"), 60, TCellEditorKind::Auto, true, false, QStringLiteral("单位")},
                       {field("Memo"), 200, TCellEditorKind::Auto, false, false, QStringLiteral("备注")}};
    d.QuantityFields = {field("Num"), field("ExaQualityEligibleNum")};
    d.PrintTemplate = TTEC005InputRule::Kind();
    d.Rule = RuleOf<TTEC005InputRule>();
    return d;
}

TTEC005Form::TTEC005Form(QWidget* parent) : TvqQueryInputForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TEC005Form"));
    setWindowTitle(QStringLiteral("成品入库单"));
    // The lambdas drop the bool result of the handlers; it only matters to code that calls the
    // methods directly.
    ActionList()->addAction(QStringLiteral("ActFromTEB004"), QStringLiteral("从排产单转入"))->OnExecute = [this](TAction*) { ActFromTEB004Execute(); };
    ActionList()->addAction(QStringLiteral("ActInDepotCheck"), QStringLiteral("产成品检验"))->OnExecute = [this](TAction*) { ActInDepotCheckExecute(); };
    ActionList()->addAction(QStringLiteral("ActCompleteCheck"), QStringLiteral("检验完成"))->OnExecute = [this](TAction*) { ActCompleteCheckExecute(); };
    ActionList()->addAction(QStringLiteral("ActUnCompleteCheck"), QStringLiteral("重检"))->OnExecute = [this](TAction*) { ActUnCompleteCheckExecute(); };
    ActionList()->addAction(QStringLiteral("ActListNo"), QStringLiteral("序列号指定"))->OnExecute = [this](TAction*) { ActListNoExecute(); };
    // A receipt started empty could not be saved with hand-typed lines, since
    // TTEC005InputRule::BeforeSave refuses a line without ArrangeProBN. The toolbar button
    // therefore runs the import instead.
    if (TAction* manual = Action(QStringLiteral("actAppend"))) manual->setVisible(false);
    if (TAction* append = Action(QStringLiteral("actAppendButton"))) append->OnExecute = [this](TAction*) { ActFromTEB004Execute(); };
    // Both spellings are tried, and a name the form does not have is passed over.
    for (const char* name : {"actAppendDetail", "ActAppendDetail"})
        if (TAction* a = Action(QString::fromLatin1(name))) {
            a->setVisible(false);
            // Hiding does not disable an action. Taking over OnUpdate as well keeps it disabled
            // whenever its state is refreshed.
            a->OnUpdate = [](TAction* self) { self->setEnabled(false); };
        }
    m_consumptionSource.setDataSet(&ConsumptionDataSet);
    m_consumptionGrid = new TDBGrid(this);
    m_consumptionGrid->setObjectName(QStringLiteral("ConsumptionGrid"));
    m_consumptionGrid->SetDataSource(&m_consumptionSource);
    m_consumptionGrid->SetReadOnly(true);
    if (auto* below = qobject_cast<QVBoxLayout*>(panDetail()->layout())) {
        below->addWidget(new QLabel(QStringLiteral("材料消耗:"), panDetail()));
        below->addWidget(m_consumptionGrid);
    }
    // The connection is kept in m_scroll so that the destructor can drop it.
    m_scroll = datasetResult.AfterScroll.connect([this](TDataSet&) { LoadConsumption(); });
    auto* inspection = new QWidget(panDetail());
    inspection->setObjectName(QStringLiteral("InspectionPanel"));
    auto* row = new QHBoxLayout(inspection);
    wwCheckBox1 = new QCheckBox(QStringLiteral("全部合格"), inspection);
    wwCheckBox1->setObjectName(QStringLiteral("wwCheckBox1"));
    UIExaQualityEmpNo = new TvqLookUpComboBox2(inspection);
    UIExaQualityEmpNo->setObjectName(QStringLiteral("UIExaQualityEmpNo"));
    UIExaQualityEmpNo->setDispatchCode(field("TAF074"));
    row->addWidget(wwCheckBox1);
    row->addWidget(new QLabel(QStringLiteral("质检人:"), inspection));
    row->addWidget(UIExaQualityEmpNo);
    row->addStretch();
    if (auto* below = qobject_cast<QVBoxLayout*>(panDetail()->layout())) below->insertWidget(0, inspection);
    // Only ticking acts. Clearing the box leaves the quantities already written to the lines as
    // they are.
    connect(wwCheckBox1, &QCheckBox::toggled, this, [this](bool checked) {
        if (checked) MarkAllQualified();
    });
    connect(UIExaQualityEmpNo, &TvqLookUpComboBox2::VQOnChange, this, [this] { UIExaQualityEmpNoChange(); });
    // Has to follow the creation of wwCheckBox1, whose parent widget is the panel being hidden.
    showInspectionControls(false);
    buildQueryPanel();
}

void TTEC005Form::buildQueryPanel()
{
    // Kept in a member because FormShow needs the same object later to fill the department tree.
    auto* panel = m_queryRows = new TQueryPanelRows(*panQuery());
    FQBlNo = panel->edit("FQBlNo", "成品入库单号:");
    QScBlNo = panel->edit("QScBlNo", "生产订单号:");
    QPcBlNo = panel->edit("QPcBlNo", "排产单号:");
    QPrdListNo = panel->edit("QPrdListNo", "序列号:");
    FQComNo = panel->lookup("FQComNo", "TAF022_6", "公司:");
    FQInStDeptNo = panel->departments("FQInStDeptNo", "部门:", "NoPath");
    FQInStManNo = panel->lookup("FQInStManNo", "TAF074_All", "入库人:");
    FQDepotNo = panel->lookup("FQDepotNo", "TAF062", "仓库:");
    FQPrdWithinNo = panel->lookup("FQPrdWithinNo", "TAF068", "入库商品:");
    panel->range("InDepotDt", "入库时间:", "FQInStDtFrom", "FQInStDtTo", InDepotDt, FQInStDtFrom, FQInStDtTo);
    // The position of a label is its button id, with 0 for 全部. GetStartCondition and the inspector
    // switch below rely on these ids, so reordering the labels changes what is queried.
    QCheckState = panel->choices("QCheckState", "检验状态:", {"全部", "待检", "已检"});
    InDepotStaGroup = panel->choices("InDepotStaGroup", "入库状态:", {"全部", "全部入库", "部分入库", "未入库"});
    IfOutDepotState = panel->choices("IfOutDepotState", "退库状态:", {"全部", "有退库", "无退库"});
    panel->range("RecBillDt", "制单日期:", "QRecDtSPicker", "QRecDtEPicker", RecBillDt, QRecDtSPicker, QRecDtEPicker);
    QRecManNo = panel->lookup("QRecManNo", "TAF074_All", "制单人:");
    QMemo = panel->edit("QMemo", "备注:");
    QAuditManName = panel->lookup("QAuditManName", "TAF074_All", "检验人:");
    panel->range("CheckComDt", "检完时间:", "QAuditDtFrom", "QAuditDtTo", CheckComDt, QAuditDtFrom, QAuditDtTo);
    QEligibleState = panel->choices("QEligibleState", "合格状态:", {"全部", "有不合格", "无不合格"});
    FQState = panel->choices("FQState", "审批状态:", {"全部", "已审批", "未审批"});
    // The inspector names the receipts already inspected only.
    const auto inspectedOnly = [this] { QAuditManName->setEnabled(QCheckState->checkedId() == 2); };
    // idClicked follows clicks, not setChecked from code, so the direct call below sets the
    // initial state. Code that changes the choice itself would have to run the lambda again.
    connect(QCheckState, &QButtonGroup::idClicked, this, inspectedOnly);
    inspectedOnly();
    // The default list runs from the first of the current business month to today: opened on 17
    // March, it covers 1 to 17 March by InStDt.
    const QDate today = BusinessClock::currentDate();
    FQInStDtFrom->setDate(QDate(today.year(), today.month(), 1));
    FQInStDtTo->setDate(today);
    InDepotDt->setChecked(true);
}

// The departments come from the database, so they are filled when the form is shown and a data
// module is at hand; without one the tree is left unfilled.
void TTEC005Form::FormShow()
{
    TvqQueryInputForm::FormShow();
    if (DataModule()) m_queryRows->fillDepartments(DataModule()->DBConn);
}

// Builds the WHERE condition in two stages. The four number boxes are tried in order and the first
// filled one returns at once, so dates, states and lookups are then ignored, including the default
// month. Otherwise the remaining controls are joined with AND. Typed input goes in through
// value(), apart from the fixed SQL text, and each early return repeats the kind filter.
TSqlCondition TTEC005Form::GetStartCondition() const
{
    TSqlCondition c;
    const QString kind = QStringLiteral(" AND BlKindNo = 'TEC005'");
    // A typed number alone decides: the receipt's own (contained), an order's or a scheduling bill's (as typed,
    // wildcards the user's), a serial number's (contained).
    if (const QString number = FQBlNo->text().trimmed(); !number.isEmpty())
        return c.sql(QStringLiteral("BlNo LIKE ")).value(LikeContainsPattern(number)).sql(QStringLiteral(" ESCAPE '\\'") + kind);
    // The order number stands on the scheduling bill, not on the receipt, so the path runs from
    // the receipt lines through ArrangeProBN to TEB003 and its ShiftToBlNo.
    if (const QString order = QScBlNo->text().trimmed(); !order.isEmpty())
        return c.sql(QStringLiteral("BlNo IN (SELECT L.BlNo FROM TEC006 L JOIN TEB003 S ON S.BlNo = L.ArrangeProBN WHERE L.BlKindNo = 'TEC005' AND "
                                    "S.ShiftToBlKindNo = 'TEB001' AND S.ShiftToBlNo LIKE "))
            .value(order)
            .sql(QStringLiteral(")") + kind);
    if (const QString scheduling = QPcBlNo->text().trimmed(); !scheduling.isEmpty())
        return c.sql(QStringLiteral("BlNo IN (SELECT BlNo FROM TEC006 WHERE BlKindNo = 'TEC005' AND ArrangeProBN LIKE ")).value(scheduling).sql(QStringLiteral(")") + kind);
    if (const QString serial = QPrdListNo->text().trimmed(); !serial.isEmpty())
        return c.sql(QStringLiteral("BlNo IN (SELECT DISTINCT FinishedPrdInStBN FROM TEB010 WHERE PrdListNo LIKE "))
            .value(LikeContainsPattern(serial))
            .sql(QStringLiteral(" ESCAPE '\\')") + kind);
    // Gives the fragments below, which begin with AND, something to follow, and stays a valid
    // condition when no control adds one.
    c.sql(QStringLiteral("1=1"));
    const auto chosen = [&c](const TvqLookUpComboBox2* combo, const QString& head, const QString& tail) { AddChosenKeys(c, *combo, head, tail); };
    const auto days = [&c](const char* column, const TDateEdit* from, const TDateEdit* to) { AddDayRange(c, column, *from, *to); };
    // Turns a button id into a column value by position: id 2 of QCheckState picks the second
    // entry of {0, 1}, giving JianYanState = 1. Nothing checked (-1) and 全部 (0) add no condition,
    // and the upper bound keeps the lookup inside the list.
    const auto state = [&c](const QButtonGroup* group, const char* column, std::initializer_list<int> values) {
        const int item = group->checkedId();
        if (item <= 0 || item > int(values.size())) return;
        c.sql(QStringLiteral(" AND %1 = ").arg(QLatin1String(column))).value(Variant(*(values.begin() + item - 1)));
    };
    chosen(FQComNo, QStringLiteral(" AND ComNo IN "), {});
    AddDepartments(c, *FQInStDeptNo, "InStDeptNo");
    chosen(FQInStManNo, QStringLiteral(" AND InStManNo IN "), {});
    chosen(FQDepotNo, QStringLiteral(" AND DepotNo IN "), {});
    // Products are on the lines, so this one needs a subquery; the tail argument closes its
    // parenthesis.
    chosen(FQPrdWithinNo, QStringLiteral(" AND BlNo IN (SELECT BlNo FROM TEC006 WHERE BlKindNo = 'TEC005' AND PrdWithinNo IN "), QStringLiteral(")"));
    days("InStDt", FQInStDtFrom, FQInStDtTo);
    state(QCheckState, "JianYanState", {0, 1});
    state(InDepotStaGroup, "InOutDepotState", {0, 1, 2});
    state(IfOutDepotState, "OutWithdrawalState", {0, 1});
    days("RecDt", QRecDtSPicker, QRecDtEPicker);
    chosen(QRecManNo, QStringLiteral(" AND RecManNo IN "), {});
    AddMemoSearch(c, QMemo->text(), "TEC006", "TEC005");
    chosen(QAuditManName, QStringLiteral(" AND AuditManNo IN "), {});
    days("AuditDt", QAuditDtFrom, QAuditDtTo);
    state(QEligibleState, "ExamineState", {0, 1});
    // Approval is read from BlProcStateNo: anything other than STA and INS counts as approved. Id
    // 0 adds nothing.
    switch (FQState->checkedId()) {
    case 1: c.sql(QStringLiteral(" AND BlProcStateNo NOT IN ('STA', 'INS')")); break;
    case 2: c.sql(QStringLiteral(" AND BlProcStateNo IN ('STA', 'INS')")); break;
    default: break;
    }
    return c;
}

void TTEC005Form::showInspectionControls(bool shown)
{
    if (QWidget* panel = wwCheckBox1->parentWidget()) panel->setVisible(shown);
    if (shown) {
        // The reset is needed because toggled fires only on a change: a box still ticked from the
        // last inspection could not start MarkAllQualified with its next tick. The blocker keeps
        // the reset itself from emitting the signal.
        const QSignalBlocker quiet(wwCheckBox1);
        wwCheckBox1->setChecked(false);
    }
}

void TTEC005Form::SetFormState(uint8_t state)
{
    // The base runs first, so that GetFormState below is asked after the change has been handled.
    TvqQueryInputForm::SetFormState(state);
    // The inspection lasts until its save or its cancel.
    if (m_inspecting && GetFormState() != FormStates::Edit) {
        m_inspecting = false;
        showInspectionControls(false);
    }
}

// Writes the chosen inspector into every line, replacing names already there. Clearing the box
// changes nothing, so an emptied lookup cannot wipe the lines.
void TTEC005Form::UIExaQualityEmpNoChange()
{
    if (!m_inspecting || !datasetDetail.Active()) return;
    const QString inspector = UIExaQualityEmpNo->Value().trimmed();
    if (inspector.isEmpty()) return;
    // The loop moves the cursor of the dataset the user is working in; the bookmark brings it back
    // to the line that was current.
    TBookmark at = datasetDetail.GetBookmark();
    for (datasetDetail.First(); !datasetDetail.Eof(); datasetDetail.Next()) {
        datasetDetail.Edit();
        datasetDetail.FieldByName(field("ExaQualityManNo")).SetValue(inspector);
        datasetDetail.Post();
    }
    datasetDetail.GotoBookmark(at);
}

// Fills quantity, time and, if chosen, inspector on lines that are still open and whose product
// has PrdCompleteCheckMark = 1. Other lines are left untouched, so the box can be ticked again
// later without overwriting typed results.
void TTEC005Form::MarkAllQualified()
{
    if (!m_inspecting || !datasetDetail.Active() || !DataModule()) return;
    // The marked products are read once into a set, which spares a query per line. Both sides are
    // trimmed so that padding cannot spoil the match.
    QSet<QString> checked;
    auto marks = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT PrdWithinNo FROM TAF068 WHERE PrdCompleteCheckMark = 1"), {});
    for (marks->First(); !marks->Eof(); marks->Next()) checked.insert(marks->Fields(0).AsString().trimmed());
    // Taken once from the server, so all lines marked in this run carry the same time.
    const Variant now(GetServerDateTime(&DataModule()->DBConn));
    const QString inspector = UIExaQualityEmpNo->Value().trimmed();
    // Setting the quantity below fires OnChange and so qualifiedChanged. The flag turns that
    // handler off, as this loop sets the time and inspector itself; otherwise it could fetch the
    // server time again for a line.
    m_marking = true;
    TBookmark at = datasetDetail.GetBookmark();
    for (datasetDetail.First(); !datasetDetail.Eof(); datasetDetail.Next()) {
        TField& qualified = datasetDetail.FieldByName(field("ExaQualityEligibleNum"));
        // Null and zero both count as not yet inspected. With Num 50, an empty or 0 quantity
        // becomes 50, while a typed 48 stays 48.
        if (!qualified.IsNull() && qualified.Value().toCurrency() != Currency()) continue;
        if (!checked.contains(datasetDetail.FieldByName(field("PrdWithinNo")).AsString().trimmed())) continue;
        datasetDetail.Edit();
        // With no inspector chosen, the name already on the line is kept.
        if (!inspector.isEmpty()) datasetDetail.FieldByName(field("ExaQualityManNo")).SetValue(inspector);
        datasetDetail.FieldByName(field("ExaQualityTime")).SetValue(now);
        qualified.SetValue(datasetDetail.FieldByName(field("Num")).Value());
        datasetDetail.Post();
    }
    m_marking = false;
    datasetDetail.GotoBookmark(at);
}

// Runs from the field's OnChange while its line is being edited, so it sets the sibling fields
// without Edit or Post of its own. Inspector and time are filled only when empty: correcting 48 to
// 47 later keeps the first name and time. Clearing the quantity to null does nothing here.
void TTEC005Form::qualifiedChanged(TField& qualified)
{
    if (!m_inspecting || m_marking || qualified.IsNull() || !DataModule()) return;
    TDataSet& lines = datasetDetail;
    TField& inspector = lines.FieldByName(field("ExaQualityManNo"));
    if (inspector.AsString().trimmed().isEmpty() && !UIExaQualityEmpNo->Value().trimmed().isEmpty())
        inspector.SetValue(UIExaQualityEmpNo->Value().trimmed());
    TField& time = lines.FieldByName(field("ExaQualityTime"));
    // A date with serial 0 is treated as unset, like null.
    if (time.IsNull() || time.AsDateTime().serial() == 0.0) time.SetValue(Variant(GetServerDateTime(&DataModule()->DBConn)));
}

// The result and detail datasets come from the base class and outlive the members declared here.
// Dropping both connections first keeps a late scroll or field change from reaching handlers whose
// members are already gone.
TTEC005Form::~TTEC005Form()
{
    m_scroll = {};
    m_qualifiedChange = {};
}

// Reloads the material rows for the current receipt. With the list closed or empty, the query
// still runs with no bill number, so the rows of the previously shown receipt do not stay in the
// grid.
void TTEC005Form::LoadConsumption()
{
    if (!DataModule()) return;
    const QString billNo = datasetResult.Active() && !datasetResult.IsEmpty() ? datasetResult.FieldByName(field("BlNo")).AsString() : QString();
    // Closed before connection and command text are replaced. The connection is set here on each
    // load because the constructor does not require a data module.
    ConsumptionDataSet.Close();
    ConsumptionDataSet.SetConnection(&DataModule()->DBConn);
    // The left joins keep a consumption row even if its receipt line or product is not found. The
    // line is matched by RowMark, and its RowNo needs the alias because TEC007 has a RowNo of its
    // own.
    ConsumptionDataSet.SetCommandText(QStringLiteral("SELECT C.RowNo, L.RowNo AS LineRowNo, P.PrdCode, P.PrdNm, C.Num, C.CostSum FROM TEC007 C "
                                                     "LEFT OUTER JOIN TEC006 L ON L.BlKindNo = C.BlKindNo AND L.BlNo = C.BlNo AND L.RowMark = "
                                                     "C.FinishedPrdInStRowMark LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = C.PrdWithinNo "
                                                     "WHERE C.BlKindNo = 'TEC005' AND C.BlNo = :BlNo ORDER BY C.RowNo"));
    ConsumptionDataSet.Parameters().ParamByName(field("BlNo")).SetValue(Variant(billNo));
    ConsumptionDataSet.Open();
    // Labels go on after Open, when the fields are there. The three set by hand belong to columns
    // taken from the joined tables rather than TEC007.
    SetDisplayLabels(ConsumptionDataSet, field("TEC007"));
    ConsumptionDataSet.FieldByName(field("LineRowNo")).SetDisplayLabel(QStringLiteral("入库行号"));
    ConsumptionDataSet.FieldByName(field("PrdCode")).SetDisplayLabel(QStringLiteral("材料编码"));
    ConsumptionDataSet.FieldByName(field("PrdNm")).SetDisplayLabel(QStringLiteral("材料名称"));
}

void TTEC005Form::InitNewRecord()
{
    TvqQueryInputForm::InitNewRecord();
    InitMaterialBill(*this, TTEC005InputRule::Kind(), field("InStDt"));
}

void TTEC005Form::DataSetOpened(TDataSet& dataSet)
{
    TvqQueryInputForm::DataSetOpened(dataSet);
    if (&dataSet == &datasetDetail) {
        m_lines.Attach(*this);
        // Hooked when the detail dataset opens rather than in the constructor, as the field has to
        // exist first. The new connection takes the place of the one from an earlier open.
        if (TField* qualified = datasetDetail.FindField(field("ExaQualityEligibleNum")))
            m_qualifiedChange = qualified->OnChange.connect([this](TField& f) { qualifiedChanged(f); });
    }
}

bool TTEC005Form::ActInDepotCheckExecute()
{
    if (!datasetResult.Active() || datasetResult.IsEmpty()) return false;
    // The qualified quantities are written through the receipt's own save.
    if (!Action(QStringLiteral("actEdit"))->Execute() || GetFormState() != FormStates::Edit) return false;
    // Raised only after the form is known to be in Edit. Set earlier, it would stay on after a
    // refused edit, with no save or cancel to clear it through SetFormState.
    m_inspecting = true;
    showInspectionControls(true);
    return true;
}

// Shared by completing and reopening. Returns true only if the procedure ends without an
// exception; its error text is shown to the user otherwise.
bool TTEC005Form::runInspection(const QString& procedure, const QString& param, const QString& value)
{
    if (!DataModule()) return false;
    try {
        bills::callProcedure(DataModule()->DBConn, procedure, {{param, value}});
    } catch (const std::exception& e) {
        MessageBox(this, QString::fromUtf8(e.what()), GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
        // The list is read again after a refusal too, so it shows the states the server holds at
        // that point.
        Query(QString());
        return false;
    }
    Query(QString());
    return true;
}

bool TTEC005Form::ActCompleteCheckExecute()
{
    QStringList bills = Marks().Keys();
    // Ticked receipts take precedence; the current row counts only when none is ticked.
    if (bills.isEmpty() && datasetResult.Active() && !datasetResult.IsEmpty()) bills << datasetResult.FieldByName(field("BlNo")).AsString().trimmed();
    if (bills.isEmpty()) {
        MessageBox(this, QStringLiteral("请选择需要检验完成的记录！"), GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    // All numbers travel in one parameter, joined by commas: receipts A1 and A2 are sent as
    // "A1,A2", in a single call.
    return runInspection(QStringLiteral("TEC005Inspected;1"), QStringLiteral("@BlNos"), bills.join(u','));
}

// Works on the current row alone and ignores the ticks, unlike ActCompleteCheckExecute.
bool TTEC005Form::ActUnCompleteCheckExecute()
{
    if (!datasetResult.Active() || datasetResult.IsEmpty()) return false;
    return runInspection(QStringLiteral("TEC005Reinspect;1"), QStringLiteral("@BlNo"), datasetResult.FieldByName(field("BlNo")).AsString().trimmed());
}

bool TTEC005Form::ActListNoExecute()
{
    // Limited to browsing, so serial numbers are not assigned while the receipt is being edited.
    if (!DataModule() || !datasetResult.Active() || datasetResult.IsEmpty() || GetFormState() != FormStates::Browse) return false;
    TTEC005SelectDialog dialog(DataModule()->DBConn, this);
    dialog.setDataModule(DataModule());
    // Has to come before HasLines, which is asked about the receipt loaded here.
    dialog.LoadReceipt(datasetResult.FieldByName(field("BlNo")).AsString());
    // A receipt without serial-managed lines from a scheduling bill has nothing to link.
    if (!dialog.HasLines()) return false;
    try {
        // runSerialDialog, when set, stands in for the modal window. Either way only mrOk counts
        // as success, and an exception is shown and turned into false.
        return (runSerialDialog ? runSerialDialog(dialog) : dialog.ShowModal()) == mrOk;
    } catch (const std::exception& e) {
        MessageBox(this, QString::fromUtf8(e.what()), GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
        return false;
    }
}

bool TTEC005Form::ActFromTEB004Execute()
{
    if (!DataModule()) return false;
    // Created on first use and then reused; as a child of the form it is deleted with it.
    if (!m_import) m_import = new TTEC005ImportDialog(this);
    return AppendThroughImport(*this, [this] {
        // Since the dialog is reused, target and rule are handed over again on each run, before
        // PrepareImport and before the dialog is shown.
        m_import->SetTarget(datasetMaster, datasetDetail, *GetRule());
        m_import->PrepareImport();
        return runImportDialog ? runImportDialog(*m_import) : m_import->ShowModal();
    });
}

} // namespace orvia::modules::production
