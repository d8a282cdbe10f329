/*
 * Runs the bill that re-states one current-account entry in parts. AppendChosen shows the choice
 * window, AppendFor reads the chosen entry again, starts the bill and copies the entry into the
 * master, and fillPart fills the first part and later ones as they are inserted. On saving,
 * CheckBeforePost compares the parts with the amount, then TTCB005Rule stamps the rows and has the
 * server check them; Confirm hands a saved bill to a procedure and reloads it. The flags
 * m_choosing and m_filling keep the append action and the insert event from starting their own
 * work again. The bill kind comes from the descriptor, so the split bill shares all of this.
 */
#include "modules/current/adjustments/TTCB005Form.h"
#include "modules/current/adjustments/TTCB005AppendQueryForm.h"
#include "modules/current/common/ListWindows.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/data/rights/TSqlCondition.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"

#include <QToolBar>

namespace orvia::modules::current {

namespace {

// The saving side of the bill: it stamps rows before they are written and calls the server check
// after a post and before a deletion. The kind is copied from the descriptor, so one class serves
// both the adjustment and the split.
class TTCB005Rule : public TDescribedRule {
public:
    TTCB005Rule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master, TADODataSet* detail, TADODataSet* list)
        : TDescribedRule(connection, descriptor, master, detail, list), Kind(descriptor.BillKind)
    {
    }
    QString GetBillNoField() override { return QStringLiteral("AdjustBlNo"); }

protected:
    // Walks a clone so that the current row on screen stays where it is. This relies on the clone
    // sharing its rows with the original, as the edits are made through it. The inherited step
    // comes last and so works on stamped rows.
    void BeforeSave() override
    {
        // Rows about to be deleted need no stamping.
        if (SaveMode != SaveModes::Delete) {
            for (uint8_t kind : {DatasetKind::Master, DatasetKind::Detail}) {
                TDataSet& rows = *GetDatasetInfo(kind)->DataSet;
                TDataSet walk;
                walk.Clone(rows);
                int rowNo = 0;
                for (walk.First(); !walk.Eof(); walk.Next()) {
                    walk.Edit();
                    walk.FieldByName(QStringLiteral("BlKindNo")).SetValue(Variant(Kind));
                    // Parts are renumbered from 1 on every save, so gaps close: with the second of
                    // three parts removed, the remaining two become 1 and 2.
                    if (kind == DatasetKind::Detail) walk.FieldByName(QStringLiteral("RowNo")).SetValue(Variant(++rowNo));
                    walk.Post();
                }
            }
        }
        TDescribedRule::BeforeSave();
    }
    // The check runs after the post because the procedure receives just the kind, the bill number
    // and the mode, and has to find the rows by that number itself.
    void AfterAppendPost() override { check(QStringLiteral("SAVED")); }
    void AfterEditPost() override { check(QStringLiteral("SAVED")); }
    void BeforeDeleteBill() override
    {
        // Asked before the inherited step, so an exception raised by the check stops the deletion
        // there.
        check(QStringLiteral("DELETE"));
        TDescribedRule::BeforeDeleteBill();
    }

private:
    const QString Kind;
    void check(const QString& mode)
    {
        const QString no = FieldText(*GetDatasetInfo(DatasetKind::Master)->DataSet, "AdjustBlNo");
        bills::callProcedure(*Connection(), QStringLiteral("CheckCurrentAccountBill;1"),
                             {{QStringLiteral("@Kind"), Variant(Kind)}, {QStringLiteral("@Key"), Variant(no)}, {QStringLiteral("@Mode"), Variant(mode)}});
    }
};

} // namespace

// Builds the declaration shared by both kinds. TTCB005_1Form::Describe starts from this result and
// replaces what differs, so a change here reaches the split bill too.
TBillFormDescriptor TTCB005Form::Describe(const QString& Kind)
{
    TBillFormDescriptor d;
    d.BillKind = Kind;
    d.KeyField = QStringLiteral("ID");
    d.BillNoField = QStringLiteral("AdjustBlNo");
    d.Master = {QStringLiteral("TCB005"), QStringLiteral("SELECT * FROM TCB005"),
                QStringLiteral("BlKindNo,AdjustBlNo,CANo,OriginBlTypeNo,OriginBlNo,GathPayTypeNo,OtherGathPayClsNo,ComNo,DeptNo,EmpNo,RecManNo,"
                               "RecDt,SquareDt,SquareManTypeNo,SquareManNo,SquareSum,Memo,BlProcStateNo,BlActStateNo"),
                QStringLiteral("ID")};
    d.Detail = {QStringLiteral("TCB006"), QStringLiteral("SELECT * FROM TCB006"),
                QStringLiteral("BlKindNo,AdjustBlNo,RowNo,SquareManTypeNo,SquareManNo,OperationDeptNo,OperationEmpNo,SquareSum,GathPayTypeNo,"
                               "OtherGathPayClsNo"),
                QStringLiteral("RowNo")};
    // Each kind lists its own bills.
    d.Result = {QStringLiteral("VCB005"), QStringLiteral("SELECT * FROM VCB005 WHERE BlKindNo = %1").arg(sql::quotedLiteral(Kind)), {},
                QStringLiteral("AdjustBlNo")};
    // Lookups are keyed by field name, so SquareManNo, SquareManTypeNo and the two type fields are
    // declared once and serve both master and parts.
    d.Lookups = {{QStringLiteral("ComNo"), QStringLiteral("TAF022")},         {QStringLiteral("SquareManTypeNo"), QStringLiteral("TAS021")},
                 {QStringLiteral("SquareManNo"), QStringLiteral("VAF120")},   {QStringLiteral("DeptNo"), QStringLiteral("TAF066")},
                 {QStringLiteral("EmpNo"), QStringLiteral("TAF074")},         {QStringLiteral("GathPayTypeNo"), QStringLiteral("TAS025")},
                 {QStringLiteral("OtherGathPayClsNo"), QStringLiteral("TAC008")}, {QStringLiteral("OperationDeptNo"), QStringLiteral("TAF066")},
                 {QStringLiteral("OperationEmpNo"), QStringLiteral("TAF074")},  {QStringLiteral("RecManNo"), QStringLiteral("TAF074")}};
    // The master mirrors the entry; only the remark is the user's.
    for (const char* f : {"AdjustBlNo", "SquareManTypeNo", "SquareManNo", "SquareSum", "SquareDt", "ComNo", "GathPayTypeNo", "OriginBlTypeNo",
                          "OriginBlNo", "DeptNo", "EmpNo", "RecManNo", "RecDt"})
        d.MasterEdits.push_back({QString::fromLatin1(f), QString(), true});
    d.MasterEdits.push_back({QStringLiteral("Memo"), QString(), false});
    // Department and employee carry the same flag as the split bill's party column, which is not
    // the user's to edit; fillPart supplies their values.
    d.DetailColumns = {{QStringLiteral("SquareManTypeNo"), 90, TCellEditorKind::Lookup},
                       {QStringLiteral("SquareManNo"), 150, TCellEditorKind::Lookup},
                       {QStringLiteral("GathPayTypeNo"), 110, TCellEditorKind::Lookup},
                       {QStringLiteral("OtherGathPayClsNo"), 110, TCellEditorKind::Lookup},
                       {QStringLiteral("SquareSum"), 110, TCellEditorKind::Number, false, true},
                       {QStringLiteral("OperationDeptNo"), 110, TCellEditorKind::Lookup, true},
                       {QStringLiteral("OperationEmpNo"), 100, TCellEditorKind::Lookup, true}};
    d.MoneyFields = {QStringLiteral("SquareSum")};
    d.Rule = RuleOf<TTCB005Rule>();
    return d;
}

TTCB005Form::TTCB005Form(QWidget* parent) : TTCB005Form(Describe(), parent) {}

// TTCB005_1Form comes through here with its own descriptor, and its constructor body then replaces
// the object name and title set below.
TTCB005Form::TTCB005Form(TBillFormDescriptor descriptor, QWidget* parent) : TvqQueryInputForm(std::move(descriptor), parent)
{
    setObjectName(QStringLiteral("TCB005Form"));
    setWindowTitle(QStringLiteral("往来调账单"));
    actnotarize = ActionList()->addAction(QStringLiteral("actnotarize"), QStringLiteral("确认"), 0);
    actnotarize->OnExecute = [this](TAction*) { Confirm(true); };
    actCancelnotarize = ActionList()->addAction(QStringLiteral("actCancelnotarize"), QStringLiteral("取消确认"), 0);
    actCancelnotarize->OnExecute = [this](TAction*) { Confirm(false); };
    if (ToolBar()) {
        ToolBar()->addAction(actnotarize);
        ToolBar()->addAction(actCancelnotarize);
    }
    // A new bill starts from the entry chosen.
    if (TAction* append = Action(QStringLiteral("actAppend"))) {
        // The action passes here twice for one new bill. The user's click goes to AppendChosen;
        // AppendFor then executes the same action with m_choosing set, which runs the inherited
        // handler. Without the flag the choice window would open again.
        auto inherited = append->OnExecute;
        append->OnExecute = [this, inherited](TAction* a) {
            if (m_choosing) {
                if (inherited) inherited(a);
                return;
            }
            AppendChosen();
        };
    }
    // A part added takes what the parts before it leave of the amount.
    datasetDetail.AfterInsert.add([this](TDataSet& rows) {
        // Keeps fillPart from starting again should its own writing raise another insert event.
        if (!m_filling) fillPart(rows);
    });
}

// The rule is given the form's own data sets, so what it stamps in BeforeSave are the rows the
// form shows.
std::unique_ptr<TRule> TTCB005Form::CreateRule()
{
    return std::make_unique<TTCB005Rule>(DataModule()->DBConn, Descriptor(), &datasetMaster, &datasetDetail, &datasetResult);
}

// The inherited defaults are set first so that these values win. The date comes from the server's
// clock with the time dropped, so a wrong date on the workstation does not reach the bill.
void TTCB005Form::InitNewRecord()
{
    TvqQueryInputForm::InitNewRecord();
    TvqDM* dm = DataModule();
    const auto set = [this](const char* field, const Variant& value) { datasetMaster.FieldByName(QString::fromLatin1(field)).SetValue(value); };
    set("BlKindNo", Variant(Kind()));
    set("RecDt", Variant(DateTime::fromQDate(GetServerDateTime(&dm->DBConn).date())));
    // A login without a handler number leaves the field NULL instead of storing an empty string.
    const QString me = dm->LoginInfo.HandlerNo.trimmed();
    set("RecManNo", me.isEmpty() ? Variant::null() : Variant(me));
    set("BlActStateNo", Variant(QStringLiteral("Active")));
}

// Reads the entry again by its key, under conditions of its own, because it may have been
// adjusted, paid or verified since the window listed it. Without a row the call is refused before
// a bill is started.
bool TTCB005Form::AppendFor(const QString& caNo)
{
    auto entry = bills::openRows(DataModule()->DBConn,
                                 QStringLiteral("SELECT BlKindNo, BlNo, ComNo, SquareManTypeNo, SquareManNo, DeptNo, OperationEmpNo, OperationDt, "
                                                "Sum, GathPayTypeNo, OtherGathPayClsNo, Memo FROM VCC010 WHERE CANo = :CANo AND %1 "
                                                "AND AdjustBN IS NULL AND (PayBN IS NULL OR PayBN = '')")
                                     .arg(TakesOpenVerification() ? QStringLiteral("(MoneyVerifyNo IS NULL OR BlState = 2)") : QStringLiteral("MoneyVerifyNo IS NULL")),
                                 {{QStringLiteral("CANo"), caNo}});
    if (entry->IsEmpty()) {
        MessageBox(this, QStringLiteral("该单据已经调账或已有资金核销号。"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    m_caNo = caNo;
    m_choosing = true;
    // Resets the flag on every way out, early returns and exceptions included. A flag left set
    // would make the next click on 新增 skip the choice of an entry.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{m_choosing};
    // The action may be refused, or may leave the form in another state. Going on then would write
    // the entry's values over whatever bill is current.
    if (!Action(QStringLiteral("actAppend"))->Execute() || GetFormState() != FormStates::Append) return false;
    const auto copy = [&](const char* to, const char* from) {
        datasetMaster.FieldByName(QString::fromLatin1(to)).SetValue(entry->FieldByName(QString::fromLatin1(from)).Value());
    };
    // A field can be set only while the row is being edited, and the append may already have
    // posted it.
    if (datasetMaster.State() == dsBrowse) datasetMaster.Edit();
    datasetMaster.FieldByName(QStringLiteral("CANo")).SetValue(Variant(caNo));
    // The pairs read target first, then source, and several names differ: OperationDt becomes
    // SquareDt, Sum becomes SquareSum and OperationEmpNo becomes EmpNo. A source field added here
    // must also be added to the SELECT above.
    for (const auto& [to, from] : {std::pair{"OriginBlTypeNo", "BlKindNo"}, {"OriginBlNo", "BlNo"}, {"ComNo", "ComNo"},
                                   {"SquareManTypeNo", "SquareManTypeNo"}, {"SquareManNo", "SquareManNo"}, {"DeptNo", "DeptNo"},
                                   {"EmpNo", "OperationEmpNo"}, {"SquareDt", "OperationDt"}, {"SquareSum", "Sum"},
                                   {"GathPayTypeNo", "GathPayTypeNo"}, {"OtherGathPayClsNo", "OtherGathPayClsNo"}, {"Memo", "Memo"}})
        copy(to, from);
    // The master must hold the amount before a part is added, because fillPart works out the part
    // from the master's SquareSum.
    datasetMaster.Post();
    // One part of the whole amount, as the entry stands.
    while (!datasetDetail.IsEmpty()) {
        // Parts created by the append itself are removed, since they may have been filled before
        // the amount was copied. With none left, an entry of 500 gives the next part 500 - 0 =
        // 500.
        datasetDetail.First();
        datasetDetail.Delete();
    }
    // The insert event of this call runs fillPart, which is why no field of the part is set here.
    datasetDetail.Append();
    if (datasetDetail.State() != dsBrowse) datasetDetail.Post();
    return true;
}

// Starts a bill from the user's choice. Confirming the window without a current row counts as
// cancelling.
void TTCB005Form::AppendChosen()
{
    // The window is built once and kept, so its conditions are still there next time; as its
    // parent, the form deletes it. The virtual TakesOpenVerification is asked here, not in the
    // constructor, where an override in a derived class would not yet be reached.
    if (!m_choice) {
        m_choice = new TTCB005AppendQueryForm(this);
        m_choice->OpenVerificationAllowed = TakesOpenVerification();
        m_choice->setDataModule(DataModule());
        m_choice->Initialize();
    }
    const int answer = runChoice ? runChoice(*m_choice) : m_choice->ShowModal();
    if (answer != mrOk || m_choice->ChosenEntry().isEmpty()) return;
    AppendFor(m_choice->ChosenEntry());
}

// Adds up the parts on a clone, leaving the current row alone. A part without an amount is
// skipped, so one just inserted counts as nothing, and no parts give zero.
Currency TTCB005Form::partsSum()
{
    Currency total;
    TDataSet walk;
    walk.Clone(datasetDetail);
    for (walk.First(); !walk.Eof(); walk.Next())
        if (const TField& f = walk.FieldByName(QStringLiteral("SquareSum")); !f.IsNull()) total += f.AsCurrency();
    return total;
}

// Gives an inserted part what is left of the amount. With 1000 in the master and one part of 600
// the new part gets 400; with -300 and a part of -100 it gets -200. If the parts already reach or
// exceed the amount, or the amount is zero, the row stays as inserted.
void TTCB005Form::fillPart(TDataSet& rows)
{
    const Currency amount = datasetMaster.FieldByName(QStringLiteral("SquareSum")).AsCurrency();
    const Currency rest = amount - partsSum();
    // Only while the parts leave some of the amount, on its own side.
    if (!((amount > Currency() && rest > Currency()) || (amount < Currency() && rest < Currency()))) return;
    m_filling = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{m_filling};
    const auto set = [&](const char* field, const Variant& value) { rows.FieldByName(QString::fromLatin1(field)).SetValue(value); };
    set("SquareSum", Variant(rest));
    set("AdjustBlNo", datasetMaster.FieldByName(QStringLiteral("AdjustBlNo")).Value());
    // Comparing with at most one, rather than exactly one, also accepts a new row that is not yet
    // counted.
    if (rows.RecordCount() <= 1 && datasetDetail.RecordCount() <= 1 && rows.RecNo() <= 1) {
        // The first part: the entry as it is.
        for (const auto& [to, from] : {std::pair{"SquareManTypeNo", "SquareManTypeNo"}, {"SquareManNo", "SquareManNo"},
                                       {"GathPayTypeNo", "GathPayTypeNo"}, {"OtherGathPayClsNo", "OtherGathPayClsNo"},
                                       {"OperationDeptNo", "DeptNo"}, {"OperationEmpNo", "EmpNo"}})
            set(to, datasetMaster.FieldByName(QString::fromLatin1(from)).Value());
        return;
    }
    // A further part: what it takes of the part before it.
    TDataSet walk;
    // Starts from the last row and steps back over rows without a party type, as the one just
    // inserted has none yet, to reach the part before it.
    walk.Clone(datasetDetail);
    walk.Last();
    while (!walk.Bof() && walk.FieldByName(QStringLiteral("SquareManTypeNo")).IsNull()) walk.Prior();
    // The list is virtual: the split bill adds the party, while the adjustment leaves it for the
    // user to choose.
    for (const QString& f : FurtherPartFields()) rows.FieldByName(f).SetValue(walk.FieldByName(f).Value());
}

QStringList TTCB005Form::FurtherPartFields() const
{
    // The party kind, type, department and employee; no party yet.
    return {QStringLiteral("SquareManTypeNo"), QStringLiteral("GathPayTypeNo"), QStringLiteral("OtherGathPayClsNo"),
            QStringLiteral("OperationDeptNo"), QStringLiteral("OperationEmpNo")};
}

// Compares the current part with the master, which mirrors the entry. The split is judged on the
// whole bill, the type and party on the current part alone: in a bill of two parts, one that has
// another party gives 拆分金额、结算人. A single unchanged part gives an empty text.
QString TTCB005Form::AdjustContent()
{
    if (!datasetDetail.Active() || datasetDetail.IsEmpty()) return {};
    QStringList out;
    if (datasetDetail.RecordCount() > 1) out << QStringLiteral("拆分金额");
    const QString type = FieldText(datasetDetail, "GathPayTypeNo"), cls = FieldText(datasetDetail, "OtherGathPayClsNo");
    if (type != FieldText(datasetMaster, "GathPayTypeNo") || cls != FieldText(datasetMaster, "OtherGathPayClsNo")) out << QStringLiteral("往来类型");
    if (FieldText(datasetDetail, "SquareManNo") != FieldText(datasetMaster, "SquareManNo") ||
        FieldText(datasetDetail, "SquareManTypeNo") != FieldText(datasetMaster, "SquareManTypeNo"))
        out << QStringLiteral("结算人");
    return out.join(QStringLiteral("、"));
}

// The current row of the result list goes before the master, so the edit and delete checks judge
// the bill selected in the list.
QString TTCB005Form::state() const
{
    return datasetResult.Active() && !datasetResult.IsEmpty() ? FieldText(datasetResult, "BlProcStateNo") : FieldText(datasetMaster, "BlProcStateNo");
}

// The inherited check runs first, and its refusal ends the matter. The amounts must then match
// exactly, with no tolerance: parts of 600 and 300 against 1000 are refused with 900 and 1000 in
// the message.
bool TTCB005Form::CheckBeforePost()
{
    if (!TvqQueryInputForm::CheckBeforePost()) return false;
    // The parts re-state the entry exactly; the server holds the same.
    const Currency amount = datasetMaster.FieldByName(QStringLiteral("SquareSum")).AsCurrency(), total = partsSum();
    if (amount != total) {
        MessageBox(this, QStringLiteral("调账金额合计%1与被调账记录金额%2不等").arg(total.toString(), amount.toString()), QStringLiteral("提示"),
                   MB_OK | MB_ICONINFORMATION);
        return false;
    }
    return true;
}

// Just the state END blocks editing here; with another state, or none, the inherited check
// decides.
bool TTCB005Form::FormEditBefore()
{
    if (state() == u"END") {
        MessageBox(this, QStringLiteral("该单据已经审定，不能修改。"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    return TvqQueryInputForm::FormEditBefore();
}

// The same state blocks deletion. A bill that passes is still put to the server by the rule's
// BeforeDeleteBill.
bool TTCB005Form::FormDeleteBefore()
{
    if (state() == u"END") {
        MessageBox(this, QStringLiteral("该单据已经审定，不能删除。"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    return TvqQueryInputForm::FormDeleteBefore();
}

// Acts on the bill current in the result list, or on the master when the list is closed or empty,
// in the same order as state. Without a bill number it returns false with no message.
bool TTCB005Form::Confirm(bool confirming)
{
    const QString no = datasetResult.Active() && !datasetResult.IsEmpty() ? FieldText(datasetResult, "AdjustBlNo") : FieldText(datasetMaster, "AdjustBlNo");
    if (no.isEmpty()) return false;
    try {
        // One procedure works in both directions, with @Confirm 1 to confirm and 0 to take it
        // back. A refusal arrives as an exception, whose text is shown to the user.
        bills::callProcedure(DataModule()->DBConn, QStringLiteral("CA_ConfirmAdjustment;1"),
                             {{QStringLiteral("@AdjustBlNo"), Variant(no)}, {QStringLiteral("@Confirm"), Variant(confirming ? 1 : 0)}});
    } catch (const std::exception& e) {
        MessageBox(this, GetPhrase(1001) + QStringLiteral("\r\n") + QString::fromUtf8(e.what()), GetPhrase(1009) + QStringLiteral("(1001)"),
                   MB_OK | MB_ICONINFORMATION);
        return false;
    }
    // The procedure works on the server, so the rows held here may be out of date; the bill is
    // queried again by its number.
    TSqlCondition c;
    c.sql(QStringLiteral("AdjustBlNo = ")).value(no);
    RunQuery(c, false, true);
    return true;
}

// Labels are set on every opening, after the inherited handling. Those of the parts are looked up
// under VCB006, although the rows themselves are read from TCB006.
void TTCB005Form::DataSetOpened(TDataSet& dataSet)
{
    TvqQueryInputForm::DataSetOpened(dataSet);
    if (&dataSet == &datasetMaster) SetDisplayLabels(dataSet, QStringLiteral("TCB005"));
    if (&dataSet == &datasetDetail) SetDisplayLabels(dataSet, QStringLiteral("VCB006"));
    if (&dataSet == &datasetResult) SetDisplayLabels(dataSet, QStringLiteral("VCB005"));
}

} // namespace orvia::modules::current
