/*
 * Entry form for adjustment vouchers, built mostly from a descriptor that names its tables, edits,
 * lookups, grid columns and save rule. A row is stored as one amount with a side, but is shown and
 * typed in a debit and a credit column. When the detail dataset opens, helpers are attached to it
 * for the row number, the row mark and the two amount columns. New vouchers start with the
 * server's time and the logged-in handler.
 */
#include "modules/statements/adjustments/TTCC030Form.h"

#include "framework/data/datamodules/DatasetX.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/ledger/common/SidedAmounts.h"
#include "modules/statements/adjustments/TTCC030Rule.h"
#include "platform/db/Field.h"

namespace orvia::modules::statements {

TBillFormDescriptor TTCC030Form::Describe()
{
    const QString kind = QStringLiteral("TCC030");
    TBillFormDescriptor d;
    d.BillKind = kind;
    d.SequenceKey = kind;
    d.SequenceKind = 1;
    d.KeyField = QStringLiteral("ID");
    d.BillNoField = QStringLiteral("AdjVoucherBN");
    d.Master = {QStringLiteral("TCC030"), QStringLiteral("SELECT * FROM TCC030"), QStringLiteral("AdjVoucherBN,ComNo,AdjDt,RecDt,RecManNo"),
                QStringLiteral("AdjVoucherBN")};
    // JIESum and DAISum are computed from Sum by JDOrientation, 1 for debit and -1 for credit. A
    // row with Sum 250 and JDOrientation -1 reads as an empty JIESum and a DAISum of 250. Both are
    // absent from the field list, which names the stored Sum and JDOrientation instead.
    d.Detail = {QStringLiteral("TCC031"),
                QStringLiteral("SELECT R.*, CASE WHEN R.JDOrientation = 1 THEN R.Sum END AS JIESum, "
                               "CASE WHEN R.JDOrientation = -1 THEN R.Sum END AS DAISum FROM TCC031 R"),
                QStringLiteral("AdjVoucherBN,RowNo,RowMark,Brief,ReportTemplateNo,ReportProjNo,JDOrientation,Sum"), QStringLiteral("RowNo")};
    d.Result = {QStringLiteral("VCC030"), QStringLiteral("SELECT * FROM VCC030"), {}, QStringLiteral("AdjVoucherBN")};
    d.MasterEdits = {{QStringLiteral("ComNo"), QStringLiteral("公司")},
                     {QStringLiteral("AdjDt"), QStringLiteral("调整月份")},
                     {QStringLiteral("RecDt"), QStringLiteral("制单日期"), true},
                     {QStringLiteral("RecManNo"), QStringLiteral("制单人"), true}};
    d.Lookups = {{QStringLiteral("ComNo"), QStringLiteral("TAF022")},
                 {QStringLiteral("RecManNo"), QStringLiteral("TAF074")},
                 {QStringLiteral("ReportTemplateNo"), QStringLiteral("TAC061")},
                 {QStringLiteral("ReportProjNo"), QStringLiteral("TAC028")}};
    // Sum and JDOrientation have no column of their own, so the user sees a row's side only by
    // which of the two amount columns is filled.
    d.DetailColumns = {{QStringLiteral("RowNo"), 40, TCellEditorKind::Auto, true, false, QStringLiteral("行号")},
                       {QStringLiteral("Brief"), 200, TCellEditorKind::Text, false, false, QStringLiteral("摘要")},
                       {QStringLiteral("ReportTemplateNo"), 160, TCellEditorKind::Auto, false, false, QStringLiteral("报表模板")},
                       {QStringLiteral("ReportProjNo"), 220, TCellEditorKind::Auto, false, false, QStringLiteral("报表项目")},
                       {QStringLiteral("JIESum"), 100, TCellEditorKind::Number, false, true, QStringLiteral("借方金额")},
                       {QStringLiteral("DAISum"), 100, TCellEditorKind::Number, false, true, QStringLiteral("贷方金额")}};
    d.Rule = RuleOf<TTCC030Rule>();
    return d;
}

TTCC030Form::TTCC030Form(QWidget* parent) : TvqQueryInputForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TCC030Form"));
    setWindowTitle(QStringLiteral("调整凭证"));
}

// Defined here because the header only forward-declares the helper types, and unique_ptr needs the
// complete types to delete them.
TTCC030Form::~TTCC030Form() = default;

void TTCC030Form::InitNewRecord()
{
    TvqQueryInputForm::InitNewRecord();
    TvqDM* dm = DataModule();
    // Fields can be assigned only while the record is being edited or inserted, so a dataset left
    // in browse state is put into edit first.
    if (datasetMaster.State() == dsBrowse) datasetMaster.Edit();
    // Read once, so both dates of the voucher start from the same instant, taken from the server
    // clock rather than asked for twice.
    const DateTime now = GetServerDateTime(dm ? &dm->DBConn : nullptr);
    datasetMaster.FieldByName(QStringLiteral("RecDt")).SetValue(Variant(now));
    datasetMaster.FieldByName(QStringLiteral("AdjDt")).SetValue(Variant(now));
    if (dm) datasetMaster.FieldByName(QStringLiteral("RecManNo")).SetValue(Variant(dm->LoginInfo.HandlerNo.trimmed()));
}

void TTCC030Form::DataSetOpened(TDataSet& dataSet)
{
    TvqQueryInputForm::DataSetOpened(dataSet);
    if (&dataSet == &datasetMaster || &dataSet == &datasetResult) SetDisplayLabels(dataSet, QStringLiteral("VCC030"));
    if (&dataSet != &datasetDetail) return;
    SetDisplayLabels(dataSet, QStringLiteral("VCC031"));
    // The detail dataset can be opened again, so the old helpers are dropped before new ones are
    // attached; otherwise two sets would work on the same rows. The amounts helper goes first, the
    // reverse of the order in which they are made.
    m_amounts.reset();
    m_rowHelpers.clear();
    m_rowHelpers.push_back(std::make_unique<TDatasetRowNum>(&datasetDetail, QStringLiteral("RowNo")));
    m_rowHelpers.push_back(std::make_unique<TDatasetRowMark>(&datasetDetail, QStringLiteral("RowMark"), QStringLiteral("Brief")));
    m_amounts = std::make_unique<ledger::SidedAmounts>(datasetDetail, QStringLiteral("JIESum"), QStringLiteral("DAISum"));
}

} // namespace orvia::modules::statements
