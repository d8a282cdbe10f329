/*
 * Provides the entry and query form for asset registration bills. Describe() hands the base form
 * its tables, columns and locks, and the constructor adds the query fields, the two import actions
 * and the row actions. Once the datasets open, change handlers fill a row from its asset code and
 * recompute its opening depreciation. They share m_busy, which keeps the form's own writes from
 * setting them off again, and entering(), which keeps them quiet outside append and edit.
 * FormEditBefore collects the rows with issued units, and the grid is locked on those rows while
 * the bill is edited.
 */
#include "modules/assets/registration/TTCD003FrmEx.h"

#include "modules/assets/common/ComputedValue.h"
#include "domain/assets/DepreciationMath.h"
#include "framework/common/TextSearchConditions.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/DatasetX.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/input/TBillRunReport.h"
#include "modules/assets/common/TLifeAndRateFields.h"
#include "modules/assets/registration/TRegistrationEquipmentPages.h"
#include "modules/assets/registration/TRegistrationUnitsPage.h"
#include "modules/assets/registration/TTCD003ExRule.h"
#include "modules/assets/registration/TTCD003ImportForm.h"
#include "modules/assets/registration/TTCD003_TCA004ImportForm.h"
#include "framework/controls/TNavigateTreeView.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "modules/purchasing/common/PurchaseFormParts.h"
#include "modules/purchasing/common/PurchaseQueryTerms.h"
#include "platform/ui/Action.h"
#include "platform/core/Currency.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"

#include <QFormLayout>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QScopedValueRollback>

#include <cmath>

namespace orvia::modules::assets {

namespace {

// Must equal TTCD003ExRule::Kind(): this text goes into BlKindNo of a new bill, while the rule
// passes its own to the server checks and the equipment rows.
const QString Kind = QStringLiteral("TCD003");

// Gives an empty string for a missing column as well as for a null, so columns that a dataset may
// lack can be asked for without a test.
QString text(const TDataSet& rows, const char* field)
{
    const TField* f = rows.FindField(QString::fromLatin1(field));
    return f && !f->IsNull() ? f->AsString().trimmed() : QString();
}

// The form's own values go into columns the user may not type into as well.
} // namespace

// Called while the base class is being constructed, so it must not touch any member of the form:
// none exists yet. It builds the description from constants alone.
TBillFormDescriptor TTCD003FrmEx::Describe()
{
    TBillFormDescriptor d;
    d.BillKind = Kind;
    d.Master = {QStringLiteral("TCD003"), QStringLiteral("SELECT * FROM TCD003"),
                QStringLiteral("BlKindNo,BlNo,ComNo,RecManNo,OperationDt,RecDt,BlProcStateNo,BlActStateNo,ShiftToBlKindNo,ShiftToBlNo,Memo,"
                               "StartMark,BankrollMark,EquipmentMark,RegDept,RegEmp"),
                QStringLiteral("BlNo")};
    // The rows are read through the view VCD004_01, while the column list belongs to the table
    // TCD004. MARK, PrdNm, CfgMessage and Memo2 are used by the form or the rule but are not in
    // that list, so they depend on the view.
    d.Detail = {QStringLiteral("TCD004"), QStringLiteral("SELECT * FROM VCD004_01"),
                QStringLiteral("BlNo,RowNo,RowMark,BankrollNo,PrdWithinNo,Num,PrimalValue,UsedMonth,UsedYear,RemainderRate,DepreciMeansNo,"
                               "ShiftToBlKindNo,ShiftToBlNo,ShiftToBlRowMark,Memo,StartAddupDepreci,Type"),
                QStringLiteral("RowNo")};
    // The result list reads the view VCD003 with an empty column list. The terms built in
    // GetStartCondition name columns such as BankrollMark, RecDt and RecManNo, so the view has to
    // offer them.
    d.Result = {QStringLiteral("VCD003"), QStringLiteral("SELECT * FROM VCD003"), {}, QStringLiteral("BlNo")};
    d.MasterEdits = {{QStringLiteral("ComNo"), QStringLiteral("公司")},
                     {QStringLiteral("OperationDt"), QStringLiteral("登记日期")},
                     {QStringLiteral("RegDept"), QStringLiteral("登记部门")},
                     {QStringLiteral("RegEmp"), QStringLiteral("登记人")},
                     {QStringLiteral("BlNo"), QStringLiteral("单据号码"), true},
                     {QStringLiteral("RecDt"), QStringLiteral("制单日期"), true},
                     {QStringLiteral("RecManNo"), QStringLiteral("制单人"), true},
                     {QStringLiteral("Memo"), QStringLiteral("备注")}};
    d.Lookups = {{QStringLiteral("ComNo"), QStringLiteral("TAF022")},     {QStringLiteral("RegDept"), QStringLiteral("TAF066")},
                 {QStringLiteral("RegEmp"), QStringLiteral("TAF074")},    {QStringLiteral("RecManNo"), QStringLiteral("TAF074")},
                 {QStringLiteral("BankrollNo"), QStringLiteral("TAD040")}, {QStringLiteral("DepreciMeansNo"), QStringLiteral("TAS043")},
                 {QStringLiteral("PrdWithinNo"), QStringLiteral("TAF068")}};
    d.DetailColumns = {{QStringLiteral("RowNo"), 40, TCellEditorKind::Auto, true, false, QStringLiteral("行号")},
                       {QStringLiteral("BankrollNo"), 140, TCellEditorKind::Auto, false, false, QStringLiteral("资产编码")},
                       {QStringLiteral("PrdNm"), 140, TCellEditorKind::Auto, true, false, QStringLiteral("商品名称")},
                       {QStringLiteral("Num"), 60, TCellEditorKind::Number, false, true, QStringLiteral("数量")},
                       {QStringLiteral("PrimalValue"), 90, TCellEditorKind::Number, false, true, QStringLiteral("原值")},
                       {QStringLiteral("UsedMonth"), 90, TCellEditorKind::Date, false, false, QStringLiteral("购置日期")},
                       {QStringLiteral("UsedYear"), 70, TCellEditorKind::Number, false, false, QStringLiteral("使用年限")},
                       {QStringLiteral("RemainderRate"), 60, TCellEditorKind::Auto, false, false, QStringLiteral("残值率")},
                       {QStringLiteral("DepreciMeansNo"), 100, TCellEditorKind::Auto, false, false, QStringLiteral("折旧方法")},
                       {QStringLiteral("StartAddupDepreci"), 90, TCellEditorKind::Number, false, true, QStringLiteral("期初累计折旧")},
                       {QStringLiteral("Type"), 80, TCellEditorKind::Auto, false, false, QStringLiteral("型号")},
                       {QStringLiteral("Memo"), 160, TCellEditorKind::Auto, false, false, QStringLiteral("备注")},
                       {QStringLiteral("CfgMessage"), 160, TCellEditorKind::Auto, true, false, QStringLiteral("配置信息")}};
    d.MoneyFields = {QStringLiteral("PrimalValue"), QStringLiteral("StartAddupDepreci")};
    d.QuantityFields = {QStringLiteral("Num")};
    // What stays open on a bill that others depend on: made from a source bill, in the books, with
    // changed units, or with issued units.
    const auto open = [](std::initializer_list<const char*> names) {
        QStringList out;
        for (const char* n : names) out << QString::fromLatin1(n);
        return out;
    };
    // Names starting with "gridDetail." are row columns, the others are controls of the bill head.
    // Under BANKROLLACCOUNT, for instance, just the two remarks stay open, which fits the rule's
    // refusal to redate a bill of a closed month. CheckRelationKind below answers for the two
    // BILLSTATE codes; the other codes go to the base form.
    d.RelationCodes = {
        {QStringLiteral("IMPORT"), open({"edtOperationDt", "edtMemo", "gridDetail.UsedMonth", "gridDetail.UsedYear", "gridDetail.RemainderRate",
                                         "gridDetail.DepreciMeansNo", "gridDetail.Memo"})},
        {QStringLiteral("REFERRED"), open({"edtMemo", "gridDetail.Price", "gridDetail.PrimalValue", "gridDetail.UsedYear", "gridDetail.RemainderRate",
                                           "gridDetail.DepreciMeansNo", "gridDetail.Memo"})},
        {QStringLiteral("BANKROLLACCOUNT"), open({"edtMemo", "gridDetail.Memo"})},
        {QStringLiteral("BILLSTATE_BANKROLLCHANGE"), open({"edtMemo", "gridDetail.Memo"})},
        {QStringLiteral("BILLSTATE_BANKROLLLY"), open({"cmbComNo", "edtOperationDt", "edtMemo", "gridDetail.BankrollNo", "gridDetail.DepreciMeansNo",
                                                       "gridDetail.Price", "gridDetail.PrimalValue", "gridDetail.UsedYear",
                                                       "gridDetail.RemainderRate", "gridDetail.Memo"})}};
    d.Rule = RuleOf<TTCD003ExRule>();
    d.PrintTemplate = Kind;
    return d;
}

// Only builds controls and actions. The asset type tree gets its query here but no connection,
// since it is filled when the form is first shown.
TTCD003FrmEx::TTCD003FrmEx(QWidget* parent) : TvqQueryInputForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TCD003FrmEx"));
    setWindowTitle(QStringLiteral("资产登记单"));
    auto* query = new QFormLayout(panQuery());
    m_qBlNo = purchasing::AddTextRow(*query, QStringLiteral("单据号码:"), QStringLiteral("QBlNo"));
    QComNo = purchasing::AddLookupRow(*query, QStringLiteral("公司:"), QStringLiteral("QComNo"), QStringLiteral("TAF022"));
    QBankrollTypeNo = new TSigleNaviTreeView(panQuery());
    QBankrollTypeNo->setObjectName(QStringLiteral("QBankrollTypeNo"));
    QBankrollTypeNo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QBankrollTypeNo->SetMutilCheck(true);
    // Adds a node for codes without a type, labelled by the text set on the next line, so that
    // they can be searched for as well.
    QBankrollTypeNo->FirstUnType = true;
    QBankrollTypeNo->AddUnTypeText = QStringLiteral("待分类");
    QBankrollTypeNo->SetSQL(QStringLiteral("SELECT BankrollTypeNo AS ID, BankrollTypeName AS Name, ParentTypeNo AS PID, NoPath, Sn AS ListSn "
                                           "FROM TAC042 ORDER BY NoPath"));
    QBankrollTypeNo->setMinimumHeight(90);
    query->addRow(QStringLiteral("资产类型:"), QBankrollTypeNo);
    QBankrollNo = purchasing::AddLookupRow(*query, QStringLiteral("资产编码:"), QStringLiteral("QBankrollNo"), QStringLiteral("TAD040_1"));
    QRecManNo = purchasing::AddLookupRow(*query, QStringLiteral("制单人:"), QStringLiteral("QRecManNo"), QStringLiteral("TAF074"));
    // Gives two pairs of day fields with separate uses: the first limits RecDt of the bill, the
    // second limits UsedMonth of its rows. Without a data module the helper gets a null
    // connection.
    const purchasing::TDayPairChoice days = purchasing::AddDayPairChoice(
        *query, *this, QStringLiteral("制单日期:"), QStringLiteral("QdtFrom"), QStringLiteral("QdtTo"), QStringLiteral("购置日期:"),
        QStringLiteral("QdtFrom2"), QStringLiteral("QdtTo2"), DataModule() ? &DataModule()->DBConn : nullptr);
    QdtFrom = days.firstDays.from;
    QdtTo = days.firstDays.to;
    QdtFrom2 = days.secondDays.from;
    QdtTo2 = days.secondDays.to;
    TAction* fromRequisition = NewMenuActionList()->addAction(QStringLiteral("ActFromTBC028"), QStringLiteral("从领用单导入"));
    fromRequisition->OnExecute = [this](TAction*) { ActFromTBC028Execute(); };
    TAction* fromClaims = NewMenuActionList()->addAction(QStringLiteral("ActFromTCA004"), QStringLiteral("从报销单转入"));
    fromClaims->OnExecute = [this](TAction*) { ActFromTCA004Execute(); };
    if (QMenu* menu = NewMenu()) menu->addActions({fromRequisition, fromClaims});
    m_units = std::make_unique<TRegistrationUnitsPage>(*this);
    m_equipment = std::make_unique<TRegistrationEquipmentPages>(*this);
    // "下填数据": the current column's value down the rows, while a bill of no source bill is begun.
    TAction* fill = ActionList()->addAction(QStringLiteral("actFillValues"), QStringLiteral("下填数据"));
    fill->setShortcut(QKeySequence(QStringLiteral("Ctrl+D")));
    // A bill made from a source bill is left out because its rows carry values taken over from
    // that source, which one keystroke would overwrite down the column.
    fill->OnUpdate = [this](TAction* a) { a->setEnabled(GetFormState() == FormStates::Append && !fromSourceBill()); };
    fill->OnExecute = [this](TAction* a) {
        // The enabled state may date from before the last change of form state, so it is worked
        // out afresh before it is trusted.
        a->OnUpdate(a);
        if (a->isEnabled() && datasetDetail.Active() && !datasetDetail.IsEmpty()) RepeatColumnValue(false, true);
    };
    if (DetailGrid()) DetailGrid()->addAction(fill);
    if (TAction* remove = Action(QStringLiteral("actDeleteDetail"))) {
        remove->OnUpdate = [this](TAction* a) { a->setEnabled(entering() && !currentRowIssued()); };
        // The framework's own handler has to be copied before OnExecute is replaced. The lambda
        // keeps that copy; reading remove->OnExecute inside it would make it call itself.
        const auto removeRow = remove->OnExecute;
        remove->OnExecute = [this, removeRow](TAction* a) {
            // The same test as in OnUpdate, made again at the moment of deletion, so that a stale
            // enabled state cannot remove a row whose units are issued.
            if (currentRowIssued()) return;
            if (removeRow) removeRow(a);
        };
    }
    // A row with issued units is read as a whole row: none of its cells is typed into.
    datasetDetail.AfterScroll.add([this](TDataSet&) {
        // Runs on each move to another row, so the lock follows the cursor. With no issued rows
        // the grid is left alone and keeps the state the base form gave it.
        if (DetailGrid() && GetFormState() == FormStates::Edit && !m_issuedRows.isEmpty()) DetailGrid()->SetReadOnly(currentRowIssued());
    });
}

// Returns true when the bill is tied by the given relation and puts the asset names into the
// message; false means no tie was found. Other codes, a missing data module and a blank key are
// passed to the base form.
bool TTCD003FrmEx::CheckRelationKind(const QString& code, const QString& blKindNo, int mode, QString& message, const QString& key)
{
    const QString c = code.trimmed().toUpper();
    const bool issued = c == u"BILLSTATE_BANKROLLLY", changed = c == u"BILLSTATE_BANKROLLCHANGE";
    if ((!issued && !changed) || !DataModule() || key.trimmed().isEmpty())
        return TvqQueryInputForm::CheckRelationKind(code, blKindNo, mode, message, key);
    // The assets of the bill whose units were issued, or named by a change or disposal bill.
    const QString units = issued ? QStringLiteral("EXISTS (SELECT 1 FROM TCD008 I WHERE I.EquipmentSysNo = U.SysNo)")
                                 : QStringLiteral("(EXISTS (SELECT 1 FROM TCD011 X WHERE X.BankrollSysNo = U.SysNo) OR "
                                                  "EXISTS (SELECT 1 FROM TCD013 X WHERE X.BankrollSysNo = U.SysNo) OR "
                                                  "EXISTS (SELECT 1 FROM TCD015 X WHERE X.BankrollSysNo = U.SysNo) OR "
                                                  "EXISTS (SELECT 1 FROM TCD017 X WHERE X.BankrollSysNo = U.SysNo))");
    // A unit is matched to its row by bill number and row mark together. The outer join keeps
    // units whose code has no entry in TAD040: the name is then missing, but the bill still counts
    // as tied.
    auto names = bills::openRows(DataModule()->DBConn,
                                 QStringLiteral("SELECT DISTINCT A.EquipmentName FROM TCD009 U INNER JOIN TCD004 R ON R.BlNo = U.BankrollBlNo "
                                                "AND R.RowMark = U.BankrollRowMark LEFT OUTER JOIN TAD040 A ON A.EquipmentNo = R.BankrollNo "
                                                "WHERE U.BankrollBlNo = :BlNo AND ") + units,
                                 {{QStringLiteral("BlNo"), Variant(key.trimmed())}});
    QStringList found;
    for (names->First(); !names->Eof(); names->Next()) found << names->Fields(0).AsString().trimmed();
    if (found.isEmpty()) return false;
    message = FormatPhrase(GetPhrase(issued ? 7505 : 7504), {found.join(u',')});
    return true;
}

bool TTCD003FrmEx::fromSourceBill() const { return !text(datasetMaster, "ShiftToBlKindNo").isEmpty(); }

// True only during an edit, because m_issuedRows is filled for the bill being edited. A row that
// has no mark yet counts as not issued.
bool TTCD003FrmEx::currentRowIssued() const
{
    if (GetFormState() != FormStates::Edit || m_issuedRows.isEmpty() || !datasetDetail.Active() || datasetDetail.IsEmpty()) return false;
    const TField* mark = datasetDetail.FindField(QStringLiteral("RowMark"));
    return mark && !mark->IsNull() && m_issuedRows.contains(mark->AsInteger());
}

// The base form decides first and this can only switch the action off: rows of an imported bill
// come from its source and none are added by hand.
void TTCD003FrmEx::AppendDetailUpdate(TAction* action)
{
    TvqQueryInputForm::AppendDetailUpdate(action);
    if (fromSourceBill()) action->setEnabled(false);
}

// Has to run before the base step, because SetFormState reads m_issuedRows as soon as the form
// enters edit. The bill number is taken from the result list, and the old set is cleared first so
// that marks of an earlier bill do not lock rows of this one.
bool TTCD003FrmEx::FormEditBefore()
{
    m_issuedRows.clear();
    if (DataModule() && datasetResult.Active() && !datasetResult.IsEmpty()) {
        auto issued = bills::openRows(DataModule()->DBConn,
                                      QStringLiteral("SELECT DISTINCT U.BankrollRowMark FROM TCD009 U INNER JOIN TCD008 I ON I.EquipmentSysNo = U.SysNo "
                                                     "WHERE U.BankrollBlNo = :BlNo"),
                                      {{QStringLiteral("BlNo"), Variant(text(datasetResult, "BlNo"))}});
        for (issued->First(); !issued->Eof(); issued->Next()) m_issuedRows << issued->Fields(0).AsInteger();
    }
    return TvqQueryInputForm::FormEditBefore();
}

// The base form sets up its controls first, and the adjustments here go on top. PrdNm is hidden at
// each change of state, so an import that needs it has to show it afterwards.
void TTCD003FrmEx::SetFormState(uint8_t state)
{
    TvqQueryInputForm::SetFormState(state);
    showRowColumn("PrdNm", false);
    // Leaving edit drops the set. On entering edit the lock is applied at once, since the cursor
    // may already stand on an issued row and no scroll would follow to set it.
    if (state != FormStates::Edit) m_issuedRows.clear();
    else if (DetailGrid() && !m_issuedRows.isEmpty()) DetailGrid()->SetReadOnly(currentRowIssued());
}

// Shared path of both imports. It gives false when there is no data module or rule, or when the
// append through the dialog does not go through; callers then leave columns and controls as they
// are.
template <class Dialog> bool TTCD003FrmEx::importThrough(Dialog*& kept)
{
    if (!DataModule() || !GetRule()) return false;
    Dialog& picker = purchasing::KeepDialog(kept, *this);
    if (!purchasing::AppendThroughDialog(
            *this, picker,
            [this, &picker] {
                picker.SetTarget(datasetMaster, datasetDetail, *GetRule());
                picker.PrepareImport();
            },
            runPicker))
        return false;
    // The last row written may still be open, so it is posted before the cursor goes back to the
    // first row.
    if (datasetDetail.State() == dsEdit || datasetDetail.State() == dsInsert) datasetDetail.Post();
    datasetDetail.First();
    return true;
}

bool TTCD003FrmEx::ActFromTBC028Execute()
{
    if (!importThrough(m_picker)) return false;
    // Comes after the import because SetFormState hides this column again whenever the state
    // changes.
    showRowColumn("PrdNm", true);
    // The requisition names no registering department and employee: they stay to be chosen.
    EnableControlsByList(QStringLiteral("edtOperationDt,cmbRegDept,cmbRegEmp,gridDetail.BankrollNo,edtMemo,gridDetail.Price,gridDetail.PrimalValue,gridDetail.UsedMonth,"
                                        "gridDetail.UsedYear,gridDetail.RemainderRate,gridDetail.DepreciMeansNo,gridDetail.Memo"));
    return true;
}

// The names opened here are the same as those under IMPORT in Describe(), so a claim import allows
// the same changes while it is entered as when it is edited later. Keep the two lists alike.
bool TTCD003FrmEx::ActFromTCA004Execute()
{
    if (!importThrough(m_claimPicker)) return false;
    // The imported rows are not stored yet, so this call fetches their configuration text and
    // shows its column.
    RefreshBeforeDialog();
    EnableControlsByList(QStringLiteral("edtOperationDt,edtMemo,gridDetail.UsedMonth,gridDetail.UsedYear,gridDetail.RemainderRate,"
                                        "gridDetail.DepreciMeansNo,gridDetail.Memo"));
    return true;
}

// Does nothing when there is no grid or the column is not in it, so callers need no test of their
// own.
void TTCD003FrmEx::showRowColumn(const char* field, bool shown)
{
    if (!DetailGrid()) return;
    if (TColumn* column = DetailGrid()->Columns().FindColumnByField(QLatin1String(field))) column->SetVisible(shown);
}

void TTCD003FrmEx::RefreshBeforeDialog()
{
    TvqQueryInputForm::RefreshBeforeDialog();
    // The configuration column is visible only for bills made from an expense claim. Other bills
    // hide it and leave below without a query.
    const bool claims = text(datasetMaster, "ShiftToBlKindNo") == u"TCA004";
    showRowColumn("CfgMessage", claims);
    if (!claims || !DataModule() || !datasetDetail.Active() || datasetDetail.IsEmpty()) return;
    // Rows not yet stored read their claim line's configuration themselves; stored ones have it from their view.
    QScopedValueRollback<bool> busy(m_busy, true);
    // Runs with m_busy set, so editing the rows does not start copyToEquipment or the depreciation
    // handlers, which would otherwise react to changes nobody typed.
    for (datasetDetail.First(); !datasetDetail.Eof(); datasetDetail.Next()) {
        // Rows that already have a text are not asked for again, and rows without a claim number
        // have no line to ask for. This keeps repeated calls from running one query per row each
        // time.
        if (!text(datasetDetail, "CfgMessage").isEmpty() || text(datasetDetail, "ShiftToBlNo").isEmpty()) continue;
        auto line = bills::openRows(DataModule()->DBConn,
                                    QStringLiteral("SELECT CfgMessage FROM TCA009 WHERE ChargeExpenseNo = :No AND RowMark = :Mark"),
                                    {{QStringLiteral("No"), text(datasetDetail, "ShiftToBlNo")},
                                     {QStringLiteral("Mark"), datasetDetail.FieldByName(QStringLiteral("ShiftToBlRowMark")).Value()}});
        // A claim line that is gone or has no configuration leaves the row unchanged and out of
        // edit mode.
        if (line->IsEmpty() || line->Fields(0).IsNull()) continue;
        if (datasetDetail.State() == dsBrowse) datasetDetail.Edit();
        putComputed(datasetDetail.FieldByName(QStringLiteral("CfgMessage")), line->Fields(0).Value());
        datasetDetail.Post();
    }
    datasetDetail.First();
}

// Carries a typed remark or model over to the equipment column as a first value only. Typing "A"
// into Memo sets an empty Memo2 to "A"; changing Memo to "B" later leaves Memo2 at "A", so text
// entered for the equipment is not lost. An emptied source is not copied either.
void TTCD003FrmEx::copyToEquipment(const char* from, const char* to)
{
    if (!entering() || m_busy) return;
    const QString typed = text(datasetDetail, from);
    TField* target = datasetDetail.FindField(QLatin1String(to));
    if (typed.isEmpty() || !target || !target->AsString().trimmed().isEmpty()) return;
    QScopedValueRollback<bool> busy(m_busy, true);
    putComputed(*target, Variant(typed));
}

// Defined here, where the page and helper classes are included, because a unique_ptr member needs
// the complete class to delete its object.
TTCD003FrmEx::~TTCD003FrmEx() = default;

// Builds the filter of the result list. Each further term begins with AND, so BankrollMark = 1 has
// to stand first; it also keeps the list to bills with that mark, which InitNewRecord sets on new
// ones.
TSqlCondition TTCD003FrmEx::GetStartCondition() const
{
    TSqlCondition c;
    const QString typed = m_qBlNo->text().trimmed();
    // A typed bill number overrides the other query fields: company, types and days are ignored.
    // The pattern matches any part of the number, and the ESCAPE clause names the backslash as its
    // escape character.
    if (!typed.isEmpty())
        return c.sql(QStringLiteral("BlNo LIKE ")).value(LikeContainsPattern(typed)).sql(QStringLiteral(" ESCAPE '\\' AND BankrollMark = 1"));
    c.sql(QStringLiteral("BankrollMark = 1"));
    purchasing::AddChoiceTerm(c, QStringLiteral("ComNo"), QComNo);
    // Bills with a row of the ticked types; 待分类 stands for codes of no type.
    if (!QBankrollTypeNo->GetValues().isEmpty()) {
        // The tree returns a condition with its parameters, and both are put inside the subquery,
        // so the bill is found as soon as one of its rows has a ticked type.
        const TSqlCondition types = QBankrollTypeNo->GetCondition(QStringLiteral("BankrollTypeNo"), QStringLiteral("BankrollTypeNo"),
                                                                  QStringLiteral("NoPath"), QStringLiteral("TAC042"));
        c.sql(QStringLiteral(" AND BlNo IN (SELECT BlNo FROM VCD004_01 WHERE ")).statement(types.Text(), types.Params()).sql(QStringLiteral(")"));
    }
    // Skipped when no code is chosen, since an empty IN list is not valid SQL.
    if (const QStringList codes = purchasing::ChosenLookupKeys(QBankrollNo); !codes.isEmpty())
        c.sql(QStringLiteral(" AND BlNo IN (SELECT BlNo FROM TCD004 WHERE BankrollNo IN ")).valueList(codes).sql(QStringLiteral(")"));
    purchasing::AddChoiceTerm(c, QStringLiteral("RecManNo"), QRecManNo);
    purchasing::AddDayRangeTerm(c, QStringLiteral("RecDt"), QdtFrom, QdtTo);
    TSqlCondition bought(QStringLiteral("BoughtV"));
    purchasing::AddDayRangeTerm(bought, QStringLiteral("UsedMonth"), QdtFrom2, QdtTo2);
    // WHERE 1=1 is there because the day term starts with AND. Type, code and purchase day each
    // have a subquery of their own, so different rows of one bill may meet them: row 1 can have
    // the chosen code while row 2 has the purchase day.
    if (!bought.isEmpty())
        c.sql(QStringLiteral(" AND BlNo IN (SELECT BlNo FROM TCD004 WHERE 1=1")).statement(bought.Text(), bought.Params()).sql(QStringLiteral(")"));
    return c;
}

void TTCD003FrmEx::FormShow()
{
    TvqQueryInputForm::FormShow();
    // The type tree is loaded once per form. Without a data module the flag stays unset, so a
    // later showing tries again.
    if (m_typesFilled || !DataModule()) return;
    m_typesFilled = true;
    QBankrollTypeNo->SetConnection(&DataModule()->DBConn);
    QBankrollTypeNo->FillTree();
}

// Gate for the change handlers: while a bill is merely browsed or loaded, its stored values must
// not be recomputed.
bool TTCD003FrmEx::entering() const
{
    return GetFormState() == FormStates::Append || GetFormState() == FormStates::Edit;
}

// Fills most of the master fields the rule requires. ComNo, RegDept and RegEmp are not set here,
// and the save fails with a missing field if they stay empty.
void TTCD003FrmEx::InitNewRecord()
{
    TvqQueryInputForm::InitNewRecord();
    TADOConnection* conn = DataModule() ? &DataModule()->DBConn : nullptr;
    // The day comes from the server because the rule measures OperationDt against the server
    // clock; a workstation running ahead could otherwise propose a date that is refused. Cut to
    // midnight, it is not later than the current time.
    const DateTime today = GetServerDateTime(conn).datePart();
    datasetMaster.FieldByName(QStringLiteral("OperationDt")).SetValue(Variant(today));
    datasetMaster.FieldByName(QStringLiteral("RecDt")).SetValue(Variant(today));
    if (DataModule()) datasetMaster.FieldByName(QStringLiteral("RecManNo")).SetValue(Variant(DataModule()->LoginInfo.HandlerNo));
    datasetMaster.FieldByName(QStringLiteral("BlKindNo")).SetValue(Variant(Kind));
    datasetMaster.FieldByName(QStringLiteral("BlProcStateNo")).SetValue(Variant(QStringLiteral("STA")));
    datasetMaster.FieldByName(QStringLiteral("BlActStateNo")).SetValue(Variant(QStringLiteral("Active")));
    datasetMaster.FieldByName(QStringLiteral("BankrollMark")).SetValue(Variant(true));
}

// Handlers hang on field objects, so they are connected each time a dataset opens. The old links
// are cleared first; otherwise a second opening would run each handler twice.
void TTCD003FrmEx::DataSetOpened(TDataSet& dataSet)
{
    TvqQueryInputForm::DataSetOpened(dataSet);
    if (&dataSet == &datasetMaster) {
        m_links.clear();
        // The registration date decides how many months of use lie before it, so a new date
        // changes the opening depreciation of each row, not just the current one.
        m_links.push_back(datasetMaster.FieldByName(QStringLiteral("OperationDt")).OnChange.connect([this](TField&) { recomputeAllOpenings(); }));
        return;
    }
    if (&dataSet != &datasetDetail) return;
    // Links and helpers of the previous opening are dropped before new ones are made, as they
    // refer to the rows' earlier fields.
    m_rowLinks.clear();
    m_lifeAndRate.reset();
    m_rowHelpers.clear();
    m_rowHelpers.push_back(std::make_unique<TDatasetRowNum>(&datasetDetail, QStringLiteral("RowNo")));
    m_rowHelpers.push_back(std::make_unique<TDatasetRowMark>(&datasetDetail, QStringLiteral("RowMark"), QString()));
    m_rowLinks.push_back(datasetDetail.FieldByName(QStringLiteral("BankrollNo")).OnChange.connect([this](TField&) { codeChanged(); }));
    // Changes of life and rate reach recomputeOpening through this helper, which is why the loop
    // below connects just the other three inputs. The first lambda applies the same gate as the
    // form's own handlers.
    m_lifeAndRate = std::make_unique<TLifeAndRateFields>(datasetDetail, *this, [this] { return entering() && !m_busy; },
                                                         [this] { recomputeOpening(); });
    for (const char* f : {"PrimalValue", "UsedMonth", "DepreciMeansNo"})
        m_rowLinks.push_back(datasetDetail.FieldByName(QString::fromLatin1(f)).OnChange.connect([this](TField&) { recomputeOpening(); }));
    m_rowLinks.push_back(datasetDetail.FieldByName(QStringLiteral("Memo")).OnChange.connect([this](TField&) { copyToEquipment("Memo", "Memo2"); }));
    m_rowLinks.push_back(datasetDetail.FieldByName(QStringLiteral("Type")).OnChange.connect([this](TField&) { copyToEquipment("Type", "Type2"); }));
}

// Fills a row from the asset catalogue when its code changes: equipment class, quantity, method,
// life and rate, then the opening depreciation. An emptied code leaves the row as it is.
void TTCD003FrmEx::codeChanged()
{
    if (!entering() || m_busy || !DataModule()) return;
    const QString code = text(datasetDetail, "BankrollNo");
    if (code.isEmpty()) return;
    auto defaults = bills::openRows(DataModule()->DBConn,
                                    QStringLiteral("SELECT EquipmentMark, DepreciMeansID, UsedYear, RemainderRate FROM TAD040 WHERE EquipmentNo = :Code"),
                                    {{QStringLiteral("Code"), code}});
    const bool found = !defaults->IsEmpty();
    const bool equipment = found && defaults->FieldByName(QStringLiteral("EquipmentMark")).AsBoolean();
    // A code without a method, or one not found in the catalogue, gets method "1". For a code not
    // found, life and rate become 0 and the row counts as no equipment.
    const QString method = found && !defaults->FieldByName(QStringLiteral("DepreciMeansID")).IsNull()
                               ? defaults->FieldByName(QStringLiteral("DepreciMeansID")).AsString().trimmed()
                               : QStringLiteral("1");
    const int years = found ? defaults->FieldByName(QStringLiteral("UsedYear")).AsInteger() : 0;
    const double rate = found ? defaults->FieldByName(QStringLiteral("RemainderRate")).AsFloat() : 0;
    {
        // The block limits the time m_busy is set. During it the writes below do not each start a
        // recomputation on half-filled values; it must end before recomputeOpening is called,
        // which would otherwise return at once.
        QScopedValueRollback<bool> busy(m_busy, true);
        putComputed(datasetDetail.FieldByName(QStringLiteral("MARK")), Variant(equipment ? QStringLiteral("true") : QStringLiteral("false")));
        TField& num = datasetDetail.FieldByName(QStringLiteral("Num"));
        // A quantity the user has already entered survives a change of code; only an empty or zero
        // one becomes 1.
        if (num.IsNull() || num.AsFloat() == 0) num.SetValue(Variant(1));
        const bool none = method == u"4";
        // Each column is unlocked before it is cleared, since an earlier choice of method "4" may
        // have left it read-only. For "4" the three columns end up empty and locked, for other
        // methods open.
        for (const char* f : {"UsedYear", "RemainderRate", "StartAddupDepreci"}) {
            TField& field = datasetDetail.FieldByName(QString::fromLatin1(f));
            field.SetReadOnly(false);
            if (none) field.Clear();
            field.SetReadOnly(none);
        }
        if (!none) {
            // The catalogue gives years, the bill keeps months in UsedYear: 5 in the catalogue
            // becomes 60 here. recomputeOpening counts the months used against this figure.
            datasetDetail.FieldByName(QStringLiteral("UsedYear")).SetValue(Variant(years * 12));
            datasetDetail.FieldByName(QStringLiteral("RemainderRate")).SetValue(Variant(rate));
        }
        datasetDetail.FieldByName(QStringLiteral("DepreciMeansNo")).SetValue(Variant(method));
    }
    recomputeOpening();
}

// Works on the current row and does nothing until it has an asset code. Original value, rate, life
// and method go in, the depreciation built up before registration comes out.
void TTCD003FrmEx::recomputeOpening()
{
    if (!entering() || m_busy || text(datasetDetail, "BankrollNo").isEmpty()) return;
    const QString method = text(datasetDetail, "DepreciMeansNo");
    TField& opening = datasetDetail.FieldByName(QStringLiteral("StartAddupDepreci"));
    QScopedValueRollback<bool> busy(m_busy, true);
    if (method == u"4") {
        // Method "4" means no depreciation, so the opening value is zero. putComputed is used
        // because codeChanged makes this column read-only for that method.
        putComputed(opening, Variant(Currency()));
        return;
    }
    orvia::assets::DepreciationBasis basis;
    basis.method = method;
    // The original value enters as a scaled integer and the result is turned back by fromScaled,
    // so the amount does not pass through floating point on the way.
    basis.primal = datasetDetail.FieldByName(QStringLiteral("PrimalValue")).AsCurrency().scaled();
    basis.rate = orvia::assets::scaledRate(datasetDetail.FieldByName(QStringLiteral("RemainderRate")).AsFloat());
    basis.life = datasetDetail.FieldByName(QStringLiteral("UsedYear")).AsInteger();
    const TField& bought = datasetDetail.FieldByName(QStringLiteral("UsedMonth"));
    const QDate registered = datasetMaster.FieldByName(QStringLiteral("OperationDt")).AsDateTime().date();
    // A row without a purchase date passes a null QDate, so the months function is still called
    // and decides the case itself.
    const int months = orvia::assets::monthsUsedBeforeRegistration(bought.IsNull() ? QDate() : bought.AsDateTime().date(), registered,
                                                                   basis.life);
    putComputed(opening, Variant(Currency::fromScaled(orvia::assets::openingAccumulatedDepreciation(basis, months))));
}

// Visits the rows one by one because recomputeOpening sees the current row only. Each row is put
// into edit before the change and posted before the cursor moves on.
void TTCD003FrmEx::recomputeAllOpenings()
{
    if (!entering() || !datasetDetail.Active() || datasetDetail.IsEmpty()) return;
    for (datasetDetail.First(); !datasetDetail.Eof(); datasetDetail.Next()) {
        if (datasetDetail.State() == dsBrowse) datasetDetail.Edit();
        recomputeOpening();
        if (datasetDetail.State() != dsBrowse) datasetDetail.Post();
    }
}

// Asks the user rather than refusing: with books opened in January, a bill of 20 January is saved
// without a question, while one dated in March with an opening depreciation needs a yes. Answering
// no stops the save.
bool TTCD003FrmEx::CheckBeforePost()
{
    if (!TvqQueryInputForm::CheckBeforePost()) return false;
    // Rows with an opening depreciation look like opening data: they belong to the opening month.
    bool opening = false;
    for (datasetDetail.First(); !datasetDetail.Eof(); datasetDetail.Next())
        if (datasetDetail.FieldByName(QStringLiteral("StartAddupDepreci")).AsCurrency() > Currency()) opening = true;
    if (!opening || !DataModule()) return true;
    auto company = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT BankrollStartAccountDt FROM TAF022 WHERE ComNo = :Com"),
                                   {{QStringLiteral("Com"), datasetMaster.FieldByName(QStringLiteral("ComNo")).Value()}});
    // Without an opening date there is nothing to compare, so the save goes on. The rule's
    // BeforeSave then refuses a company that has no such date.
    if (company->IsEmpty() || company->FieldByName(QStringLiteral("BankrollStartAccountDt")).IsNull()) return true;
    const QDate start = company->FieldByName(QStringLiteral("BankrollStartAccountDt")).AsDateTime().date();
    const QDate registered = datasetMaster.FieldByName(QStringLiteral("OperationDt")).AsDateTime().date();
    // Year and month are both compared, so the same month of another year still leads to the
    // question.
    if (start.year() == registered.year() && start.month() == registered.month()) return true;
    return messageBox(this, QStringLiteral("资产明细有可能为期初数据，登记日期应\r\n与开账月份相同，是否要保存？"), QStringLiteral("提示"),
                      MB_YESNO | MB_ICONQUESTION) == IDYES;
}

} // namespace orvia::modules::assets
