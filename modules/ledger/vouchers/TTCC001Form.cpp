/*
 * Runs voucher entry on top of TvqQueryInputForm: Describe supplies tables, columns and rule, and
 * the overrides step in when a voucher is started, edited, saved or deleted. A detail row holds
 * its amount twice, as JDOrientation with Sum and as DebitSum or CreditSum. DataSetOpened links
 * field changes to handlers such as amountTyped, subjectChosen and foreignTyped, which keep these
 * in step. m_inRowChange mutes the row handlers and m_initializing mutes the day handler, so code
 * filling fields in bulk raises the fitting flag first. padRows adds blank rows for typing, and
 * PrepareDetailForSave strips them again.
 */
#include "modules/ledger/vouchers/TTCC001Form.h"

#include "modules/ledger/vouchers/TPartyCellEditor.h"
#include "modules/ledger/vouchers/TSubjectCellEditor.h"

#include "modules/ledger/common/TTAC059Form.h"

#include "platform/core/Exceptions.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/DatasetX.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/import/TVQExcelDataInput.h"
#include "framework/print/TBillPrintTemplate.h"
#include "framework/print/TCellElement.h"
#include "framework/print/TDataTableElement.h"
#include "framework/forms/BillPrinting.h"
#include "modules/ledger/common/TTCC001ImportForm.h"
#include "modules/ledger/vouchers/TBriefQueryFrm.h"
#include "modules/ledger/currency/TVqSetExchangeRateFm.h"
#include "framework/data/datamodules/ConfigTexts.h"
#include "modules/ledger/vouchers/TTCC001Rule.h"
#include "modules/ledger/vouchers/TTCC001_SetProjForm.h"
#include "platform/core/Currency.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/DataSetGridModel.h"
#include "platform/ui/grid/GridColumns.h"

#include <QLabel>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <algorithm>
#include <array>
#include <utility>

namespace orvia::modules::ledger {

namespace {

// One key serves as bill kind, number sequence and print template, so changing it moves all three
// at once.
const QString Kind = QStringLiteral("TCC001");
// An amount the grid takes: below a hundred million.
const Currency Limit = Currency::fromInt(100000000);

// The change handlers run only in these two states, so values written while a dataset is being
// loaded or browsed set off no recalculation.
bool entering(const TDataSet& ds) { return ds.State() == dsEdit || ds.State() == dsInsert; }

// A closed dataset, a missing field and a null all give the same empty string, so callers need one
// test for "nothing there". The text is trimmed, which lets keys padded with blanks compare equal.
QString rowText(const TDataSet& rows, const char* field)
{
    const TField* f = rows.Active() ? rows.FindField(QString::fromLatin1(field)) : nullptr;
    return f && !f->IsNull() ? f->AsString().trimmed() : QString();
}


// A null amount counts as zero, which lets totals run over rows without an amount. Code that must
// tell a cleared amount from a typed 0, such as amountTyped, asks IsNull on the field itself.
Currency amountOf(const TField& f) { return f.IsNull() ? Currency() : f.AsCurrency(); }

} // namespace

// Builds the description that the base form works from. DebitSum, CreditSum and ExteriorMoneyNo
// come out of the detail query but are absent from the list of TCC002 columns beside it. An amount
// therefore has to reach JDOrientation and Sum as well, or it exists on the screen alone; a row
// with JDOrientation -1 and Sum 80 reads back as CreditSum 80 and DebitSum null.
TBillFormDescriptor TTCC001Form::Describe()
{
    TBillFormDescriptor d;
    d.BillKind = Kind;
    d.SequenceKey = Kind;
    d.SequenceKind = 1;
    d.KeyField = QStringLiteral("ID");
    d.BillNoField = QStringLiteral("VoucherID");
    d.Master = {QStringLiteral("TCC001"), QStringLiteral("SELECT * FROM TCC001"),
                QStringLiteral("VoucherID,ComNo,VoucherDt,VoucherYM,VoucherTypeNo,VoucherSn,RecDt,RecManNo,CheckManNo,BlNum,EnterManNo,"
                               "ShiftToType,FinishTurnMark"),
                QStringLiteral("VoucherID")};
    // The rows with their amount on its side and the subject's currency.
    d.Detail = {QStringLiteral("TCC002"),
                QStringLiteral("SELECT L.*, CASE WHEN L.JDOrientation = 1 THEN L.Sum END AS DebitSum, "
                               "CASE WHEN L.JDOrientation = -1 THEN L.Sum END AS CreditSum, S.ExteriorMoneyNo "
                               "FROM TCC002 L LEFT OUTER JOIN TAF134 S ON S.SubjectNo = L.SubjectNo"),
                QStringLiteral("VoucherID,RowMark,RowNo,Brief,SubjectNo,JDOrientation,Sum,SquareManTypeNo,SquareManNo,OperationDeptNo,"
                               "OperationEmpNo,ShiftToMark,TemplateNo,ExchangeRate,ExteriorMoneySum,CalcProjNo"),
                QStringLiteral("RowNo")};
    // The list reads VCC001 rather than the master table. checked and the print head take their
    // values from this dataset, so they see the voucher as the list last read it.
    d.Result = {QStringLiteral("VCC001"), QStringLiteral("SELECT * FROM VCC001"), {}, QStringLiteral("VoucherDt")};
    d.MasterEdits = {{QStringLiteral("VoucherTypeNo"), QStringLiteral("凭证字")},
                     {QStringLiteral("VoucherSn"), QStringLiteral("凭证号"), true},
                     {QStringLiteral("ComNo"), QStringLiteral("编制单位")},
                     {QStringLiteral("VoucherDt"), QStringLiteral("凭证日期")},
                     {QStringLiteral("BlNum"), QStringLiteral("附单据数")},
                     {QStringLiteral("RecManNo"), QStringLiteral("制单人"), true},
                     {QStringLiteral("RecDt"), QStringLiteral("制单日期"), true},
                     {QStringLiteral("CheckManNo"), QStringLiteral("复核人"), true},
                     {QStringLiteral("EnterManNo"), QStringLiteral("记账人"), true}};
    d.Lookups = {{QStringLiteral("ComNo"), QStringLiteral("TAF022")},
                 {QStringLiteral("VoucherTypeNo"), QStringLiteral("TAF133")},
                 {QStringLiteral("RecManNo"), QStringLiteral("TAF074")},
                 {QStringLiteral("CheckManNo"), QStringLiteral("TAF074")},
                 {QStringLiteral("EnterManNo"), QStringLiteral("TAF074")},
                 {QStringLiteral("SubjectNo"), QStringLiteral("TAF134_2")},
                 {QStringLiteral("SquareManTypeNo"), QStringLiteral("TAS021")},
                 {QStringLiteral("OperationDeptNo"), QStringLiteral("TAF066_1")},
                 {QStringLiteral("OperationEmpNo"), QStringLiteral("TAF074")}};
    d.DetailColumns = {{QStringLiteral("RowNo"), 40, TCellEditorKind::Auto, true, false, QStringLiteral("序号")},
                       {QStringLiteral("Brief"), 200, TCellEditorKind::Text, false, false, QStringLiteral("摘要")},
                       {QStringLiteral("SubjectNo"), 200, TCellEditorKind::Auto, false, false, QStringLiteral("会计科目")},
                       {QStringLiteral("DebitSum"), 100, TCellEditorKind::Number, false, true, QStringLiteral("借方金额")},
                       {QStringLiteral("CreditSum"), 100, TCellEditorKind::Number, false, true, QStringLiteral("贷方金额")},
                       {QStringLiteral("SquareManTypeNo"), 80, TCellEditorKind::Auto, false, false, QStringLiteral("往来类型")},
                       {QStringLiteral("SquareManNo"), 100, TCellEditorKind::Text, false, false, QStringLiteral("往来单位")},
                       {QStringLiteral("OperationDeptNo"), 100, TCellEditorKind::Auto, false, false, QStringLiteral("业务部门")},
                       {QStringLiteral("OperationEmpNo"), 80, TCellEditorKind::Auto, false, false, QStringLiteral("业务员")},
                       {QStringLiteral("ExteriorMoneySum"), 90, TCellEditorKind::Number, false, false, QStringLiteral("外币金额")},
                       {QStringLiteral("ExchangeRate"), 70, TCellEditorKind::Number, false, false, QStringLiteral("汇率")}};
    // The same two columns that the query derives from Sum are totalled. A row whose side is
    // neither 1 nor -1 reads null in both and adds nothing to either total.
    d.FooterFields = {QStringLiteral("DebitSum"), QStringLiteral("CreditSum")};
    // VoucherRule casts the form's rule back to this type. With another rule here the cast gives
    // null, and the steps that depend on the voucher rule are skipped.
    d.Rule = RuleOf<TTCC001Rule>();
    d.PrintTemplate = Kind;
    return d;
}

TTCC001Form::TTCC001Form(QWidget* parent) : TTCC001Form(Describe(), parent) {}

// Takes the descriptor as an argument so that a form with a changed description can reuse the same
// setup. The actions are added after the base constructor has run, because the delete action
// wrapped at the end is looked up among those already present.
TTCC001Form::TTCC001Form(const TBillFormDescriptor& descriptor, QWidget* parent) : TvqQueryInputForm(descriptor, parent)
{
    setObjectName(QStringLiteral("TCC001Form"));
    setWindowTitle(QStringLiteral("凭证录入"));
    ActionList()->addAction(QStringLiteral("ActImportCommonVoucher"), QStringLiteral("从常用凭证导入"))->OnExecute = [this](TAction*) {
        ImportCommonVoucher();
    };
    ActionList()->addAction(QStringLiteral("actSetProj"), QStringLiteral("设置核算项目"))->OnExecute = [this](TAction*) { SetRowProjects(); };
    ActionList()->addAction(QStringLiteral("ActSaveAsIUV"), QStringLiteral("存为常用凭证"))->OnExecute = [this](TAction*) { SaveAsCommonVoucher(); };
    ActionList()->addAction(QStringLiteral("ActGetNum"), QStringLiteral("取平衡数"), TagNoRightNeeded, QKeySequence(Qt::CTRL | Qt::Key_G))->OnExecute =
        [this](TAction*) {
            // The selected column decides the side: CreditSum asks for the credit balance, while
            // any other column, or no grid or column at all, asks for the debit balance.
            const TColumn* column = DetailGrid() ? DetailGrid()->SelectedColumn() : nullptr;
            TakeBalance(column && column->FieldName() == QLatin1String("CreditSum"));
        };
    ActionList()->addAction(QStringLiteral("ActSetRate"), QStringLiteral("汇率设置"))->OnExecute = [this](TAction*) { SetRowRate(); };
    ActionList()->addAction(QStringLiteral("ActGetUpText"), QStringLiteral("同上行摘要"))->OnExecute = [this](TAction*) { TakeUpperBrief(); };
    ActionList()->addAction(QStringLiteral("ActBrief"), QStringLiteral("常用摘要"), TagNoRightNeeded, QKeySequence(Qt::Key_F10))->OnExecute =
        [this](TAction*) { ChooseBrief(); };
    // A voucher keeps one row at least.
    if (TAction* remove = Action(QStringLiteral("actDeleteDetail")))
        remove->OnExecute = [this, framework = remove->OnExecute](TAction* a) {
            // Counts the rows on view, blank ones included, so a voucher with one typed row and
            // four blank ones still lets four rows go.
            if (datasetDetail.Active() && datasetDetail.RecordCount() <= 1) {
                MessageBox(GetMessageParent(), GetPhrase(7553), GetPhrase(2008) + QStringLiteral("(7553)"), MB_OK | MB_ICONINFORMATION);
                return;
            }
            // The earlier handler was copied into the capture before this one replaced it. Reading
            // remove->OnExecute here instead would call this same function again without end.
            if (framework) framework(a);
        };
}

// Reacts to a typed voucher day. m_shownDay is the last non-null day this method has seen, and a
// cleared day is put back to it; if there is none yet, the field stays null. The caller holds
// m_initializing while this runs, so writing the day back does not bring the handler in again.
void TTCC001Form::voucherDayTyped()
{
    TField& day = datasetMaster.FieldByName(QStringLiteral("VoucherDt"));
    if (day.IsNull()) {
        MessageBox(GetMessageParent(), GetPhrase(7560), GetPhrase(2008) + QStringLiteral("(7560)"), MB_OK | MB_ICONINFORMATION);
        if (!m_shownDay.isNull()) day.SetValue(m_shownDay);
        return;
    }
    m_shownDay = day.Value();
    // Told at once; the save refuses it in the end.
    const QString company = datasetMaster.FieldByName(QStringLiteral("ComNo")).AsString().trimmed();
    // The company is needed because closing is asked per company and day. The message leaves the
    // typed day in place, so the user can go on and correct either field.
    if (TTCC001Rule* rule = VoucherRule(); rule && !company.isEmpty() && rule->IsPeriodClosed(company, day.AsDateTime()))
        MessageBox(GetMessageParent(), QStringLiteral("期已结账，请输入下期凭证或取消结账后再输入本期凭证。"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
}

// Fills the current row with what the other rows lack. With 500 debit and 300 credit elsewhere,
// the credit column gets 500 - 300 = 200, and the debit column gets 300 - 500 = -200, a negative
// amount on the debit side. The current row is left out by its RowNo, so an amount already on it
// does not distort the result.
void TTCC001Form::TakeBalance(bool creditColumn)
{
    if (!datasetDetail.Active() || datasetDetail.IsEmpty() || (GetFormState() != FormStates::Append && GetFormState() != FormStates::Edit)) return;
    const int current = datasetDetail.FieldByName(QStringLiteral("RowNo")).AsInteger();
    Currency debit, credit;
    TDataSet others;
    // The walk uses a clone because moving the form's own cursor would leave the row being edited.
    others.Clone(datasetDetail);
    for (others.First(); !others.Eof(); others.Next()) {
        if (others.FieldByName(QStringLiteral("RowNo")).AsInteger() == current) continue;
        const Currency sum = amountOf(others.FieldByName(QStringLiteral("Sum")));
        // Any side other than -1 counts as debit here, whereas RowTotals passes over rows without
        // a side. The two agree as long as a row without a side has no amount.
        if (others.FieldByName(QStringLiteral("JDOrientation")).AsInteger() == -1) credit += sum;
        else debit += sum;
    }
    if (datasetDetail.State() == dsBrowse) datasetDetail.Edit();
    // One field is enough, because the write sets off amountTyped. That handler rounds the value,
    // clears the opposite column and sets JDOrientation and Sum. The row must be in an entering
    // state by now, otherwise the handler ignores the change.
    datasetDetail.FieldByName(creditColumn ? QStringLiteral("CreditSum") : QStringLiteral("DebitSum"))
        .SetValue(Variant(creditColumn ? debit - credit : credit - debit));
    datasetDetail.Post();
}

// Copies the summary of the row numbered one less than this one. It goes by RowNo and not by
// position, so it relies on the numbers running without gaps. On row 1 nothing carries number 0
// and the row stays as it is, as it does when the summary above is empty.
void TTCC001Form::TakeUpperBrief()
{
    if (!datasetDetail.Active() || datasetDetail.IsEmpty() || (GetFormState() != FormStates::Append && GetFormState() != FormStates::Edit)) return;
    const int current = datasetDetail.FieldByName(QStringLiteral("RowNo")).AsInteger();
    TDataSet rows;
    rows.Clone(datasetDetail);
    QString above;
    for (rows.First(); !rows.Eof(); rows.Next())
        if (rows.FieldByName(QStringLiteral("RowNo")).AsInteger() == current - 1) above = rows.FieldByName(QStringLiteral("Brief")).AsString();
    if (above.isEmpty()) return;
    if (datasetDetail.State() == dsBrowse) datasetDetail.Edit();
    // The row stays in edit state so that typing can go on. The write also passes through
    // briefTyped, so a text that equals a BriefCode turns into that code's phrase.
    datasetDetail.FieldByName(QStringLiteral("Brief")).SetValue(Variant(above));
}

// Opens the rate dialog for the currency of the row's subject, then reads the rate again and
// recalculates the amount if the rate differs. The result tells whether the dialog was confirmed,
// not whether the row changed: the row can change after a cancel as well. A row without a currency
// returns false before any dialog opens.
bool TTCC001Form::SetRowRate()
{
    TvqDM* dm = DataModule();
    if (!dm || !datasetDetail.Active() || datasetDetail.IsEmpty() || (GetFormState() != FormStates::Append && GetFormState() != FormStates::Edit))
        return false;
    const QString currency = datasetDetail.FieldByName(QStringLiteral("ExteriorMoneyNo")).AsString().trimmed();
    if (currency.isEmpty()) return false;
    auto name = bills::openRows(dm->DBConn, QStringLiteral("SELECT MoneyKindName FROM TAC062 WHERE MoneyKindNo = :No"), {{QStringLiteral("No"), Variant(currency)}});
    const TField& day = datasetMaster.FieldByName(QStringLiteral("VoucherDt"));
    TVqSetExchangeRateFm dialog(this);
    dialog.setDataModule(dm);
    // A currency missing from TAC062 is shown by its number. The day is the voucher's own, or the
    // server's date while the voucher has none, which is the same choice takeRate makes.
    dialog.SetCurrency(currency, name->IsEmpty() ? currency : name->Fields(0).AsString().trimmed(), GetSysCfgText(QStringLiteral("BWB"), &dm->DBConn).trimmed(),
                       day.IsNull() ? GetServerDateTime(&dm->DBConn).date() : day.AsDateTime().date(), true);
    dialog.BuildRateList();
    // The optional runRateDialog function stands in for the modal call, so this path can run
    // without a user. The dialogs opened for summaries, projects and imports follow the same
    // pattern.
    const int answer = runRateDialog ? runRateDialog(dialog) : dialog.ShowModal();
    // The stored rates may have changed even when the dialog was left otherwise.
    const double before = datasetDetail.FieldByName(QStringLiteral("ExchangeRate")).IsNull() ? 0 : datasetDetail.FieldByName(QStringLiteral("ExchangeRate")).AsFloat();
    if (datasetDetail.State() == dsBrowse) datasetDetail.Edit();
    // With the flag up, the new ExchangeRate does not start foreignTyped from within takeRate. The
    // flag is lowered on the exception path too; left up, it would silence every linked row
    // handler from then on.
    m_inRowChange = true;
    try {
        takeRate();
    } catch (...) {
        m_inRowChange = false;
        throw;
    }
    m_inRowChange = false;
    // Runs after the flag is down and only on a real change, so an amount typed by hand is not
    // recomputed when the rate is still the same.
    if (datasetDetail.FieldByName(QStringLiteral("ExchangeRate")).AsFloat() != before) foreignTyped();
    datasetDetail.Post();
    return answer == mrOk;
}

// Puts a chosen common summary into the current row, starting a row when there is none. False
// means that nothing was written: wrong state, dialog left, or an empty text. The row is left
// unposted for further typing.
bool TTCC001Form::ChooseBrief()
{
    if (!DataModule() || !datasetDetail.Active() || (GetFormState() != FormStates::Append && GetFormState() != FormStates::Edit)) return false;
    TBriefQueryFrm dialog(DataModule()->DBConn, this);
    if ((runBriefDialog ? runBriefDialog(dialog) : dialog.ShowModal()) != mrOk) return false;
    const QString text = dialog.ChosenText();
    if (text.isEmpty()) return false;
    if (datasetDetail.IsEmpty()) datasetDetail.Append();
    else if (datasetDetail.State() == dsBrowse) datasetDetail.Edit();
    datasetDetail.FieldByName(QStringLiteral("Brief")).SetValue(Variant(text));
    return true;
}

bool TTCC001Form::SaveAsCommonVoucher()
{
    if (!DataModule() || !datasetDetail.Active()) return false;
    // A row still being typed is posted first, so that the clone below is taken from finished
    // rows.
    if (datasetDetail.State() != dsBrowse) datasetDetail.Post();
    // The rows as the form shows them, typed or saved, without moving its own cursor.
    TDataSet rows;
    rows.Clone(datasetDetail);
    if (rows.IsEmpty()) return false;
    return TTAC059Form::SaveRowsAsCommonVoucher(*this, rows, runChildWindow);
}

// The body runs before any member or base part is destroyed, so the row connections are let go
// while the dataset and fields they refer to still exist.
TTCC001Form::~TTCC001Form() { m_rowLinks.clear(); }

// Opens the project dialog for the current row. It needs a subject whose CalcProjMark is 1; an
// unknown subject is refused with the same message as one without the mark. Unlike the other row
// tools it does not test for Append or Edit, so it can also be opened while a voucher is being
// viewed.
bool TTCC001Form::SetRowProjects()
{
    TTCC001Rule* rule = VoucherRule();
    if (!rule || !DataModule() || !datasetDetail.Active()) return false;
    const QString subject = datasetDetail.FieldByName(QStringLiteral("SubjectNo")).AsString().trimmed();
    if (subject.isEmpty()) {
        MessageBox(GetMessageParent(), QStringLiteral("请选择一个科目！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    auto marks = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT CalcProjMark, SubjectCode, SubjectName FROM TAF134 WHERE SubjectNo = :No"),
                                 {{QStringLiteral("No"), Variant(subject)}});
    if (marks->Eof() || marks->Fields(0).AsInteger() != 1) {
        MessageBox(GetMessageParent(), QStringLiteral("当前科目不是核算项目科目！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    if (datasetDetail.State() != dsBrowse) datasetDetail.Post();
    if (datasetDetail.IsEmpty()) return false;
    const Currency debit = amountOf(datasetDetail.FieldByName(QStringLiteral("DebitSum")));
    // The filled side supplies the amount: with DebitSum null and CreditSum 120.50 the dialog gets
    // 120.50. A debit of 0 also falls through to the credit side.
    const Currency amount = debit.scaled() != 0 ? debit : amountOf(datasetDetail.FieldByName(QStringLiteral("CreditSum")));
    TTCC001_SetProjForm dialog(this);
    dialog.setDataModule(DataModule());
    dialog.Initialize();
    // The row is named by RowMark, since RowNo changes whenever MoveRow renumbers the rows.
    dialog.SetRow(*rule, datasetDetail.FieldByName(QStringLiteral("RowMark")).AsInteger(), amount.rounded(2),
                  QStringLiteral("科目：") + marks->Fields(1).AsString().trimmed() + u' ' + marks->Fields(2).AsString().trimmed() +
                      QStringLiteral("(%1)").arg(amount.toString()));
    return (runProjectDialog ? runProjectDialog(dialog) : dialog.ShowModal()) == mrOk;
}

// Lets the user load a common voucher into the one being entered. The dialog receives the form's
// own datasets and rule as its target. After a confirmed import the rows are topped up and the two
// amount columns are rebuilt from JDOrientation and Sum. Any other answer returns false before
// that work.
bool TTCC001Form::ImportCommonVoucher()
{
    TvqDM* dm = DataModule();
    if (!dm || !GetRule() || (GetFormState() != FormStates::Append && GetFormState() != FormStates::Edit)) return false;
    auto any = bills::openRows(dm->DBConn, QStringLiteral("SELECT COUNT(*) AS N FROM TAC059"));
    if (any->FieldByName(QStringLiteral("N")).AsInteger() == 0) {
        MessageBox(GetMessageParent(), GetPhrase(7731), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    TTCC001ImportForm dialog(this);
    dialog.setDataModule(dm);
    dialog.SetConnection(&dm->DBConn);
    dialog.SetTarget(datasetMaster, datasetDetail, *GetRule());
    dialog.Initialize();
    dialog.PrepareImport();
    if ((runImportDialog ? runImportDialog(dialog) : dialog.ShowModal()) != mrOk) return false;
    // Six rows at least; each amount on its side.
    if (datasetDetail.State() != dsBrowse) datasetDetail.Post();
    // Two imported rows get four blank ones added, while six or more are left alone. The count
    // differs from ShownRows, which governs vouchers typed by hand.
    while (datasetDetail.RecordCount() < 6) {
        datasetDetail.Append();
        // A new row takes over the summary of the row entered last, so it is blanked here;
        // otherwise emptyRow would not recognise the row and it would be saved.
        datasetDetail.FieldByName(QStringLiteral("Brief")).SetValue(Variant(QString()));
        datasetDetail.Post();
    }
    // Both amount columns are written below. With the handlers active, each write would run
    // amountTyped and rework the side, the sum and the foreign amount that came with the import.
    m_inRowChange = true;
    for (datasetDetail.First(); !datasetDetail.Eof(); datasetDetail.Next()) {
        const int side = datasetDetail.FieldByName(QStringLiteral("JDOrientation")).AsInteger();
        // Rows without a side, such as the blank ones just added, have no column for their amount
        // to go to.
        if (side != 1 && side != -1) continue;
        datasetDetail.Edit();
        datasetDetail.FieldByName(side == 1 ? QStringLiteral("DebitSum") : QStringLiteral("CreditSum"))
            .SetValue(datasetDetail.FieldByName(QStringLiteral("Sum")).Value());
        // The opposite column is cleared so that a row shows one side: JDOrientation -1 with Sum
        // 80 ends as CreditSum 80 and DebitSum null.
        datasetDetail.FieldByName(side == 1 ? QStringLiteral("CreditSum") : QStringLiteral("DebitSum")).SetValue(Variant::null());
        datasetDetail.Post();
    }
    m_inRowChange = false;
    datasetDetail.First();
    return true;
}

// Lays out the head of a print template by fixed positions. The title takes its text from the
// voucher type in the master, while the field cells take theirs from the list record, so both
// datasets should stand on the same voucher when this runs.
void TTCC001Form::FillPrintTemplateHead(print::TBillPrintTemplate& printTemplate)
{
    const auto cell = [&printTemplate](int left, int top, int width) {
        // The element is handed to the template as soon as its bounds are set. Callers use the
        // returned pointer just to fill in the rest.
        auto* c = new print::TCellElement(false);
        c->SetLeft(left);
        c->SetTop(top);
        c->SetWidth(width);
        c->SetHeight(500);
        printTemplate.AddElement(c);
        return c;
    };
    const auto label = [&](const char* text, int left, int top) { cell(left, top, 2000)->TextContent = QString::fromUtf8(text); };
    // A field of the voucher as the list shows it (with the names of its company and type).
    const auto field = [&](const char* name, int left, int top, int width) {
        print::TCellElement* c = cell(left, top, width);
        c->ElementKind = QStringLiteral("MASTERFIELD");
        c->TextRef = QString::fromLatin1(name);
        // The element is bound to its field name before this test. A closed or empty list, or an
        // unknown name, still leaves a cell that carries its reference, only without a sample
        // text.
        const TField* shown = datasetResult.Active() && !datasetResult.IsEmpty() ? datasetResult.FindField(c->TextRef) : nullptr;
        if (!shown) return;
        // The value holds the plain ISO date, while the text follows the field's own display
        // format, so a template can show the one and keep the other.
        if (shown->DataType() == ftDateTime) c->Value = shown->AsDateTime().date().toString(Qt::ISODate);
        c->TextContent = shown->DisplayText();
    };
    print::TCellElement* title = cell(8000, 1000, 3000);
    const QLabel* caption = findChild<QLabel*>(QStringLiteral("LabTitle"));
    // The title copies family, bold and italic from the caption on the form, or from the form
    // itself if no such label exists. The size is fixed below and does not follow the screen.
    const QFont font = caption ? caption->font() : this->font();
    title->FontName = font.family();
    title->FontStyle = (font.bold() ? print::fsBold : 0) | (font.italic() ? print::fsItalic : 0);
    title->FontSize = 14;
    title->Alignment = 2;
    const QString type = datasetMaster.Active() && !datasetMaster.IsEmpty()
                             ? datasetMaster.FieldByName(QStringLiteral("VoucherTypeNo")).AsString().trimmed()
                             : QString();
    // The title stays without text when the voucher has no type or the type is not found in
    // TAF133.
    if (DataModule() && !type.isEmpty()) {
        auto name = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT VoucherTypeName FROM TAF133 WHERE VoucherTypeNo = :No"),
                                    {{QStringLiteral("No"), Variant(type)}});
        if (!name->Eof()) title->TextContent = name->Fields(0).AsString().trimmed();
    }
    label("凭证日期:", 1500, 2000);
    field("VoucherDt", 3500, 2000, 3000);
    label("编制单位:", 1500, 3000);
    field("ComNm", 3500, 3000, 3000);
    field("VoucherTypeName", 10000, 2000, 800);
    field("VoucherSn", 11000, 2000, 1000);
    label("附单据数:", 10000, 3000);
    field("BlNum", 11000, 3000, 3000);
}

// Adds the rows table to the template by way of a helper grid that is never filled. The grid is
// built on the first call and kept in m_printGrid with its dataset, so later calls reuse it.
void TTCC001Form::FillPrintTemplateDetail(print::TBillPrintTemplate& printTemplate)
{
    if (!DataModule()) return;
    // The columns and their widths in characters; their captions are the view's.
    static const std::pair<const char*, int> columns[] = {{"RowNo", 4},    {"Brief", 22},         {"SubjectName", 18},
                                                          {"JieFsum", 13}, {"DaiFsum", 13},       {"SquareManName", 14},
                                                          {"OperationDeptName", 10}};
    if (!m_printRows) {
        QStringList fields;
        for (const auto& c : columns) fields << QString::fromLatin1(c.first);
        // The condition 1 = 0 yields the columns of the view without any record, which is all that
        // is needed to describe the table.
        m_printRows = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT %1 FROM VCC002 WHERE 1 = 0").arg(fields.join(u',')), {});
        // Widths are set on the fields before the grid is attached, so the grid is given a dataset
        // that already carries them.
        for (const auto& [field, width] : columns) m_printRows->FieldByName(QString::fromLatin1(field)).SetDisplayWidth(width);
        for (const char* amount : {"JieFsum", "DaiFsum"}) m_printRows->FieldByName(QString::fromLatin1(amount)).SetDisplayFormat(QStringLiteral("#,##0.00"));
        m_printGrid = std::make_unique<TDBGrid>();
        m_printGrid->SetDataSet(m_printRows.get());
    }
    print::TDataTableElement* table = AddGridToPrintTemplate(*this, printTemplate, m_printGrid.get(), GetPrintDetailOrigin(), QStringLiteral("凭证分录"), {});
    // The table is tied to the view and to VoucherID as its foreign key, because the helper
    // dataset belongs to no voucher and cannot supply that link.
    table->SetTableName(QStringLiteral("VCC002"));
    table->FKName = QStringLiteral("VoucherID");
}

// Gives null when the form has no rule or one of another type, so callers test the result before
// using it.
TTCC001Rule* TTCC001Form::VoucherRule() const { return dynamic_cast<TTCC001Rule*>(GetRule()); }

// Tells whether the current list record has a checker. A closed or empty list, or one without the
// column, counts as not checked, so editing and deleting then depend on the base form and the
// save.
bool TTCC001Form::checked() const
{
    if (!datasetResult.Active() || datasetResult.IsEmpty()) return false;
    const TField* f = datasetResult.FindField(QStringLiteral("CheckManNo"));
    return f && !f->IsNull() && !f->AsString().trimmed().isEmpty();
}

// Decides whether the voucher may be edited and prepares the state for it. The base form is asked
// first, so a refusal there leaves the rule and m_mayMove untouched. Project shares the rule still
// holds from earlier work are dropped before the new edit begins.
bool TTCC001Form::FormEditBefore()
{
    if (!TvqQueryInputForm::FormEditBefore()) return false;
    TTCC001Rule* rule = VoucherRule();
    if (rule) rule->ForgetProjectShares();
    if (rule && datasetMaster.Active() && !datasetMaster.IsEmpty()) {
        const TDataSet& m = datasetMaster;
        // m_mayMove opens company, type and day for change, and RefreshActionStates applies it. A
        // voucher without a day may move; otherwise the rule must find its number to be the last
        // for that company, type and day. If number 12 is followed by 13, the three stay locked on
        // 12.
        m_mayMove = m.FieldByName(QStringLiteral("VoucherDt")).IsNull() ||
                    rule->IsLastVoucherSn(m.FieldByName(QStringLiteral("ComNo")).AsString(), m.FieldByName(QStringLiteral("VoucherTypeNo")).AsString(),
                                          m.FieldByName(QStringLiteral("VoucherSn")).AsInteger(), m.FieldByName(QStringLiteral("VoucherDt")).AsDateTime());
    }
    if (!checked()) return true;
    MessageBox(GetMessageParent(), GetPhrase(7190), GetPhrase(2008) + QStringLiteral("(7190)"), MB_OK | MB_ICONINFORMATION);
    return false;
}

// Makes the grid read-only except for Brief and CalcProjNo while a voucher of the kind named below
// is entered, and undoes it afterwards. It runs on each refresh and may be repeated: a column
// locked earlier is already read-only and is not recorded again.
void TTCC001Form::lockRowsToSummaries()
{
    TDBGrid* grid = DetailGrid();
    if (!grid) return;
    const auto state = GetFormState();
    const TField* outAccount = datasetMaster.Active() ? datasetMaster.FindField(QStringLiteral("ShiftToType")) : nullptr;
    // An exchange gain-and-loss voucher keeps the rows its processing made: only their summaries change.
    const bool locked = (state == FormStates::Append || state == FormStates::Edit) &&
                        (m_uiMode == u"UIEPNew" || (outAccount && outAccount->AsString().trimmed() == u"6"));
    TDBGridColumns& columns = grid->Columns();
    for (int i = 0; i < columns.Count(); ++i) {
        TColumn& c = columns[i];
        const QString field = c.FieldName();
        if (field.compare(u"Brief", Qt::CaseInsensitive) == 0 || field.compare(u"CalcProjNo", Qt::CaseInsensitive) == 0) continue;
        if (locked && !c.ReadOnly()) {
            // Only columns that were open are noted in m_lockedColumns. A column that is read-only
            // by its description is therefore not opened by mistake when the lock ends.
            c.SetReadOnly(true);
            m_lockedColumns << field;
        } else if (!locked && m_lockedColumns.contains(field)) {
            c.SetReadOnly(false);
        }
    }
    if (!locked) m_lockedColumns.clear();
    // The two actions are only ever disabled here. Enabling them again is left to the base
    // refresh, which is why this method has to run after it.
    if (locked)
        for (const char* name : {"actAppendDetail", "actDeleteDetail"})
            if (TAction* a = Action(QString::fromLatin1(name))) a->setEnabled(false);
}

void TTCC001Form::limitVoucherTypes()
{
    // The posting type belongs to the vouchers other windows prepare (the type
    // list of a voucher typed by hand leaves it out): a voucher of that type,
    // or one prepared as an exchange voucher, keeps the type it has.
    QWidget* types = MasterControl(QStringLiteral("VoucherTypeNo"));
    // This method can take the control away but never gives it back, so it has to come after
    // whatever enabled it.
    if (!types || !datasetMaster.Active()) return;
    // (A new voucher being typed is a record of the master, though not yet stored.)
    if (m_uiMode == u"UIEPNew" || datasetMaster.FieldByName(QStringLiteral("VoucherTypeNo")).AsString().trimmed() == TTCC001Rule::PostingVoucherType)
        types->setEnabled(false);
}

// The order matters: the base form sets the general states, the row lock then narrows them, the
// loop sets the three head fields, and limitVoucherTypes comes last because the loop may just have
// enabled the type. In Edit with m_mayMove false all three are off; in Append they are on, save
// for a type held back by that last call.
void TTCC001Form::RefreshActionStates()
{
    TvqQueryInputForm::RefreshActionStates();
    lockRowsToSummaries();
    const auto state = GetFormState();
    if (state == FormStates::Edit || state == FormStates::Append)
        for (const char* field : {"ComNo", "VoucherTypeNo", "VoucherDt"})
            if (QWidget* edit = MasterControl(QString::fromLatin1(field))) edit->setEnabled(state == FormStates::Append || m_mayMove);
    limitVoucherTypes();
}

// A checked voucher is refused here just as in FormEditBefore, with its own message. The base
// form's answer comes first.
bool TTCC001Form::FormDeleteBefore()
{
    if (!TvqQueryInputForm::FormDeleteBefore()) return false;
    if (!checked()) return true;
    MessageBox(GetMessageParent(), GetPhrase(7194), GetPhrase(2008) + QStringLiteral("(7194)"), MB_OK | MB_ICONINFORMATION);
    return false;
}

// Saves and, for a new voucher, remembers company, type and day for the next one. The state is
// read before saving because the save may end it. A save that throws leaves m_lastVoucher as it
// was.
void TTCC001Form::SaveCurrentBill()
{
    const bool appending = GetFormState() == FormStates::Append;
    saveVoucher();
    // The next new voucher starts where this one was entered.
    if (!appending) return;
    // The order of the three values must match the field names in InitNewRecord, which reads them
    // back by position.
    m_lastVoucher = {datasetMaster.FieldByName(QStringLiteral("ComNo")).Value(), datasetMaster.FieldByName(QStringLiteral("VoucherTypeNo")).Value(),
                     datasetMaster.FieldByName(QStringLiteral("VoucherDt")).Value()};
}

void TTCC001Form::SetFormState(uint8_t state)
{
    TvqQueryInputForm::SetFormState(state);
    // The chart is read again for each voucher entered or changed.
    if (state == FormStates::Append || state == FormStates::Edit) m_chart.clear();
    // The blank rows are added after the base form has entered the new state. Editing counts as
    // well as appending, so a stored voucher of two rows also shows five.
    if (state == FormStates::Append || state == FormStates::Edit) padRows();
    // The state turned the head's edits on again.
    limitVoucherTypes();
}

namespace {

// padRows fills up to this number for typing, and the blank rows that remain are dropped again
// before the save.
constexpr int ShownRows = 5;

// Decides which rows padRows left unused. Summary, subject and amounts count, and nothing else: a
// row holding just a party, a department or a rate is treated as empty and is dropped on saving. A
// missing field counts as blank. Amounts are judged to two decimals, so 0.004 is zero and 0.01 is
// not.
bool emptyRow(const TDataSet& row)
{
    const auto blank = [&](const char* field) {
        const TField* f = row.FindField(QString::fromLatin1(field));
        return !f || f->IsNull() || f->AsString().trimmed().isEmpty();
    };
    const auto zero = [&](const char* field) {
        const TField* f = row.FindField(QString::fromLatin1(field));
        return !f || f->IsNull() || f->AsCurrency().rounded(2).scaled() == 0;
    };
    return blank("Brief") && blank("SubjectNo") && zero("DebitSum") && zero("CreditSum") && zero("Sum");
}

} // namespace

void TTCC001Form::padRows()
{
    // Only a voucher typed by hand: the rows of one another window prepares are all it has.
    if (m_uiMode != u"UINew" && m_uiMode != u"UIEdit") return;
    // Five rows or more are left alone; a voucher with two rows gets three more.
    if (!datasetDetail.Active() || datasetDetail.RecordCount() >= ShownRows) return;
    // A voucher with a ShiftToType gets no blank rows even when it is opened in one of the two
    // modes above.
    if (datasetMaster.Active() && !datasetMaster.FieldByName(QStringLiteral("ShiftToType")).AsString().trimmed().isEmpty()) return;
    // The flag keeps the blanked summaries below from starting briefTyped. Its old value comes
    // back on every way out, an exception included.
    const QScopedValueRollback<bool> quiet(m_inRowChange, true);
    if (entering(datasetDetail)) datasetDetail.Post();
    while (datasetDetail.RecordCount() < ShownRows) {
        datasetDetail.Append();
        // An empty row carries no summary over from the row above it.
        datasetDetail.FieldByName(QStringLiteral("Brief")).SetValue(Variant::null());
        datasetDetail.Post();
    }
    datasetDetail.First();
}

// Removes the rows that emptyRow recognises and leaves the cursor on the first one that remains. A
// row still being typed is posted first, so that it is judged by its final values.
void TTCC001Form::dropEmptyRows()
{
    if (!datasetDetail.Active()) return;
    if (entering(datasetDetail)) datasetDetail.Post();
    for (datasetDetail.First(); !datasetDetail.Eof();)
        if (emptyRow(datasetDetail)) datasetDetail.Delete();
        else datasetDetail.Next();
    datasetDetail.First();
}

void TTCC001Form::PrepareDetailForSave()
{
    // Nothing typed in any row: no voucher to save.
    if (datasetDetail.Active() && !datasetDetail.IsEmpty()) {
        // The test runs on a clone and before anything is removed. When it fails, the cursor and
        // all the blank rows are still in place for the user to go on typing.
        TDataSet view;
        view.Clone(datasetDetail);
        bool typed = false;
        for (view.First(); !view.Eof() && !typed; view.Next()) typed = !emptyRow(view);
        if (!typed) throw EDatabaseError(GetPhrase(7740));
    }
    // The blank rows go last, so a refusal by the base form also leaves them on view.
    TvqQueryInputForm::PrepareDetailForSave();
    dropEmptyRows();
}

void TTCC001Form::saveVoucher()
{
    // The mode is handed over before each save because it can change between vouchers while the
    // rule object stays.
    if (TTCC001Rule* rule = VoucherRule()) rule->OpenMode = m_uiMode;
    // The order of the tests decides the outcome. A bill taken by another voucher is reported as
    // such and not tried again, a number clash gets a second attempt, and any other error passes
    // on unchanged. An error in the second attempt leaves this method as it is, so there is no
    // third try.
    try {
        TvqQueryInputForm::SaveCurrentBill();
    } catch (const std::exception& e) {
        // Another client's voucher took one of the bills between the check and the links.
        if (VoucherRule() && VoucherRule()->HasPostedBills() && TTCC001Rule::BillTaken(e)) throw EDatabaseError(GetPhrase(7736));
        // Another save took the number meanwhile: it is drawn again once.
        if (!TTCC001Rule::NumberTaken(e)) throw;
        TvqQueryInputForm::SaveCurrentBill();
    }
}

// Enters and saves a voucher read from a sheet through the same steps a user would take. A new
// voucher is begun, its head and rows are filled with the handlers muted, and Post runs the normal
// save. Any failure cancels the entry and reaches the caller as an exception. If the form cannot
// enter Append, it throws before anything has been filled.
void TTCC001Form::SaveImportedVoucher(ImportedVoucher& voucher)
{
    SetUIMode(QStringLiteral("UINew"));
    if (GetFormState() != FormStates::Append) Append();
    if (GetFormState() != FormStates::Append) throw Exception(QStringLiteral("不能新增凭证。"));
    // Names are compared without regard to case and the first match wins. An absent field gives
    // null, which the loops below treat the same as an empty cell.
    const auto value = [](const ImportedVoucher::Values& values, const char* field) {
        for (const auto& [f, v] : values)
            if (f.compare(QLatin1String(field), Qt::CaseInsensitive) == 0) return v;
        return Variant::null();
    };
    TTCC001Rule* rule = VoucherRule();
    try {
        if (datasetMaster.State() == dsBrowse) datasetMaster.Edit();
        {
            // A workbook's day is judged by the save, whose refusal the import lists.
            const QScopedValueRollback<bool> quiet(m_initializing, true);
            // Only values the sheet supplies are written. A sheet without a type or a day keeps
            // what InitNewRecord proposed.
            for (const char* field : {"ComNo", "VoucherTypeNo", "VoucherDt", "BlNum"})
                if (const Variant v = value(voucher.master, field); !v.isNull()) datasetMaster.FieldByName(QString::fromLatin1(field)).SetValue(v);
        }
        if (datasetDetail.State() == dsEdit || datasetDetail.State() == dsInsert) datasetDetail.Cancel();
        // Beginning a voucher in this mode adds blank rows. They are removed, together with any
        // others, so that the sheet's lines are the only ones.
        for (datasetDetail.First(); !datasetDetail.Eof();) datasetDetail.Delete();
        // The lines are taken as the sheet has them: the grid proposes nothing here.
        m_inRowChange = true;
        for (const ImportedVoucher::Values& line : voucher.lines) {
            datasetDetail.Append();
            for (const char* field : {"Brief", "SubjectNo", "SquareManTypeNo", "SquareManNo", "OperationDeptNo", "OperationEmpNo", "ExteriorMoneyNo",
                                      "ExchangeRate", "ExteriorMoneySum", "JDOrientation"})
                if (const Variant v = value(line, field); !v.isNull()) datasetDetail.FieldByName(QString::fromLatin1(field)).SetValue(v);
            TField& sum = datasetDetail.FieldByName(QStringLiteral("Sum"));
            sum.SetValue(value(line, "Sum"));
            // The sum is cut to two decimals before it is copied to its side, so both hold the
            // same figure: 10.005 does not stay in one and appear rounded in the other.
            if (!sum.IsNull()) sum.SetValue(Variant(sum.AsCurrency().rounded(2)));
            const int side = datasetDetail.FieldByName(QStringLiteral("JDOrientation")).AsInteger();
            // With the handlers muted, amountTyped does not fill the debit or credit column, so it
            // is done here. A line with any other side keeps its sum and shows no amount.
            if (side == 1 || side == -1) datasetDetail.FieldByName(side == 1 ? QStringLiteral("DebitSum") : QStringLiteral("CreditSum")).SetValue(sum.Value());
            datasetDetail.Post();
        }
        m_inRowChange = false;
        // The callback refers to the caller's voucher, while the rule lives on after this call. It
        // is therefore cleared on the normal path and in the catch block alike.
        if (rule) rule->OnBeforeCommit = [&voucher](const QString& id) {
            if (voucher.keepCode) voucher.keepCode(id);
        };
        // The save the user's 确定 runs; its refusal is told to the import, not shown.
        QString refused;
        // Points at a local string, into which ShowOperateError writes instead of showing a
        // message. It has to be null again before this method ends, or a later error would write
        // to a string that is gone.
        m_importRefusal = &refused;
        Post();
        m_importRefusal = nullptr;
        if (rule) rule->OnBeforeCommit = {};
        // Post reports a failed save through ShowOperateError and not by throwing, so the state is
        // the evidence: still being in Append means that nothing was saved. A failure without a
        // text gets a general message.
        if (GetFormState() == FormStates::Append) {
            Cancel(false);
            throw Exception(refused.isEmpty() ? QStringLiteral("凭证未能保存。") : refused);
        }
    } catch (...) {
        m_inRowChange = false;
        m_importRefusal = nullptr;
        if (rule) rule->OnBeforeCommit = {};
        Cancel(false);
        throw;
    }
}

// During an import the message goes into the string set by SaveImportedVoucher, so a run over many
// vouchers is not held up by a dialog for each. Program exceptions give their own message, others
// their what() text read as UTF-8.
void TTCC001Form::ShowOperateError(const std::exception& e)
{
    if (!m_importRefusal) return TvqQueryInputForm::ShowOperateError(e);
    const auto* own = dynamic_cast<const Exception*>(&e);
    *m_importRefusal = own ? own->message() : QString::fromUtf8(e.what());
}

// Fills in the proposals for a new voucher: number 0, today's date, no attached documents, the
// logged-in handler as its maker and the first type. Values remembered from the last new voucher
// are applied after these and so win over them. m_initializing is up throughout, so the proposed
// day does not bring up the closed-period message.
void TTCC001Form::InitNewRecord()
{
    const QScopedValueRollback<bool> quiet(m_initializing, true);
    TvqQueryInputForm::InitNewRecord();
    // A new voucher has no number to protect, so company, type and day are open.
    m_mayMove = true;
    if (TTCC001Rule* rule = VoucherRule()) rule->ForgetProjectShares();
    TvqDM* dm = DataModule();
    // The day comes from the database server, so a wrong clock on the workstation does not date
    // the voucher. The time of day is cut off in the next step.
    const DateTime today = GetServerDateTime(dm ? &dm->DBConn : nullptr);
    const Variant day(DateTime::fromQDate(today.date()));
    if (datasetMaster.State() == dsBrowse) datasetMaster.Edit();
    datasetMaster.FieldByName(QStringLiteral("VoucherID")).SetValue(Variant(0));
    datasetMaster.FieldByName(QStringLiteral("VoucherDt")).SetValue(day);
    datasetMaster.FieldByName(QStringLiteral("RecDt")).SetValue(day);
    datasetMaster.FieldByName(QStringLiteral("BlNum")).SetValue(Variant(0));
    if (dm && !dm->LoginInfo.HandlerNo.trimmed().isEmpty())
        datasetMaster.FieldByName(QStringLiteral("RecManNo")).SetValue(dm->LoginInfo.HandlerNo.trimmed());
    if (dm) {
        // The first type of vouchers typed by hand.
        auto type = bills::openRows(dm->DBConn, QStringLiteral("SELECT VoucherTypeNo FROM TAF133 WHERE COALESCE(OutAccountMark,0) = 0 "
                                                               "AND VoucherTypeNo <> :Posting ORDER BY ListSn, VoucherTypeNo"),
                                    {{QStringLiteral("Posting"), Variant(TTCC001Rule::PostingVoucherType)}});
        if (!type->IsEmpty()) datasetMaster.FieldByName(QStringLiteral("VoucherTypeNo")).SetValue(type->Fields(0).Value());
    }
    // The list is empty until the first new voucher has been saved. After one dated the 31st, the
    // next proposes the 31st again and not today. An empty remembered value leaves the proposal
    // above in place.
    if (m_lastVoucher.size() == 3)
        for (int i = 0; i < 3; ++i)
            if (!m_lastVoucher[size_t(i)].isEmpty())
                datasetMaster.FieldByName(QString::fromLatin1(std::array{"ComNo", "VoucherTypeNo", "VoucherDt"}[size_t(i)])).SetValue(m_lastVoucher[size_t(i)]);
}

// Links the form to the fields of a dataset that has just been opened. The master gets the day
// handler. The detail gets row numbering, amount and subject handlers, display names, cell editors
// and the drag filter. Opening can happen more than once, so each group of links is dropped before
// it is made again.
void TTCC001Form::DataSetOpened(TDataSet& dataSet)
{
    TvqQueryInputForm::DataSetOpened(dataSet);
    if (&dataSet == &datasetMaster) {
        m_dayLink.reset();
        if (TField* day = datasetMaster.FindField(QStringLiteral("VoucherDt")))
            m_dayLink = std::make_unique<Event<TField&>::Connection>(day->OnChange.connect([this](TField&) {
                // Changes made by code with either flag up are ignored, as are changes outside
                // editing, so loading a voucher does not judge its day.
                if (m_inRowChange || m_initializing || !entering(datasetMaster)) return;
                const QScopedValueRollback<bool> once(m_initializing, true);
                voucherDayTyped();
            }));
        return;
    }
    if (&dataSet != &datasetDetail) return;
    // What the rule names when a row lacks them.
    for (const auto& [field, label] : {std::pair{"Sum", "金额"}, {"SubjectNo", "会计科目"}, {"JDOrientation", "借贷方向"}, {"Brief", "摘要"}})
        if (TField* f = datasetDetail.FindField(QString::fromLatin1(field))) f->SetDisplayLabel(QString::fromUtf8(label));
    // The old links go before new ones are made; otherwise one change could be answered twice
    // after a reopening.
    m_rowLinks.clear();
    m_rowHelpers.clear();
    m_rowHelpers.push_back(std::make_unique<TDatasetRowNum>(&datasetDetail, QStringLiteral("RowNo")));
    // A new row starts with the summary of the row entered last.
    m_rowHelpers.push_back(std::make_unique<TDatasetRowMark>(&datasetDetail, QStringLiteral("RowMark"), QStringLiteral("Brief")));
    // Wraps a handler so that it runs for a change made while editing and not for the changes it
    // makes itself. When amountTyped(1) clears CreditSum, for instance, amountTyped(-1) is kept
    // from running on it. The flag is lowered on the exception path as well, or the row would stop
    // responding.
    const auto link = [this](const char* field, auto handler) {
        if (TField* f = datasetDetail.FindField(QString::fromLatin1(field)))
            m_rowLinks.push_back(f->OnChange.connect([this, handler](TField&) {
                if (m_inRowChange || !entering(datasetDetail)) return;
                m_inRowChange = true;
                try {
                    handler();
                } catch (...) {
                    m_inRowChange = false;
                    throw;
                }
                m_inRowChange = false;
            }));
    };
    // The rows show names, not the inner numbers they keep.
    m_rowTexts.clear();
    // Replaces the text for display alone. When a cell asks for its text to edit, the stored
    // number comes through, and null or blank values are left as they are.
    const auto shows = [this](const char* field, std::function<QString(const QString&)> name) {
        if (TField* f = datasetDetail.FindField(QString::fromLatin1(field)))
            m_rowTexts.push_back(f->OnGetText.connect([name = std::move(name)](TField& shown, QString& text, bool display) {
                if (display && !shown.IsNull() && !shown.AsString().trimmed().isEmpty()) text = name(shown.AsString().trimmed());
            }));
    };
    shows("SubjectNo", [this](const QString& subject) { return SubjectDisplay(subject); });
    shows("SquareManTypeNo", [this](const QString& kind) { return codeName("TAS021", {Variant(kind)}, "ID"); });
    shows("OperationDeptNo", [this](const QString& dept) { return codeName("TAF066_1", {Variant(dept)}, "ID"); });
    shows("OperationEmpNo", [this](const QString& emp) { return codeName("TAF074", {Variant(emp)}, "ID"); });
    // A party number means something only within its kind, so both are looked up together, with
    // the kind read from the current row.
    shows("SquareManNo", [this](const QString& party) {
        return codeName("VAF120", {Variant(rowText(datasetDetail, "SquareManTypeNo")), Variant(party)}, "SquareManTypeNo;ID");
    });
    link("SubjectNo", [this] { subjectChosen(); });
    link("Brief", [this] { briefTyped(); });
    link("DebitSum", [this] { amountTyped(1); });
    link("CreditSum", [this] { amountTyped(-1); });
    link("ExteriorMoneySum", [this] { foreignTyped(); });
    link("ExchangeRate", [this] { foreignTyped(); });
    // A party belongs to its kind: another kind clears it.
    link("SquareManTypeNo", [this] { datasetDetail.FieldByName(QStringLiteral("SquareManNo")).SetValue(Variant::null()); });
    if (TDBGrid* grid = DetailGrid()) {
        if (TColumn* party = grid->Columns().FindColumnByField(QStringLiteral("SquareManNo")))
            party->SetEditor(std::make_shared<TPartyCellEditor>(datasetDetail, datasetMaster));
        if (TColumn* subject = grid->Columns().FindColumnByField(QStringLiteral("SubjectNo"))) {
            // The totals of the amount columns stand right of it.
            subject->SetFooter({fvtStaticText, QStringLiteral("合计 "), QString(), Qt::AlignRight});
        }
        if (TColumn* subject = grid->Columns().FindColumnByField(QStringLiteral("SubjectNo")))
            subject->SetEditor(std::make_shared<TSubjectCellEditor>([this] { return SubjectChoices(); },
                                                                    [this](const QString& chosen) { return subjectRefused(chosen); }));
        // The filter sits on the viewport because a Qt item view receives its mouse events there
        // and not on the grid itself.
        grid->viewport()->installEventFilter(this);
        if (TDataSetGridModel* model = grid->gridModel())
            model->CellEditable = [this, model](int r, int c) {
                // Closes single cells rather than whole columns, since rows from bills and rows
                // typed by hand can stand in one voucher. The row shown is turned into a dataset
                // row before asking, and a cell without a column counts as editable.
                const TColumn* column = model->column(c);
                return !column || !billRowKeeps(model->dataSetRow(r), column->FieldName());
            };
    }
}

// Finds the name for a code in one of the shared code tables. The last key is the code itself and
// is returned whenever no name is found, so a cell shows its number rather than nothing. For a
// party the keys are kind and number, and the number is what remains.
QString TTCC001Form::codeName(const char* code, const std::vector<Variant>& keys, const char* keyFields)
{
    TDataSet* table = DataModule() ? DataModule()->GetCodeDataSet(QString::fromLatin1(code)) : nullptr;
    const QString key = keys.empty() ? QString() : keys.back().toStringOr(QString());
    if (!table || !table->Active() || keys.empty()) return key;
    QString name;
    if (table->FindField(QStringLiteral("ID")) && table->FindField(QStringLiteral("Name"))) {
        // The first two columns can hold one key only, so this way is not tried for a code that
        // needs two.
        name = table->Lookup(QString::fromLatin1(keyFields), keys, QStringLiteral("Name")).toStringOr(QString()).trimmed();
    } else if (table->FieldCount() >= 2 && keys.size() == 1) {
        // A table read as it stands: its first column the key, its second the name.
        name = table->Lookup(table->Fields(0).FieldName(), keys.front(), table->Fields(1).FieldName()).toStringOr(QString()).trimmed();
    }
    return name.isEmpty() ? key : name;
}

// Builds the text of a subject and adds the names of the department and employee, or of the party,
// that the subject is kept by. These come from the record datasetDetail stands on, not from an
// argument, so the text fits that row alone. A subject missing from the chart, or one without a
// code, is shown by its number.
QString TTCC001Form::SubjectDisplay(const QString& subject)
{
    TDataSet* chart = DataModule() ? DataModule()->GetCodeDataSet(QStringLiteral("TAF134")) : nullptr;
    if (!chart || !chart->Active()) return subject;
    // Read without moving the shared chart's cursor, which other boxes show.
    const std::vector<Variant> found =
        chart->LookupValues(QStringLiteral("ID"), {Variant(subject)}, QStringLiteral("Code;NamePath;Name;CACalcMark;DeptCalcMark"));
    // Fewer than five values means that the subject was not found; without this test the indexes
    // below would run past the end.
    if (found.size() < 5 || found[0].isEmpty()) return subject;
    QString text = SubjectPathText(found[0].toStringOr(QString()), found[1].toStringOr(QString()), found[2].toStringOr(QString()));
    const bool party = !found[3].isEmpty() && found[3].toInt() != 0;
    const bool dept = !found[4].isEmpty() && found[4].toInt() != 0;
    // A subject kept by department names the row's department and employee,
    // one kept by party the row's party (one kept by both names neither).
    if (dept && !party)
        text += u'-' + codeName("TAF066_1", {Variant(rowText(datasetDetail, "OperationDeptNo"))}, "ID") + u'-' +
                codeName("TAF074", {Variant(rowText(datasetDetail, "OperationEmpNo"))}, "ID");
    else if (party && !dept)
        if (const QString no = rowText(datasetDetail, "SquareManNo"); !no.isEmpty())
            text += u'-' + codeName("VAF120", {Variant(rowText(datasetDetail, "SquareManTypeNo")), Variant(no)}, "SquareManTypeNo;ID");
    return text;
}

// Tells whether a cell must keep what a bill gave it. This holds in two modes, for four fields, on
// rows whose ShiftToMark is true. The row counts from 0, so a caller with a RecNo subtracts one. A
// null mark, a closed dataset or a missing column leaves the cell open.
bool TTCC001Form::billRowKeeps(int row, const QString& field)
{
    if (m_uiMode != u"UINEdit" && m_uiMode != u"UIEEdit") return false;
    static const char* const kept[] = {"SquareManTypeNo", "SquareManNo", "OperationDeptNo", "OperationEmpNo"};
    if (std::none_of(std::begin(kept), std::end(kept), [&](const char* f) { return field.compare(QLatin1String(f), Qt::CaseInsensitive) == 0; }))
        return false;
    TField* mark = datasetDetail.Active() ? datasetDetail.FindField(QStringLiteral("ShiftToMark")) : nullptr;
    if (!mark) return false;
    // (-1: the row being inserted, which is the current one.)
    const Variant value = row < 0 ? mark->Value() : datasetDetail.ValueAt(row, mark->Index());
    return !value.isEmpty() && value.toBool();
}

// Lets the user drag a row to another place. m_dragRow holds the row under the press, counted from
// 1, with 0 for none. A press on the second row and a release on the fifth call MoveRow(2, 5). The
// press itself is passed on, so the cell is still selected as usual.
bool TTCC001Form::eventFilter(QObject* watched, QEvent* event)
{
    TDBGrid* grid = DetailGrid();
    const bool typing = GetFormState() == FormStates::Append || GetFormState() == FormStates::Edit;
    if (grid && watched == grid->viewport() && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease)) {
        const QModelIndex at = grid->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        if (event->type() == QEvent::MouseButtonPress) {
            // A press outside the rows, or while nothing is being entered, stores 0, so the
            // release that follows does nothing. The release also resets the value through
            // std::exchange, so one press moves at most one row.
            m_dragRow = typing && at.isValid() ? at.row() + 1 : 0;
        } else if (const int from = std::exchange(m_dragRow, 0); from > 0 && typing && at.isValid() && at.row() + 1 != from) {
            // The rows keep their numbers 1, 2, 3 ... in the order shown.
            MoveRow(from, at.row() + 1);
            return true;
        }
    }
    return TvqQueryInputForm::eventFilter(watched, event);
}

namespace {

// The arguments are column positions in the caller's SELECT, so reordering that column list means
// changing the numbers passed here.
QString subjectText(const TDataSet& row, int code, int path, int name)
{
    return SubjectPathText(row.Fields(code).AsString(), row.Fields(path).AsString(), row.Fields(name).AsString());
}

// Named parameters for a list of values: ":<prefix>0, :<prefix>1, ..." added to `args`.
QString listParams(const QStringList& values, const QString& prefix, bills::SqlArgs& args)
{
    // Just the parameter names go into the SQL text, while the values travel as arguments. Two
    // values with prefix T give ":T0,:T1". An empty list gives an empty string, which would make
    // an invalid IN (), so callers check for values first.
    QStringList names;
    for (int i = 0; i < values.size(); ++i) {
        names << QStringLiteral(":%1%2").arg(prefix).arg(i);
        args.push_back({QStringLiteral("%1%2").arg(prefix).arg(i), Variant(values[i])});
    }
    return names.join(u',');
}

// Splits a stored list of templates, dropping quotes, blanks and repeats but keeping the order:
// 'A1', B2, 'A1' gives A1 and B2. An empty text gives an empty list, which SubjectChoices reads as
// a row without templates.
QStringList templatesOf(const QString& text)
{
    QStringList templates;
    for (QString t : text.split(u',', Qt::SkipEmptyParts)) {
        t = t.trimmed();
        if (t.startsWith(u'\'') && t.endsWith(u'\'') && t.size() >= 2) t = t.mid(1, t.size() - 2);
        if (!t.isEmpty() && !templates.contains(t)) templates << t;
    }
    return templates;
}

} // namespace

// Gathers the subjects the current row may take. A row with templates gets the alternatives at its
// own places in them. A row without, in a voucher made from bills, gets what the voucher's
// templates offer. Otherwise the whole chart is given. The first case that applies decides, so the
// more specific ones must come first. Without a data module or open rows the result is empty.
TSubjectChoices TTCC001Form::SubjectChoices()
{
    TSubjectChoices choices;
    TvqDM* dm = DataModule();
    if (!dm || !datasetDetail.Active()) return choices;
    // The subjects posting templates offer at a place where they offer more than one.
    const auto offered = [&](const QString& where, const bills::SqlArgs& args) {
        // The EXISTS condition asks for a second entry with the same template and mark but another
        // ID. A place with a single subject leaves nothing to choose and is left out.
        auto rows = bills::openRows(dm->DBConn,
                                    QStringLiteral("SELECT DISTINCT C.AcctSubjectNo, S.SubjectCode, S.NamePath, S.SubjectName, S.ParentSubjectNo "
                                                   "FROM TAC032 C LEFT OUTER JOIN TAF134 S ON S.SubjectNo = C.AcctSubjectNo WHERE (") +
                                        where +
                                        QStringLiteral(") AND EXISTS (SELECT 1 FROM TAC032 O WHERE O.TemplateNo = C.TemplateNo AND O.RowMark = C.RowMark "
                                                       "AND O.ID <> C.ID) ORDER BY S.SubjectCode"),
                                    args);
        for (rows->First(); !rows->Eof(); rows->Next())
            choices.Nodes.push_back({rows->Fields(0).AsString().trimmed(), rows->Fields(4).AsString().trimmed(), subjectText(*rows, 1, 2, 3)});
    };
    if (const QStringList own = templatesOf(rowText(datasetDetail, "TemplateNo")); !own.isEmpty()) {
        // The row's places in its templates: where its subject stands in each.
        bills::SqlArgs args{{QStringLiteral("Subject"), Variant(rowText(datasetDetail, "SubjectNo"))}};
        const QString list = listParams(own, QStringLiteral("T"), args);
        auto places = bills::openRows(dm->DBConn,
                                      QStringLiteral("SELECT TemplateNo, RowMark FROM TAC032 WHERE AcctSubjectNo = :Subject AND TemplateNo IN (%1)").arg(list), args);
        QStringList pairs;
        bills::SqlArgs placeArgs;
        for (places->First(); !places->Eof(); places->Next()) {
            const int n = int(pairs.size());
            // Each place is a pair, so the pairs are joined by OR. Separate lists of templates and
            // marks would also match the mark of one template in another.
            pairs << QStringLiteral("(C.TemplateNo = :P%1 AND C.RowMark = :R%1)").arg(n);
            placeArgs.push_back({QStringLiteral("P%1").arg(n), Variant(places->Fields(0).AsString().trimmed())});
            placeArgs.push_back({QStringLiteral("R%1").arg(n), Variant(places->Fields(1).AsInteger())});
        }
        // Without a place there would be no condition at all; 1=2 keeps the SQL valid and gives an
        // empty list.
        offered(pairs.isEmpty() ? QStringLiteral("1=2") : pairs.join(QStringLiteral(" OR ")), placeArgs);
        choices.Flat = true;
        // With fewer than two subjects there is nothing to choose between, so the cell is locked
        // to what it has.
        choices.Locked = choices.Nodes.size() < 2;
        return choices;
    }
    if ((m_uiMode == u"UINEdit" || m_uiMode == u"UIEEdit") && rowText(datasetMaster, "ShiftToType") != u"4") {
        // A row added to a voucher made from bills: what the voucher's templates offer.
        QStringList all;
        // The templates are collected over all rows through a clone, because the current row is a
        // new one without any. If no row has a template, the code goes on to the full chart.
        TDataSet clone;
        clone.Clone(datasetDetail);
        for (clone.First(); !clone.Eof(); clone.Next())
            for (const QString& t : templatesOf(rowText(clone, "TemplateNo")))
                if (!all.contains(t)) all << t;
        if (!all.isEmpty()) {
            bills::SqlArgs args;
            offered(QStringLiteral("C.TemplateNo IN (%1)").arg(listParams(all, QStringLiteral("T"), args)), args);
            // Unlike the case above, a single subject is enough here, since the new row does not
            // have one yet.
            choices.Locked = choices.Nodes.empty();
            return choices;
        }
    }
    // The chart is read once and kept in m_chart until SetFormState begins another entry. A
    // subject started meanwhile therefore appears with the next voucher.
    if (m_chart.empty()) {
        // Every started subject under its parent, a first-level one under its type.
        auto types = bills::openRows(dm->DBConn, QStringLiteral("SELECT ID, SubjectTypeCode, SubjectTypeName FROM TAF135 ORDER BY ID"));
        // Types go in as top nodes with an empty parent. Subjects and types share one list of
        // keys, because a subject can name either of them as its parent.
        for (types->First(); !types->Eof(); types->Next())
            m_chart.push_back({types->Fields(0).AsString().trimmed(), QString(),
                               types->Fields(1).AsString().trimmed() + u' ' + types->Fields(2).AsString().trimmed()});
        auto subjects = bills::openRows(dm->DBConn, QStringLiteral("SELECT SubjectNo, SubjectCode, NamePath, SubjectName, ParentSubjectNo, SubjectTypeNo "
                                                                   "FROM TAF134 WHERE StartState = 1 ORDER BY SubjectCode"));
        for (subjects->First(); !subjects->Eof(); subjects->Next()) {
            QString parent = subjects->Fields(4).AsString().trimmed();
            // A first-level subject has no parent subject, so it hangs under the ID of its type.
            if (parent.isEmpty()) parent = subjects->Fields(5).AsString().trimmed();
            m_chart.push_back({subjects->Fields(0).AsString().trimmed(), parent, subjectText(*subjects, 1, 2, 3)});
        }
    }
    choices.Nodes = m_chart;
    return choices;
}

// Returns true when the subject may not be chosen by hand, after telling the user. A null mark
// counts as 0, and a subject that is not found is not refused here. It is asked by the subject
// editor, so subjects written by code do not pass through it.
bool TTCC001Form::subjectRefused(const QString& subject)
{
    TvqDM* dm = DataModule();
    if (!dm || subject.isEmpty()) return false;
    auto mark = bills::openRows(dm->DBConn, QStringLiteral("SELECT COALESCE(NonHandcraftVoucherMark, 0) FROM TAF134 WHERE SubjectNo = :No"),
                                {{QStringLiteral("No"), Variant(subject)}});
    if (mark->IsEmpty() || mark->Fields(0).AsInteger() == 0) return false;
    MessageBox(GetMessageParent(), QStringLiteral("非手工凭证科目,不能选择"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    return true;
}

// Tells GridKeyDown whether Enter should stop at a column. Six columns depend on the subject:
// party columns on CACalcMark, department and employee on DeptCalcMark, foreign amount and rate on
// a currency. Other columns are stops without further test. While the row has no subject, all six
// are passed over.
bool TTCC001Form::rowNeeds(const QString& field)
{
    // A row made from a bill keeps the party and department the bill gave it.
    if (billRowKeeps(datasetDetail.State() == dsInsert ? -1 : datasetDetail.RecNo() - 1, field)) return false;
    static const std::pair<const char*, const char*> marks[] = {{"SquareManTypeNo", "CACalcMark"},  {"SquareManNo", "CACalcMark"},
                                                                {"OperationDeptNo", "DeptCalcMark"}, {"OperationEmpNo", "DeptCalcMark"},
                                                                {"ExteriorMoneySum", "ExteriorMoneyNo"}, {"ExchangeRate", "ExteriorMoneyNo"}};
    const char* mark = nullptr;
    for (const auto& [column, needs] : marks)
        if (field.compare(QLatin1String(column), Qt::CaseInsensitive) == 0) mark = needs;
    if (!mark) return true;
    TDataSet* subjects = DataModule() ? DataModule()->GetCodeDataSet(QStringLiteral("TAF134_2")) : nullptr;
    const QString subject = datasetDetail.FieldByName(QStringLiteral("SubjectNo")).AsString().trimmed();
    if (!subjects || subject.isEmpty()) return false;
    const Variant value = subjects->Lookup(QStringLiteral("ID"), Variant(subject), QString::fromLatin1(mark));
    // The currency mark is a key and counts when it is not blank, while the other two are flags
    // and count when they equal 1.
    return QLatin1String(mark) == QLatin1String("ExteriorMoneyNo") ? !value.toStringOr(QString()).trimmed().isEmpty() : value.toInt() == 1;
}

// Makes Enter walk to the next cell the row needs. After a subject kept neither by party nor in a
// foreign currency, it passes over those columns. Other keys, other grids and a form not in entry
// go to the base form.
bool TTCC001Form::GridKeyDown(TDBGrid& grid, int key)
{
    const bool typing = GetFormState() == FormStates::Append || GetFormState() == FormStates::Edit;
    if ((key != Qt::Key_Return && key != Qt::Key_Enter) || &grid != DetailGrid() || !typing || !datasetDetail.Active() || !grid.SelectedColumn())
        return TvqQueryInputForm::GridKeyDown(grid, key);
    // The open editor is closed first, because rowNeeds depends on the subject and must see the
    // one just typed.
    grid.commitOpenEditor();
    TDBGridColumns& columns = grid.Columns();
    for (int i = grid.SelectedColumn()->Index() + 1; i < columns.Count(); ++i) {
        const TColumn& c = columns[i];
        if (!c.Visible() || c.ReadOnly() || !c.Field() || c.Field()->ReadOnly() || !rowNeeds(c.FieldName())) continue;
        grid.SetSelectedColumn(&columns[i]);
        return true;
    }
    // Nothing more on this row: the grid's own walk adds a row past the last
    // one and brings the cursor back to the summary; the next row takes it there.
    grid.SetSelectedColumn(&columns[columns.Count() - 1]);
    // The position is noted before the base form acts. A row being inserted has no settled record
    // number, so -1 keeps the step below from applying to it.
    const int at = datasetDetail.State() == dsInsert ? -1 : datasetDetail.RecNo();
    const bool handled = TvqQueryInputForm::GridKeyDown(grid, key);
    // The base form may have left the cursor on the same row, which is the case that needs help.
    // The step is skipped if it moved, if it began a new row, or if this is the last row. With the
    // cursor at row 2 of 5, it goes on to row 3.
    if (at > 0 && datasetDetail.State() != dsInsert && datasetDetail.RecNo() == at && at < datasetDetail.RecordCount()) {
        if (entering(datasetDetail)) datasetDetail.Post();
        datasetDetail.Next();
        grid.syncToCursor();
    }
    return handled;
}

// Adds up both sides over all rows, the current one included. subjectChosen can use it because it
// goes on only when its own row has a sum of zero. The results are reset first, so old values in
// the arguments do not matter, and rows without a side add nothing.
void TTCC001Form::RowTotals(Currency& debit, Currency& credit) const
{
    debit = credit = Currency();
    TDataSet clone;
    // The const_cast is needed because Clone asks for a dataset it may change, while this method
    // reads only and leaves the form's cursor where it is.
    clone.Clone(const_cast<TADODataSet&>(datasetDetail));
    for (clone.First(); !clone.Eof(); clone.Next()) {
        const int side = clone.FieldByName(QStringLiteral("JDOrientation")).AsInteger();
        const Currency sum = amountOf(clone.FieldByName(QStringLiteral("Sum")));
        if (side == 1) debit += sum;
        else if (side == -1) credit += sum;
    }
}

// Carries an amount typed in one column over to the rest of the row. A debit of 1234.567 becomes
// 1234.57 in DebitSum and Sum, JDOrientation becomes 1 and CreditSum null. Its links keep
// m_inRowChange up, so the many writes here do not call the handlers again.
void TTCC001Form::amountTyped(int side)
{
    TField& typed = datasetDetail.FieldByName(side == 1 ? QStringLiteral("DebitSum") : QStringLiteral("CreditSum"));
    TField& other = datasetDetail.FieldByName(side == 1 ? QStringLiteral("CreditSum") : QStringLiteral("DebitSum"));
    const Currency value = amountOf(typed).rounded(2);
    // Both signs are tested, as negative amounts are allowed. The old value is taken from Sum when
    // the row was already on this side; if it was on the other side this column was empty, so it
    // becomes null again.
    if (value >= Limit || -value >= Limit) {
        // Out of range: the amount stays as it was.
        typed.SetValue(datasetDetail.FieldByName(QStringLiteral("JDOrientation")).AsInteger() == side
                           ? datasetDetail.FieldByName(QStringLiteral("Sum")).Value()
                           : Variant::null());
        return;
    }
    if (typed.IsNull() || value.scaled() == 0) {
        // A cleared amount leaves its row at 0; a 0 typed on a row without a side gives it this one.
        TField& direction = datasetDetail.FieldByName(QStringLiteral("JDOrientation"));
        if (direction.IsNull() || direction.AsInteger() == 0) {
            // Clearing a cell on a row that has no side is no entry at all, so the row stays
            // without side and sum.
            if (typed.IsNull()) return;
            direction.SetValue(Variant(side));
        }
        // Emptying the column that is not the row's side must not touch its amount: on a credit
        // row of 50, clearing the debit cell leaves Sum at 50.
        if (direction.AsInteger() == side) datasetDetail.FieldByName(QStringLiteral("Sum")).SetValue(Variant(Currency()));
        return;
    }
    typed.SetValue(Variant(value));
    other.SetValue(Variant::null());
    datasetDetail.FieldByName(QStringLiteral("JDOrientation")).SetValue(Variant(side));
    datasetDetail.FieldByName(QStringLiteral("Sum")).SetValue(Variant(value));
    // A foreign amount follows the amount through the rate.
    const TField& rate = datasetDetail.FieldByName(QStringLiteral("ExchangeRate"));
    // With 710.00 typed and a rate of 7.1, the foreign amount becomes 100.00. The rate must be
    // above zero, which also rules out the division by 0 for a currency without a known rate.
    if (!datasetDetail.FieldByName(QStringLiteral("ExteriorMoneyNo")).AsString().trimmed().isEmpty() && !rate.IsNull() && rate.AsFloat() > 0)
        datasetDetail.FieldByName(QStringLiteral("ExteriorMoneySum"))
            .SetValue(Variant(Currency::fromDouble(value.toDouble() / rate.AsFloat()).rounded(2)));
}

// Turns a typed code into the phrase stored for it. A text that matches no code stays as typed, as
// does a code whose phrase is blank. The replacement does not start a second lookup, since the
// link keeps the handlers muted meanwhile.
void TTCC001Form::briefTyped()
{
    // The code of a common summary stands for its text.
    TField& brief = datasetDetail.FieldByName(QStringLiteral("Brief"));
    const QString code = brief.AsString().trimmed();
    if (code.isEmpty() || !DataModule()) return;
    auto phrase = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT BriefText FROM TAC024 WHERE BriefCode = :Code"),
                                  {{QStringLiteral("Code"), Variant(code)}});
    if (!phrase->IsEmpty() && !phrase->Fields(0).AsString().trimmed().isEmpty()) brief.SetValue(phrase->Fields(0).Value());
}

// Follows up on a chosen subject. The rate is taken first and for every row, since the currency
// belongs to the subject even when the amount is already there. After that, a row without an
// amount is offered the sum that balances the voucher.
void TTCC001Form::subjectChosen()
{
    takeRate();
    // A row without an amount proposes what balances the voucher.
    if (amountOf(datasetDetail.FieldByName(QStringLiteral("Sum"))).scaled() != 0) return;
    if (datasetDetail.FieldByName(QStringLiteral("SubjectNo")).AsString().trimmed().isEmpty()) return;
    Currency debit, credit;
    RowTotals(debit, credit);
    const Currency gap = debit - credit;
    if (gap.scaled() == 0) return;
    // The proposal goes to the weaker side: debits of 500 against credits of 300 give a gap of
    // 200, so the row becomes a credit of 200. With 300 against 500 it becomes a debit of 200.
    const int side = gap.scaled() > 0 ? -1 : 1;
    const Currency sum = gap.scaled() > 0 ? gap : -gap;
    datasetDetail.FieldByName(QStringLiteral("JDOrientation")).SetValue(Variant(side));
    datasetDetail.FieldByName(QStringLiteral("Sum")).SetValue(Variant(sum));
    datasetDetail.FieldByName(side == 1 ? QStringLiteral("DebitSum") : QStringLiteral("CreditSum")).SetValue(Variant(sum));
    datasetDetail.FieldByName(side == 1 ? QStringLiteral("CreditSum") : QStringLiteral("DebitSum")).SetValue(Variant::null());
}

// Sets the row's currency and rate from its subject. The day limit stands in the join and not in
// the WHERE clause, so a currency without any rate by that day still returns a row, with a null
// rate. It writes fields that have handlers, so callers keep m_inRowChange up while it runs.
void TTCC001Form::takeRate()
{
    TvqDM* dm = DataModule();
    if (!dm) return;
    const QString subject = datasetDetail.FieldByName(QStringLiteral("SubjectNo")).AsString().trimmed();
    const TField& day = datasetMaster.FieldByName(QStringLiteral("VoucherDt"));
    // The latest rate of the subject's currency on or before the voucher's day.
    auto rate = bills::openRows(dm->DBConn,
                                QStringLiteral("SELECT S.ExteriorMoneyNo, R.ExchangeRate, R.ExchangeRateDt FROM TAF134 S LEFT OUTER JOIN TAC063 R "
                                               "ON R.MoneyKindNo = S.ExteriorMoneyNo AND R.ExchangeRateDt <= :Day WHERE S.SubjectNo = :Subject "
                                               "AND S.ExteriorMoneyNo IS NOT NULL ORDER BY R.ExchangeRateDt DESC"),
                                {{QStringLiteral("Day"), day.IsNull() ? Variant(GetServerDateTime(&dm->DBConn)) : day.Value()},
                                 {QStringLiteral("Subject"), Variant(subject)}});
    // No row at all means that the subject has no currency or does not exist. The three foreign
    // fields are cleared so that nothing of a previously chosen subject remains.
    if (rate->IsEmpty()) {
        datasetDetail.FieldByName(QStringLiteral("ExteriorMoneyNo")).SetValue(Variant::null());
        datasetDetail.FieldByName(QStringLiteral("ExchangeRate")).SetValue(Variant::null());
        datasetDetail.FieldByName(QStringLiteral("ExteriorMoneySum")).SetValue(Variant::null());
        return;
    }
    datasetDetail.FieldByName(QStringLiteral("ExteriorMoneyNo")).SetValue(rate->Fields(0).Value());
    // The newest rate comes first, so reading one row is enough. A missing or negative rate
    // becomes 0, which amountTyped and foreignTyped both take as a sign not to convert.
    const double r = rate->Fields(1).IsNull() ? 0.0 : rate->Fields(1).AsFloat();
    datasetDetail.FieldByName(QStringLiteral("ExchangeRate")).SetValue(Variant(r < 0 ? 0.0 : r));
}

// Converts the foreign amount into the row's own: 100.00 at 7.1 gives 710.00. Nothing happens
// while either value is missing or the rate is not above zero, so an amount typed before stays.
void TTCC001Form::foreignTyped()
{
    const TField& foreign = datasetDetail.FieldByName(QStringLiteral("ExteriorMoneySum"));
    const TField& rate = datasetDetail.FieldByName(QStringLiteral("ExchangeRate"));
    if (foreign.IsNull() || rate.IsNull() || rate.AsFloat() <= 0) return;
    const Currency sum = Currency::fromDouble(foreign.AsCurrency().toDouble() * rate.AsFloat()).rounded(2);
    TField& side = datasetDetail.FieldByName(QStringLiteral("JDOrientation"));
    // A row without a side becomes a debit. One that has a side keeps it, so a new rate does not
    // move a credit to the other column.
    if (side.IsNull() || side.AsInteger() == 0) side.SetValue(Variant(1));
    datasetDetail.FieldByName(QStringLiteral("Sum")).SetValue(Variant(sum));
    const bool debit = side.AsInteger() == 1;
    datasetDetail.FieldByName(debit ? QStringLiteral("DebitSum") : QStringLiteral("CreditSum")).SetValue(Variant(sum));
    datasetDetail.FieldByName(debit ? QStringLiteral("CreditSum") : QStringLiteral("DebitSum")).SetValue(Variant::null());
}

// Renumbers the rows so that one takes another place and those between close up. Moving 2 to 5
// makes 2 into 5, and 3, 4, 5 into 2, 3, 4; moving 5 to 2 makes 5 into 2, and 2, 3, 4 into 3, 4,
// 5. Rows outside that span keep their numbers, so a sequence without gaps stays so. RowMark is
// not touched.
void TTCC001Form::MoveRow(int from, int to)
{
    if (from == to || !datasetDetail.Active()) return;
    // A row still being typed is posted first, because its record may be among those changed
    // through the clone.
    if (entering(datasetDetail)) datasetDetail.Post();
    TDataSet clone;
    clone.Clone(datasetDetail);
    for (clone.First(); !clone.Eof(); clone.Next()) {
        TField& no = clone.FieldByName(QStringLiteral("RowNo"));
        const int n = no.AsInteger();
        int moved = n;
        if (n == from) moved = to;
        else if (from > to && n >= to && n < from) moved = n + 1;
        else if (from < to && n > from && n <= to) moved = n - 1;
        if (moved == n) continue;
        clone.Edit();
        no.SetValue(Variant(moved));
        clone.Post();
    }
    // The new order shows after the last number is written. The clone's changes reach the form's
    // rows, so sorting them again by RowNo is all that remains.
    datasetDetail.SetSort(QStringLiteral("RowNo"));
}

} // namespace orvia::modules::ledger
