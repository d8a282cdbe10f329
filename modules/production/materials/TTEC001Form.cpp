/*
 * Runs the material issue form, where the way a bill was started decides which controls are open.
 * An issue by scheduling travels as a flag during the append and stays in the master as
 * ArrangeProDrawMark; an import fills master and lines from a dialog and then narrows what can be
 * edited. SetFormState works the controls out again at each state change, so what is special to an
 * import is applied after it. Scrolling the lines refreshes the stock figure, the sets box
 * rewrites line quantities, and the query panel becomes the list's condition in GetStartCondition.
 */
#include "modules/production/materials/TTEC001Form.h"

#include "framework/common/TextSearchConditions.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/controls/trees/TTreeSqlSource.h"
#include "framework/data/bills/BillSql.h"
#include "framework/forms/TQueryConditionBuilder.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/production/materials/MaterialForms.h"
#include "modules/production/materials/TTEC001ImportDlg.h"
#include "modules/production/materials/TTEC001InputRule.h"
#include "modules/production/materials/TVqPrdStockNumForm.h"
#include "platform/db/Field.h"
#include "modules/production/common/TEditFormat.h"
#include "modules/production/common/TProductionRule.h"
#include "platform/core/BusinessClock.h"
#include "platform/core/Currency.h"
#include "platform/core/Exceptions.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/Action.h"
#include "modules/production/common/TQueryPanelRows.h"
#include "platform/ui/Edits.h"
#include "platform/ui/tree/VQLookUpTreeView.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QRadioButton>
#include <QLineEdit>
#include <QLocale>
#include <QTimer>
#include <QVBoxLayout>

#include <tuple>

namespace orvia::modules::production {

namespace {

QString field(const char* name) { return QString::fromLatin1(name); }

} // namespace

// Runs as the argument of the base constructor, before this form's own members exist, so it and
// ImportKept are static and must not lean on form state.
TBillFormDescriptor TTEC001Form::Describe()
{
    TBillFormDescriptor d = DescribeMaterialBill(TTEC001InputRule::Kind());
    d.MasterEdits = {{field("BlNo"), QStringLiteral("领料单号"), true},
                     {field("ComNo"), QStringLiteral("公司")},
                     {field("DeptNo"), QStringLiteral("领料部门")},
                     {field("OperationEmpNo"), QStringLiteral("领料人")},
                     {field("DepotNo"), QStringLiteral("仓库")},
                     {field("OperationTypeNo"), QStringLiteral("业务类型")},
                     {field("OperationDt"), QStringLiteral("业务日期")},
                     {field("ShiftToBlNo"), QStringLiteral("排产单号")},
                     {field("DrawWorkingProNo"), QStringLiteral("工序名"), true},
                     {field("BlDt"), QStringLiteral("制单时间"), true},
                     {field("RecManNo"), QStringLiteral("制单人"), true},
                     {field("Memo"), QStringLiteral("备注")}};
    // Added to the lookups DescribeMaterialBill gave, whereas the assignment to MasterEdits above
    // replaces that list outright.
    d.Lookups.push_back({field("ShiftToBlNo"), field("TEB003_SL2")});
    // An issue whose direct scheduling bill was confirmed completed, or of a closed production month, keeps what
    // the completion or the closing took from it; one made from a scheduling bill keeps its materials and company;
    // one a return or a scrap names keeps its day and quantities too.
    const QStringList kept = {QStringLiteral("cmbDeptNo"), QStringLiteral("cmbOperationEmpNo"), QStringLiteral("cmbOperationTypeNo"),
                              QStringLiteral("edtMemo"), QStringLiteral("gridDetail.Memo")};
    d.RelationCodes = {{QStringLiteral("PRODUCTACCOUNT"), kept},
                       {QStringLiteral("IMPORT"), ImportKept()},
                       {QStringLiteral("REFERRED"), kept + QStringList{QStringLiteral("cmbDepotNo"), QStringLiteral("RationSETNUM")}},
                       {QStringLiteral("CompleteAffirm"), kept}};
    d.Rule = RuleOf<TTEC001InputRule>();
    return d;
}

// Serves both as the IMPORT relation's list in Describe and as the controls ActFromTEC003Execute
// reopens right after an import, so a name added here opens in both. The company and the
// scheduling number are absent and stay shut.
QStringList TTEC001Form::ImportKept()
{
    return {QStringLiteral("cmbDeptNo"), QStringLiteral("cmbOperationEmpNo"), QStringLiteral("edtOperationDt"), QStringLiteral("cmbOperationTypeNo"),
            QStringLiteral("cmbDepotNo"), QStringLiteral("edtMemo"), QStringLiteral("gridDetail.Num"), QStringLiteral("gridDetail.Memo"),
            QStringLiteral("RationSETNUM")};
}

TTEC001Form::TTEC001Form(QWidget* parent) : TvqQueryInputForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TEC001Form"));
    setWindowTitle(QStringLiteral("生产领料单"));
    ActionList()->addAction(QStringLiteral("ActFromTEC003"), QStringLiteral("从排产单转入"))->OnExecute = [this](TAction*) { ActFromTEC003Execute(); };
    ActionList()->addAction(QStringLiteral("ActNewByTEB003"), QStringLiteral("按排产领料"))->OnExecute = [this](TAction*) { ActNewByTEB003Execute(); };
    // Named as an input panel: the edit limits reach the sets box like the master's fields.
    auto* row = new QWidget(panDetail());
    row->setObjectName(QStringLiteral("panSingleTableSets"));
    auto* figures = new QFormLayout(row);
    RationSETNUM = new QLineEdit(row);
    RationSETNUM->setObjectName(QStringLiteral("RationSETNUM"));
    RationSETNUM->setValidator(new TEditFormat(4, RationSETNUM));
    DepotStNum = new QLabel(row);
    DepotStNum->setObjectName(QStringLiteral("DepotStNum"));
    figures->addRow(QStringLiteral("领料套数:"), RationSETNUM);
    figures->addRow(QStringLiteral("结存数量:"), DepotStNum);
    // Index 0 puts the row above whatever the panel's layout already holds.
    if (auto* below = qobject_cast<QVBoxLayout*>(panDetail()->layout())) below->insertWidget(0, row);
    // textEdited fires for the user's typing only; a setText from code leaves the line quantities
    // alone.
    connect(RationSETNUM, &QLineEdit::textEdited, this, [this] { RationSETNUMChange(); });
    // The figure follows the cursor once it rests: a walk over the lines (the checks before a save) asks the
    // server once, not once a line.
    m_lineScroll = datasetDetail.AfterScroll.connect([this](TDataSet&) {
        // Ten scrolls before the event loop runs again start one timer, and the stock is then read
        // for the line the cursor ended on.
        if (m_stockPending) return;
        m_stockPending = true;
        // With the form as context, the pending call is dropped if the form is destroyed first.
        // The flag is cleared ahead of the query so that the next scroll can start a new timer.
        QTimer::singleShot(0, this, [this] {
            m_stockPending = false;
            DepotStNum->setText(QLocale(QLocale::Chinese).toString(CurrentStock(), 'f', 2));
        });
    });
    buildQueryPanel();
}

void TTEC001Form::buildQueryPanel()
{
    auto* panel = m_queryRows = new TQueryPanelRows(*panQuery());
    FQWithdrawalBN = panel->edit("FQWithdrawalBN", "领料单号:");
    FQShiftToBlNo = panel->edit("FQShiftToBlNo", "排产单号:");
    panel->range("RadioButton1", "领料日期:", "FQWithdrawalTimeFrom", "FQWithdrawalTimeTo", RadioButton1, FQWithdrawalTimeFrom, FQWithdrawalTimeTo);
    FQComNo = panel->lookup("FQComNo", "TAF022_All", "公司:");
    // Only the control is made here; its departments are filled in FormShow, once there is a data
    // module to read them through.
    FQDeptNo = panel->departments("FQDeptNo", "部门:", "Nopath");
    FQReceiveManNo = panel->lookup("FQReceiveManNo", "TAF074", "领料人:");
    FQDepotNo = panel->lookup("FQDepotNo", "TAF062", "仓库:");
    FQDepotNo->OnDropDown = [this] { FQDepotNoEnter(); };
    FQOperationTypeNo = panel->lookup("FQOperationTypeNo", "TAF080", "领料类型:");
    FQOperationTypeNo->setFilter(QStringLiteral("BlKindNo = 'TEC001'"));
    FQOperationTypeNo->setFiltered(true);
    QPrdNo = panel->lookup("QPrdNo", "TAF068", "领料商品:");
    // The order of the captions matters: GetStartCondition turns the checked button's id into the
    // stored state by taking one off, so a caption moved or inserted changes what is queried.
    OutDepotStaGroup = panel->choices("OutDepotStaGroup", "出库状态:", {"全部", "全部出库", "部分出库", "未出库"});
    QOutMaterialNo = panel->choices("QOutMaterialNo", "退料状态:", {"全部", "有退料", "无退料"});
    QLossState = panel->choices("QLossState", "报损状态:", {"全部", "有报损", "无报损"});
    panel->range("RadioButton2", "制单日期:", "QRecDtSPicker", "QRecDtEPicker", RadioButton2, QRecDtSPicker, QRecDtEPicker);
    QRecManNo = panel->lookup("QRecManNo", "TAF074_All", "制单人:");
    QMemo = panel->edit("QMemo", "备注:");
    QAuditState = panel->choices("QAuditState", "审批状态:", {"全部", "已审批", "未审批"});
    // The made-date range from the first of this month to today; the issue dates cleared.
    const QDate today = BusinessClock::currentDate();
    QRecDtSPicker->setDate(QDate(today.year(), today.month(), 1));
    QRecDtEPicker->setDate(today);
    RadioButton2->setChecked(true);
}

// Worked out again at each drop-down, since the company may have changed in between. Only a single
// company filters: 01 gives AscrpComNo = '01', while 01,02 or -1 or a blank takes the filter off
// and lists the depots of all companies.
void TTEC001Form::FQDepotNoEnter()
{
    const QString company = FQComNo->Value().trimmed();
    const bool one = !company.isEmpty() && !company.contains(u',') && company != QStringLiteral("-1");
    FQDepotNo->setFilter(one ? QStringLiteral("AscrpComNo = ") + sql::quotedLiteral(company) : QString());
    FQDepotNo->setFiltered(one);
}

void TTEC001Form::FormShow()
{
    TvqQueryInputForm::FormShow();
    if (DataModule()) m_queryRows->fillDepartments(DataModule()->DBConn);
}

TSqlCondition TTEC001Form::GetStartCondition() const
{
    TSqlCondition c;
    const QString kind = QStringLiteral(" AND BlKindNo = 'TEC001'");
    // A typed issue number alone decides (any bill whose number holds it), else a typed scheduling number (that
    // bill's issues); what is typed is matched as itself, never as a pattern.
    if (const QString number = FQWithdrawalBN->text().trimmed(); !number.isEmpty())
        return c.sql(QStringLiteral("BlNo LIKE ")).value(LikeContainsPattern(number)).sql(QStringLiteral(" ESCAPE '\\'") + kind);
    if (const QString scheduling = FQShiftToBlNo->text().trimmed(); !scheduling.isEmpty())
        return c.sql(QStringLiteral("ShiftToBlNo = ")).value(scheduling).sql(kind);
    // A condition that is always true, so that every later piece can open with AND whichever of
    // them are present.
    c.sql(QStringLiteral("1=1"));
    const auto chosen = [&c](const TvqLookUpComboBox2* combo, const QString& head, const QString& tail) { AddChosenKeys(c, *combo, head, tail); };
    const auto days = [&c](const char* column, const TDateEdit* from, const TDateEdit* to) { AddDayRange(c, column, *from, *to); };
    days("OperationDt", FQWithdrawalTimeFrom, FQWithdrawalTimeTo);
    chosen(FQComNo, QStringLiteral(" AND ComNo IN "), {});
    AddDepartments(c, *FQDeptNo, "DeptNo");
    chosen(FQReceiveManNo, QStringLiteral(" AND OperationEmpNo IN "), {});
    chosen(FQDepotNo, QStringLiteral(" AND DepotNo IN "), {});
    chosen(FQOperationTypeNo, QStringLiteral(" AND OperationTypeNo IN "), {});
    // Finds bills through their lines; the tail closes the subselect that the head opens.
    chosen(QPrdNo, QStringLiteral(" AND BlNo IN (SELECT BlNo FROM TEC002 WHERE BlKindNo = 'TEC001' AND PrdWithinNo IN "), QStringLiteral(")"));
    // Button 0, 全部, adds no condition. 全部出库 is button 1 and asks for state 0, 未出库 is button 3 and
    // asks for state 2; the return and scrap states below are shifted the same way.
    if (const int moved = OutDepotStaGroup->checkedId(); moved > 0) c.sql(QStringLiteral(" AND InOutDepotState = ")).value(Variant(moved - 1));
    if (const int returned = QOutMaterialNo->checkedId(); returned > 0) c.sql(QStringLiteral(" AND OutWithdrawalState = ")).value(Variant(returned - 1));
    if (const int scrapped = QLossState->checkedId(); scrapped > 0) c.sql(QStringLiteral(" AND BaoSunState = ")).value(Variant(scrapped - 1));
    days("BlDt", QRecDtSPicker, QRecDtEPicker);
    chosen(QRecManNo, QStringLiteral(" AND RecManNo IN "), {});
    AddMemoSearch(c, QMemo->text(), "TEC002", "TEC001");
    // The two cases mirror each other: button 1 takes bills in neither STA nor INS, button 2 those
    // in one of them, and button 0 adds nothing.
    switch (QAuditState->checkedId()) {
    case 1: c.sql(QStringLiteral(" AND BlProcStateNo NOT IN ('STA', 'INS')")); break;
    case 2: c.sql(QStringLiteral(" AND BlProcStateNo IN ('STA', 'INS')")); break;
    default: break;
    }
    return c;
}

TTEC001Form::~TTEC001Form() { m_lineScroll = {}; }

void TTEC001Form::RationSETNUMChange()
{
    // The lines are edited below, so this works only while the bill itself is being entered or
    // changed.
    if (!DataModule() || (GetFormState() != FormStates::Append && GetFormState() != FormStates::Edit)) return;
    bool ok = false;
    const double sets = RationSETNUM->text().trimmed().toDouble(&ok);
    const QString scheduling = datasetMaster.FieldByName(field("ShiftToBlNo")).AsString().trimmed();
    const QString operation = datasetMaster.FieldByName(field("DrawWorkingProNo")).AsString().trimmed();
    // A blank or unreadable figure, or a bill without a scheduling number or an operation, leaves
    // the lines as they are. A typed 0 does go on and sets the matching lines to zero.
    if (!ok || scheduling.isEmpty() || operation.isEmpty()) return;
    auto rations = bills::openRows(DataModule()->DBConn,
                                   QStringLiteral("SELECT InclusivePrdNo, SingleRationNum FROM VEC002_1 WHERE BlNo = :BlNo AND DrawWorkingProNo = :Op"),
                                   {{field("BlNo"), scheduling}, {field("Op"), operation}});
    QHash<QString, Currency> perSet;
    for (rations->First(); !rations->Eof(); rations->Next()) perSet.insert(rations->Fields(0).AsString().trimmed(), QuantityOf(rations->Fields(1)));
    for (datasetDetail.First(); !datasetDetail.Eof(); datasetDetail.Next()) {
        const auto ration = perSet.constFind(datasetDetail.FieldByName(field("PrdWithinNo")).AsString().trimmed());
        // A material the scheduling bill does not draw at this operation has no ration, so its
        // line keeps the quantity it had.
        if (ration == perSet.constEnd()) continue;
        datasetDetail.Edit();
        // The quantity is replaced, not added to, so each keystroke starts afresh. With a ration
        // of 2.5, typing 12 sets the line to 2.5 after the first digit and to 30 after the second.
        datasetDetail.FieldByName(field("Num")).SetValue(Variant(*ration * Currency::fromDouble(sets)));
        datasetDetail.Post();
    }
    datasetDetail.First();
}

void TTEC001Form::DataSetOpened(TDataSet& dataSet)
{
    TvqQueryInputForm::DataSetOpened(dataSet);
    // The override is called for other datasets too; the lines helper is attached only when the
    // detail is the one that opened.
    if (&dataSet == &datasetDetail) m_lines.Attach(*this);
}

void TTEC001Form::InitNewRecord()
{
    TvqQueryInputForm::InitNewRecord();
    InitMaterialBill(*this, TTEC001InputRule::Kind());
    // Written on every new bill, 0 included. The flag lasts only as long as the append, so this
    // field is what later tells SetFormState that the scheduling number may be chosen.
    datasetMaster.FieldByName(field("ArrangeProDrawMark")).SetValue(Variant(m_drawByScheduling ? 1 : 0));
}

// Answers CompleteAffirm itself and leaves other codes to the base. True means the relation holds,
// with the rule's text in message; a blank key or a rule of another type counts as no relation.
bool TTEC001Form::CheckRelationKind(const QString& code, const QString& blKindNo, int mode, QString& message, const QString& key)
{
    if (code.compare(u"CompleteAffirm", Qt::CaseInsensitive) != 0) return TvqQueryInputForm::CheckRelationKind(code, blKindNo, mode, message, key);
    auto* rule = dynamic_cast<TTEC001InputRule*>(GetRule());
    if (!rule || key.trimmed().isEmpty()) return false;
    message = rule->CheckSchedulingAffirmed(key.trimmed());
    return !message.isEmpty();
}

bool TTEC001Form::ActNewByTEB003Execute()
{
    // Set before the append because InitNewRecord and SetFormState read it, and cleared afterwards
    // so that the next plain new bill is not taken for an issue by scheduling.
    m_drawByScheduling = true;
    // The action having run is not enough; the form must also stand in the append state before the
    // master is written to.
    const bool started = Action(QStringLiteral("actAppend"))->Execute() && GetFormState() == FormStates::Append;
    if (started) {
        // Only the source kind is preset. The number is left for the user, whose control
        // SetFormState opens in this mode.
        datasetMaster.FieldByName(field("ShiftToBlKindNo")).SetValue(QStringLiteral("TEB003"));
    }
    m_drawByScheduling = false;
    return started;
}

bool TTEC001Form::ActFromTEC003Execute()
{
    if (!DataModule()) return false;
    // Made at the first import and used again for later ones; as a child of the form it is deleted
    // with it.
    if (!m_import) m_import = new TTEC001ImportDlg(this);
    // Target and rule are handed over on every run, ahead of PrepareImport. When no lines come
    // over, the method leaves before any control is narrowed.
    const bool done = AppendThroughImport(*this, [this] {
        m_import->SetTarget(datasetMaster, datasetDetail, *GetRule());
        m_import->PrepareImport();
        return runImportDialog ? runImportDialog(*m_import) : m_import->ShowModal();
    });
    if (!done) return false;
    // The lines are the scheduling bill's: they change in quantity and remarks, none is added, and the
    // company, the scheduling bill and the materials stay as they came.
    DisableInputControls();
    // Everything was shut just before, so a control not named in ImportKept stays closed.
    for (const QString& name : ImportKept()) EnableControlByName(name);
    RationSETNUM->setEnabled(true);
    // Has to come after the append, since SetFormState clears the flag. The add action is then
    // refreshed at once, so it does not stay open until its next update.
    m_importedRows = true;
    if (TAction* add = Action(QStringLiteral("actAppendDetail"))) AppendDetailUpdate(add);
    datasetDetail.First();
    return true;
}

void TTEC001Form::SetFormState(uint8_t state)
{
    // Cleared ahead of the base call, so that anything the base refreshes no longer sees the
    // import of the previous bill.
    m_importedRows = false;
    TvqQueryInputForm::SetFormState(state);
    if ((state != FormStates::Append && state != FormStates::Edit) || !datasetMaster.Active()) return;
    // The sets box serves a bill drawn for a scheduling bill's operation; the scheduling bill is chosen only
    // in issue-by-scheduling mode.
    const auto set = [this](const char* name) { return !datasetMaster.FieldByName(field(name)).AsString().trimmed().isEmpty(); };
    // The flag covers the append while it is under way, the stored mark covers a bill opened again
    // later.
    const bool byScheduling = m_drawByScheduling || datasetMaster.FieldByName(field("ArrangeProDrawMark")).AsInteger() != 0;
    // Needs both the source kind and the number, so a free issue keeps the box shut; a bill by
    // scheduling keeps it shut even with its number chosen.
    RationSETNUM->setEnabled(!byScheduling && set("ShiftToBlKindNo") && set("ShiftToBlNo"));
    if (QWidget* scheduling = MasterControl(field("ShiftToBlNo"))) scheduling->setEnabled(byScheduling);
    // A saved bill loses lines only while nothing of it has gone out of stock.
    TField* moved = datasetResult.Active() && !datasetResult.IsEmpty() ? datasetResult.FindField(field("InOutDepotState")) : nullptr;
    // State 2 is the one the query panel offers as 未出库. Without a result row or the field, moved
    // is null and the action stays as the base left it.
    if (state == FormStates::Edit && moved && moved->AsInteger() != 2)
        if (TAction* remove = Action(QStringLiteral("actDeleteDetail"))) remove->setEnabled(false);
}

void TTEC001Form::AppendDetailUpdate(TAction* action)
{
    TvqQueryInputForm::AppendDetailUpdate(action);
    // Can only shut the action, never open one that the base has closed.
    if (m_importedRows) action->setEnabled(false);
}

double TTEC001Form::CurrentStock()
{
    // Without a connection or a current line the figure is 0 and the server is not asked.
    if (!DataModule() || !datasetDetail.Active() || datasetDetail.IsEmpty()) return 0;
    return DepotStock(DataModule()->DBConn, datasetMaster.FieldByName(field("ComNo")).AsString(), datasetMaster.FieldByName(field("DepotNo")).AsString(),
                      datasetDetail.FieldByName(field("PrdWithinNo")).AsString());
}

bool TTEC001Form::CheckBeforePost()
{
    // The base checks go first, so the stock list is built only for a bill that has passed them.
    if (!TvqQueryInputForm::CheckBeforePost() || !DataModule()) return false;
    TVqPrdStockNumForm list(DataModule()->DBConn, this);
    list.SetDetail(datasetDetail);
    const auto text = [this](const char* name) { return datasetMaster.FieldByName(field(name)).AsString().trimmed(); };
    // A new bill has no stored lines: its display number is not yet its own.
    list.SetDepot(text("ComNo"), text("DepotNo"), text("BlKindNo"), GetFormState() == FormStates::Append ? QString() : text("BlNo"));
    // Needs the detail and the depot set above. With no rows listed no dialog opens; in both cases
    // GoOn decides whether the save continues.
    list.BuildList();
    if (list.RowCount() > 0) {
        if (runStockList) runStockList(list);
        else list.ShowModal();
    }
    return list.GoOn;
}

} // namespace orvia::modules::production
