/*
 * Describes and runs the entry form for reusable voucher patterns, and can fill a new one from
 * another form's rows. Describe supplies the tables, columns and rule from which the base form is
 * built. When the detail opens, DataSetOpened attaches the row helpers and SidedAmounts, and these
 * have to be in place before amounts are written, because the debit and credit columns reach the
 * stored fields through them. SaveRowsAsCommonVoucher relies on this as it copies rows into a
 * hidden form and then shows it.
 */
#include "modules/ledger/common/TTAC059Form.h"

#include "framework/data/datamodules/DatasetX.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/FormRoutines.h"
#include "modules/ledger/common/SidedAmounts.h"
#include "modules/ledger/common/TTAC059Rule.h"
#include "platform/core/Currency.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"

namespace orvia::modules::ledger {

namespace {

// Serves as bill kind, as number sequence key and as the name under which SaveRowsAsCommonVoucher
// creates the form.
const QString Kind = QStringLiteral("TAC059");

} // namespace

// Static because its result is passed to the base constructor, before this form exists.
TBillFormDescriptor TTAC059Form::Describe()
{
    TBillFormDescriptor d;
    d.BillKind = Kind;
    d.SequenceKey = Kind;
    d.SequenceKind = 2;
    d.KeyField = QStringLiteral("ID");
    d.BillNoField = QStringLiteral("InComUseVoucherNo");
    d.Master = {QStringLiteral("TAC059"), QStringLiteral("SELECT * FROM TAC059"), QStringLiteral("InComUseVoucherNo,InComUseVoucherName,RecManNo,RecDt"),
                QStringLiteral("InComUseVoucherNo")};
    // The amount shown on its side, as the voucher rows show it.
    d.Detail = {QStringLiteral("TAC060"),
                QStringLiteral("SELECT R.*, CASE WHEN R.JDOrientation = 1 THEN R.Sum END AS DebitSum, "
                               "CASE WHEN R.JDOrientation = -1 THEN R.Sum END AS CreditSum FROM TAC060 R"),
                QStringLiteral("InComUseVoucherNo,RowNo,RowMark,SubjectNo,JDOrientation,Sum,Brief"), QStringLiteral("RowNo")};
    d.Result = {QStringLiteral("VAC059"), QStringLiteral("SELECT * FROM VAC059"), {}, QStringLiteral("RecDt")};
    d.MasterEdits = {{QStringLiteral("InComUseVoucherName"), QStringLiteral("凭证名称")},
                     {QStringLiteral("RecDt"), QStringLiteral("制单时间"), true},
                     {QStringLiteral("RecManNo"), QStringLiteral("制单人"), true}};
    d.Lookups = {{QStringLiteral("RecManNo"), QStringLiteral("TAF074")}, {QStringLiteral("SubjectNo"), QStringLiteral("TAF134_2")}};
    // DebitSum and CreditSum are computed by the SELECT and are missing from the detail's field
    // list above; what is typed in them lasts through JDOrientation and Sum.
    d.DetailColumns = {{QStringLiteral("RowNo"), 40, TCellEditorKind::Auto, true, false, QStringLiteral("行号")},
                       {QStringLiteral("SubjectNo"), 220, TCellEditorKind::Auto, false, false, QStringLiteral("会计科目")},
                       {QStringLiteral("DebitSum"), 100, TCellEditorKind::Number, false, true, QStringLiteral("借方金额")},
                       {QStringLiteral("CreditSum"), 100, TCellEditorKind::Number, false, true, QStringLiteral("贷方金额")},
                       {QStringLiteral("Brief"), 240, TCellEditorKind::Text, false, false, QStringLiteral("摘要")}};
    d.QueryConditions = {{QStringLiteral("InComUseVoucherName"), QStringLiteral("like"), QStringLiteral("QInComUseVoucherName")}};
    d.Rule = RuleOf<TTAC059Rule>();
    return d;
}

TTAC059Form::TTAC059Form(QWidget* parent) : TvqQueryInputForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TAC059Form"));
    setWindowTitle(QStringLiteral("常用凭证"));
    ActionList()->addAction(QStringLiteral("ActClearSum"), QStringLiteral("清空金额"))->OnExecute = [this](TAction*) { ClearSums(); };
    ActionList()->addAction(QStringLiteral("ActClearBrief"), QStringLiteral("清空摘要"))->OnExecute = [this](TAction*) { ClearBriefs(); };
}

// Defined here, where SidedAmounts and the row helpers are complete types, as their unique_ptr
// members need. These members go before the base form, so their handlers are released while the
// detail dataset still exists.
TTAC059Form::~TTAC059Form() = default;

bool TTAC059Form::SaveRowsAsCommonVoucher(QWidget& caller, TDataSet& rows, const std::function<void(TvqRootForm&)>& show)
{
    std::unique_ptr<TTAC059Form> form(qobject_cast<TTAC059Form*>(CreateObjectForm(&staticMetaObject, Kind, ShowHidden)));
    if (!form) return false;
    // The window flag keeps the form a window of its own although the caller is its parent. The
    // unique_ptr deletes it at the end of this method, which also takes it off the parent.
    form->setParent(&caller, Qt::Window);
    form->Action(QStringLiteral("actAppend"))->Execute();
    // The append action may leave the form in another state, for instance when it is not
    // permitted; nothing is copied then.
    if (form->GetFormState() != FormStates::Append) return false;
    TDataSet& lines = form->datasetDetail;
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const Variant subject = rows.FieldByName(QStringLiteral("SubjectNo")).Value();
        if (subject.isNull() || subject.toString().trimmed().isEmpty()) continue;
        // An append can already have opened an empty line, which is used for the first row. After
        // a Post the state is no longer dsInsert, so the following rows each append their own.
        if (lines.State() != dsInsert || !lines.FieldByName(QStringLiteral("SubjectNo")).IsNull()) lines.Append();
        lines.FieldByName(QStringLiteral("SubjectNo")).SetValue(subject);
        const int side = rows.FieldByName(QStringLiteral("JDOrientation")).AsInteger();
        // The amount goes into the typed column, not into Sum: a row with side -1 and 250 sets
        // CreditSum, and SidedAmounts derives JDOrientation -1 and Sum 250 from it. A row on
        // neither side stays without an amount.
        if (side == 1 || side == -1)
            lines.FieldByName(QString::fromLatin1(side == 1 ? "DebitSum" : "CreditSum")).SetValue(rows.FieldByName(QStringLiteral("Sum")).Value());
        // Copied even when null, so that the line ends up with the source row's own summary.
        lines.FieldByName(QStringLiteral("Brief")).SetValue(rows.FieldByName(QStringLiteral("Brief")).Value());
        lines.Post();
    }
    // The form is gone once this method returns, so show must finish with it and keep no
    // reference. True means that the form was shown, not that the user saved.
    if (show) show(*form);
    else form->ShowModal();
    return true;
}

void TTAC059Form::InitNewRecord()
{
    TvqQueryInputForm::InitNewRecord();
    TvqDM* dm = DataModule();
    // The fields below can be set only in an edit or insert state, and the base call may have left
    // the master browsing.
    if (datasetMaster.State() == dsBrowse) datasetMaster.Edit();
    datasetMaster.FieldByName(QStringLiteral("RecDt")).SetValue(Variant(GetServerDateTime(dm ? &dm->DBConn : nullptr)));
    if (dm) datasetMaster.FieldByName(QStringLiteral("RecManNo")).SetValue(Variant(dm->LoginInfo.HandlerNo.trimmed()));
}

void TTAC059Form::DataSetOpened(TDataSet& dataSet)
{
    TvqQueryInputForm::DataSetOpened(dataSet);
    if (&dataSet != &datasetDetail) return;
    for (const auto& [field, label] : {std::pair{"SubjectNo", "会计科目"}, {"Brief", "摘要"}, {"Sum", "金额"}})
        if (TField* f = datasetDetail.FindField(QString::fromLatin1(field))) f->SetDisplayLabel(QString::fromUtf8(label));
    // The detail can open more than once, so the helpers of the earlier opening go first; two
    // SidedAmounts on the same columns would both answer a typed value.
    m_amounts.reset();
    m_rowHelpers.clear();
    m_rowHelpers.push_back(std::make_unique<TDatasetRowNum>(&datasetDetail, QStringLiteral("RowNo")));
    m_rowHelpers.push_back(std::make_unique<TDatasetRowMark>(&datasetDetail, QStringLiteral("RowMark"), QStringLiteral("Brief")));
    m_amounts = std::make_unique<SidedAmounts>(datasetDetail, QStringLiteral("DebitSum"), QStringLiteral("CreditSum"));
}

void TTAC059Form::ClearSums()
{
    // m_amounts is null until the detail has been opened.
    if (m_amounts && (GetFormState() == FormStates::Append || GetFormState() == FormStates::Edit)) m_amounts->ClearAll();
}

void TTAC059Form::ClearBriefs()
{
    if (GetFormState() != FormStates::Append && GetFormState() != FormStates::Edit) return;
    // The clone has a current row of its own, so the walk does not move the one the user is on.
    TDataSet clone;
    clone.Clone(datasetDetail);
    for (clone.First(); !clone.Eof(); clone.Next()) {
        clone.Edit();
        clone.FieldByName(QStringLiteral("Brief")).SetValue(Variant(QString()));
        clone.Post();
    }
}

} // namespace orvia::modules::ledger
