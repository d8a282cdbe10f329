/*
 * Enters, edits, confirms and imports opening current-account bills with a master record and
 * detail lines. The descriptor tells the base form which tables, lookups and columns to use, and
 * the rule adds the server's check to saving and deleting. Input passes the form's own tests
 * first, so common mistakes are told before the database is involved. A bill with an auditor is
 * confirmed: editing and deleting are refused until the confirmation is withdrawn. After a
 * confirmation or an import the list is queried again, so that the form shows what the server now
 * holds.
 */
#include "modules/current/openings/TTCC020Form.h"

#include "modules/current/common/ListWindows.h"
#include "modules/current/openings/TOpeningAccountImport.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/DatasetX.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/data/rights/TSqlCondition.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"

#include <QFileDialog>
#include <QToolBar>

namespace orvia::modules::current {

namespace {

// Goes into the master record and into the check's parameters, so both name the same kind of bill.
const QString Kind = QStringLiteral("TCC020Int");

// Adds two things to the described rule: the master fields are put in order before a save, and the
// server procedure judges the bill after it is posted or before it is deleted.
class TTCC20Rule : public TDescribedRule {
public:
    using TDescribedRule::TDescribedRule;

protected:
    void BeforeSave() override
    {
        // A delete leaves the master record alone; only a bill that stays needs its fields put
        // right.
        if (SaveMode != SaveModes::Delete) {
            TDataSet& master = *GetDatasetInfo(DatasetKind::Master)->DataSet;
            // A field can be set only in an editing state. When just the detail lines were changed
            // the master may still be browsing.
            if (master.State() == dsBrowse) master.Edit();
            master.FieldByName(QStringLiteral("BlKindNo")).SetValue(Variant(Kind));
            // The other class belongs to type 3 alone. If the user picks 3, chooses a class and
            // then changes the type to 1, the class left behind is cleared here.
            if (FieldText(master, "GathPayTypeNo") != u"3") master.FieldByName(QStringLiteral("OtherGathPayClsNo")).SetValue(Variant::null());
        }
        TDescribedRule::BeforeSave();
    }
    // The check runs after the post, so the procedure finds the new data under the bill's number.
    void AfterAppendPost() override { check(QStringLiteral("SAVED")); }
    void AfterEditPost() override { check(QStringLiteral("SAVED")); }
    void BeforeDeleteBill() override
    {
        // Has to come before the deletion, while the bill can still be looked up; an exception
        // from the check stops the base step from running.
        check(QStringLiteral("DELETE"));
        TDescribedRule::BeforeDeleteBill();
    }

private:
    // The procedure gets only the bill's number from the master record and reads the rest itself;
    // a refusal arrives as an exception and is left to the caller.
    void check(const QString& mode)
    {
        bills::callProcedure(*Connection(), QStringLiteral("CheckCurrentAccountBill;1"),
                             {{QStringLiteral("@Kind"), Variant(Kind)},
                              {QStringLiteral("@Key"), Variant(FieldText(*GetDatasetInfo(DatasetKind::Master)->DataSet, "BlNo"))},
                              {QStringLiteral("@Mode"), Variant(mode)}});
    }
};

} // namespace

// Builds the whole description of the form: tables with their written fields, lookups, edits and
// grid columns. It uses no form object, as the constructor needs the result before the base class
// exists.
TBillFormDescriptor TTCC020Form::Describe()
{
    TBillFormDescriptor d;
    d.BillKind = Kind;
    d.KeyField = QStringLiteral("ID");
    d.BillNoField = QStringLiteral("BlNo");
    // The list after the statement names the fields concerned; ID is the key here, while detail
    // lines are tied to the bill by BlNo.
    d.Master = {QStringLiteral("TCC020"), QStringLiteral("SELECT * FROM TCC020"),
                QStringLiteral("BlKindNo,BlNo,ComNo,GathPayTypeNo,OtherGathPayClsNo,RecEmpNo,RecDt,AuditEmpNo,AuditDt"), QStringLiteral("ID")};
    d.Detail = {QStringLiteral("TCC021"), QStringLiteral("SELECT * FROM TCC021"),
                QStringLiteral("BlNo,RowNo,RowMark,SquareManTypeNo,SquareManNo,DeptNo,OperationEmpNo,OperationDt,Orientation,Sum,OriginBlNo,Memo"),
                QStringLiteral("RowNo")};
    d.Result = {QStringLiteral("TCC020"), QStringLiteral("SELECT * FROM TCC020"), {}, QStringLiteral("BlNo")};
    d.Lookups = {{QStringLiteral("ComNo"), QStringLiteral("TAF022")},          {QStringLiteral("GathPayTypeNo"), QStringLiteral("TAS025")},
                 {QStringLiteral("OtherGathPayClsNo"), QStringLiteral("TAC008")}, {QStringLiteral("SquareManTypeNo"), QStringLiteral("TAS021")},
                 {QStringLiteral("SquareManNo"), QStringLiteral("VAF120")},    {QStringLiteral("DeptNo"), QStringLiteral("TAF066")},
                 {QStringLiteral("OperationEmpNo"), QStringLiteral("TAF074")}, {QStringLiteral("RecEmpNo"), QStringLiteral("TAF074")},
                 {QStringLiteral("AuditEmpNo"), QStringLiteral("TAF074")}};
    // The entries marked true are the number, the maker and the auditor with their dates, values
    // which the program or the server supplies.
    d.MasterEdits = {{QStringLiteral("BlNo"), QString(), true},           {QStringLiteral("ComNo")},
                     {QStringLiteral("GathPayTypeNo")},                  {QStringLiteral("OtherGathPayClsNo")},
                     {QStringLiteral("RecEmpNo"), QStringLiteral("制单人"), true}, {QStringLiteral("RecDt"), QStringLiteral("制单日期"), true},
                     {QStringLiteral("AuditEmpNo"), QStringLiteral("审查人"), true}, {QStringLiteral("AuditDt"), QStringLiteral("审查日期"), true}};
    d.DetailColumns = {{QStringLiteral("RowNo"), 40, TCellEditorKind::Auto, true},
                       {QStringLiteral("SquareManTypeNo"), 90, TCellEditorKind::Lookup},
                       {QStringLiteral("SquareManNo"), 150, TCellEditorKind::Lookup, false, false, QStringLiteral("结算人")},
                       {QStringLiteral("OriginBlNo"), 100},
                       {QStringLiteral("DeptNo"), 110, TCellEditorKind::Lookup},
                       {QStringLiteral("OperationEmpNo"), 100, TCellEditorKind::Lookup},
                       {QStringLiteral("OperationDt"), 100, TCellEditorKind::Date},
                       {QStringLiteral("Orientation"), 60, TCellEditorKind::Number},
                       {QStringLiteral("Sum"), 110, TCellEditorKind::Number, false, true},
                       {QStringLiteral("Memo"), 160}};
    d.MoneyFields = {QStringLiteral("Sum")};
    // The same rule class that CreateRule builds, so both ways lead to the same checks.
    d.Rule = RuleOf<TTCC20Rule>();
    return d;
}

TTCC020Form::TTCC020Form(QWidget* parent) : TvqQueryInputForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TCC020Form"));
    setWindowTitle(QStringLiteral("往来期初录入"));
    // The actions are created first and given to the toolbar later, since a form without a toolbar
    // still needs them.
    actNotarize = ActionList()->addAction(QStringLiteral("actNotarize"), QStringLiteral("审定"), 0);
    actNotarize->OnExecute = [this](TAction*) { Confirm(true); };
    actCancelNotarize = ActionList()->addAction(QStringLiteral("actCancelNotarize"), QStringLiteral("取消审定"), 0);
    actCancelNotarize->OnExecute = [this](TAction*) { Confirm(false); };
    ActExcelInput = ActionList()->addAction(QStringLiteral("ActExcelInput"), QStringLiteral("导入"), 201);
    ActExcelInput->OnExecute = [this](TAction*) { ImportWorkbook(); };
    if (ToolBar()) {
        ToolBar()->addAction(actNotarize);
        ToolBar()->addAction(actCancelNotarize);
        ToolBar()->addAction(ActExcelInput);
    }
    // A new row starts as the row before it: its kind, department, salesperson and direction; the company's
    // first day of accounts, else today.
    datasetDetail.BeforeInsert.add([this](TDataSet& rows) {
        // Read before the insert because afterwards the current row is the new, empty one. Any
        // value but 1 counts as -1; with no row to look at, the direction remembered last stays.
        if (rows.Active() && !rows.IsEmpty()) m_lastOrientation = rows.FieldByName(QStringLiteral("Orientation")).AsInteger() == 1 ? 1 : -1;
    });
    datasetDetail.AfterInsert.add([this](TDataSet& rows) {
        rows.FieldByName(QStringLiteral("Orientation")).SetValue(Variant(m_lastOrientation));
        Variant start;
        // The start date depends on the company in the master record, so a row added before the
        // company is chosen gets today's date instead.
        if (const QString com = FieldText(datasetMaster, "ComNo"); !com.isEmpty() && DataModule()) {
            auto found = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT StartAccountDt FROM TAF022 WHERE ComNo = :No"),
                                         {{QStringLiteral("No"), com}});
            // Only the day is kept; a time stored with the company's date would otherwise go into
            // the row.
            if (!found->IsEmpty() && !found->Fields(0).IsNull()) start = Variant(DateTime::fromQDate(found->Fields(0).AsDateTime().date()));
        }
        // An empty start means no company, no record for it or no date in that record; the
        // server's current day then takes its place.
        rows.FieldByName(QStringLiteral("OperationDt"))
            .SetValue(start.isEmpty() && DataModule() ? Variant(DateTime::fromQDate(GetServerDateTime(&DataModule()->DBConn).date())) : start);
    });
}

TTCC020Form::~TTCC020Form() = default;

// Binds the rule to this form's own datasets, so that its checks see the records being edited.
std::unique_ptr<TRule> TTCC020Form::CreateRule()
{
    return std::make_unique<TTCC20Rule>(DataModule()->DBConn, Descriptor(), &datasetMaster, &datasetDetail, &datasetResult);
}

void TTCC020Form::InitNewRecord()
{
    // The base goes first, so the values set below are the ones that remain.
    TvqQueryInputForm::InitNewRecord();
    TvqDM* dm = DataModule();
    datasetMaster.FieldByName(QStringLiteral("BlKindNo")).SetValue(Variant(Kind));
    const QString me = dm->LoginInfo.HandlerNo.trimmed();
    // A login without an employee number leaves the maker null and not an empty string.
    datasetMaster.FieldByName(QStringLiteral("RecEmpNo")).SetValue(me.isEmpty() ? Variant::null() : Variant(me));
    datasetMaster.FieldByName(QStringLiteral("RecDt")).SetValue(Variant(DateTime::fromQDate(GetServerDateTime(&dm->DBConn).date())));
}

// Adds up the detail lines of one direction. With lines of 100 and 50 at orientation 1 and one of
// 30 at -1, the debit sum is 150 and the credit sum 30.
Currency TTCC020Form::sumOf(int orientation)
{
    Currency total;
    TDataSet walk;
    // The walk uses a clone, so the user's current row in the grid does not move.
    walk.Clone(datasetDetail);
    for (walk.First(); !walk.Eof(); walk.Next())
        if (walk.FieldByName(QStringLiteral("Orientation")).AsInteger() == orientation) total += walk.FieldByName(QStringLiteral("Sum")).AsCurrency();
    return total;
}

Currency TTCC020Form::CreditSum() { return sumOf(-1); }
Currency TTCC020Form::DebitSum() { return sumOf(1); }

bool TTCC020Form::confirmed()
{
    // The query result is preferred when it has a row; the master record serves only when there is
    // none.
    const TDataSet& bill = datasetResult.Active() && !datasetResult.IsEmpty() ? static_cast<TDataSet&>(datasetResult) : datasetMaster;
    return !FieldText(bill, "AuditEmpNo").isEmpty();
}

bool TTCC020Form::CheckBeforePost()
{
    // Once the base has refused, no second message is added.
    if (!TvqQueryInputForm::CheckBeforePost()) return false;
    // Told before anything is sent, the input kept; the server holds the same.
    QString refused;
    // The tests form a chain, so only the first problem is told. The class is asked for with type
    // 3 only, matching the rule, which clears it for the others.
    if (FieldText(datasetMaster, "ComNo").isEmpty() || FieldText(datasetMaster, "GathPayTypeNo").isEmpty())
        refused = QStringLiteral("公司和往来类型必须填写。");
    else if (FieldText(datasetMaster, "GathPayTypeNo") == u"3" && FieldText(datasetMaster, "OtherGathPayClsNo").isEmpty())
        refused = QStringLiteral("往来类型为\"其它应收应付\"时，其它往来类型必须填写。");
    else if (datasetDetail.IsEmpty())
        refused = QStringLiteral("明细记录不能为空。");
    TDataSet walk;
    walk.Clone(datasetDetail);
    // Skipped when the tests above have refused already, and ended by the first bad line; the
    // message gives that line's position.
    for (walk.First(); refused.isEmpty() && !walk.Eof(); walk.Next()) {
        const Currency sum = walk.FieldByName(QStringLiteral("Sum")).AsCurrency();
        // Negative amounts are allowed. The limits themselves pass: 1000000000 is accepted and
        // 1000000001 refused, and likewise below zero.
        if (sum == Currency()) refused = QStringLiteral("明细记录%1的金额不能为0。").arg(walk.RecNo());
        else if (sum > Currency::fromInt(1000000000) || sum < Currency::fromInt(-1000000000))
            refused = QStringLiteral("明细记录%1的金额%2超过了1000000000。").arg(walk.RecNo()).arg(sum.toString());
    }
    // Returning false keeps the bill in its editing state with the input as typed.
    if (refused.isEmpty()) return true;
    MessageBox(this, refused, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    return false;
}

bool TTCC020Form::FormEditBefore()
{
    // Asked before the base's own test, so a confirmed bill is refused with the reason that
    // applies to it.
    if (confirmed()) {
        MessageBox(this, QStringLiteral("该单据已经审定，不能修改。"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    return TvqQueryInputForm::FormEditBefore();
}

bool TTCC020Form::FormDeleteBefore()
{
    // The same bar as for editing; the confirmation must be withdrawn before the bill can go.
    if (confirmed()) {
        MessageBox(this, QStringLiteral("该单据已经审定，不能删除。"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    return TvqQueryInputForm::FormDeleteBefore();
}

// Confirms or withdraws through one procedure, told apart by 1 and 0. Whether the step is allowed
// is decided there; a refusal comes back as an exception, is shown, and leaves the list as it was.
bool TTCC020Form::Confirm(bool confirming)
{
    // The number comes from the same record that confirmed() looks at: the query result if it has
    // a row, else the master.
    const QString no = datasetResult.Active() && !datasetResult.IsEmpty() ? FieldText(datasetResult, "BlNo") : FieldText(datasetMaster, "BlNo");
    if (no.isEmpty()) return false;
    try {
        bills::callProcedure(DataModule()->DBConn, QStringLiteral("CA_ConfirmOpening;1"),
                             {{QStringLiteral("@BlNo"), Variant(no)}, {QStringLiteral("@Confirm"), Variant(confirming ? 1 : 0)},
                              {QStringLiteral("@OperationEmpNo"), Variant(DataModule()->LoginInfo.HandlerNo)}});
    } catch (const std::exception& e) {
        MessageBox(this, GetPhrase(1001) + QStringLiteral("\r\n") + QString::fromUtf8(e.what()),
                   confirming ? GetPhrase(1009) + QStringLiteral("(1001)") : QStringLiteral("错误"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    // The bill is read again by its number, because the procedure changed it on the server and the
    // form still holds the old auditor.
    TSqlCondition c;
    c.sql(QStringLiteral("BlNo = ")).value(no);
    RunQuery(c, false, true);
    return true;
}

// Returns true only when bills were written; cancelling the file choice, a failed import and an
// answer of no all give false.
bool TTCC020Form::ImportWorkbook()
{
    // The hook replaces the file dialog when it is set.
    const QString file = chooseImportFile ? chooseImportFile()
                                          : QFileDialog::getOpenFileName(this, QStringLiteral("导入"), QString(), QStringLiteral("Excel (*.xls *.xlsx)"));
    if (file.isEmpty() || !DataModule()) return false;
    // Lives for this one import only, which is why its hooks may refer to the form.
    TOpeningAccountImport import(DataModule()->DBConn, DataModule()->LoginInfo.HandlerNo);
    import.AskContinue = [this](const QString& question) {
        return MessageBox(this, question, QStringLiteral("提示"), MB_YESNO | MB_ICONQUESTION) == IDYES;
    };
    import.ShowMessage = [this](const QString& message) { MessageBox(this, message, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION); };
    const bool written = import.ImportFile(file);
    // Without written bills the list stays as it is; otherwise it is read without restriction, so
    // the new bills are among the rows.
    if (written) {
        TSqlCondition all;
        all.sql(QStringLiteral("1=1"));
        RunQuery(all, false, true);
    }
    return written;
}

void TTCC020Form::DataSetOpened(TDataSet& dataSet)
{
    TvqQueryInputForm::DataSetOpened(dataSet);
    // Detail rows take their titles from VCC020_01, the other datasets from TCC020.
    SetDisplayLabels(dataSet, &dataSet == &datasetDetail ? QStringLiteral("VCC020_01") : QStringLiteral("TCC020"));
    if (&dataSet == &datasetDetail) {
        // The detail can be opened many times; the old helpers are dropped first so that two sets
        // never number the same rows.
        m_rowHelpers.clear();
        m_rowHelpers.push_back(std::make_unique<TDatasetRowNum>(&datasetDetail, QStringLiteral("RowNo")));
        m_rowHelpers.push_back(std::make_unique<TDatasetRowMark>(&datasetDetail, QStringLiteral("RowMark"), QString()));
    }
}

} // namespace orvia::modules::current
