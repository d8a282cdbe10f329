/*
 * Keeps the rebate lines of one return: opens them for entry, derives net amount and tax as amount
 * or rate change, and shows the listed return's lines read from a view. Open must come first,
 * since it ties amountsChanged to the fields of the lines. CompanyChanged sets the company rate
 * that amountsChanged later puts on lines without one. Settle then prepares the lines for the
 * save, and TotalOf sums a column of them.
 */
#include "modules/stock-receipts/common/TReturnRebateRows.h"

#include "framework/data/bills/StockBillRoutines.h"
#include "framework/data/datamodules/FunctionSwitches.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/queryinput/TvqQueryInputForm.h"
#include "modules/purchasing/common/PurchaseFormParts.h"
#include "modules/purchasing/common/PurchaseLines.h"
#include "platform/db/Field.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumns.h"


namespace orvia::modules::stock_receipts {

namespace {

const purchasing::FieldCaption Captions[] = {{"RowNo", "序号"},     {"BrdClsNo", "品牌类别"}, {"BrdClsName", "品牌类别"},
                                             {"TxSum", "返款金额"}, {"Taxrate", "税率"},     {"UnTxSum", "未税金额"},
                                             {"Tax", "税额"},       {"AddupUntreadSum", "累计退货返款"}};

// An empty amount counts as zero, so a half-filled line doesn't upset a sum.
Currency moneyOf(const TField& f) { return f.IsNull() ? Currency() : f.AsCurrency(); }

bool editing(const TDataSet& rows) { return rows.State() == dsEdit || rows.State() == dsInsert; }

} // namespace

// The base class is initialised before the members, so it still reads the table and names from
// pages before they are moved into m_pages.
TReturnRebateRows::TReturnRebateRows(TvqQueryInputForm& form, TADODataSet& lines, TDataSet& master, const QString& kind,
                                     TReturnRebatePages pages)
    : TRebatePages(form, lines, master, kind, pages.table, pages.names), m_pages(std::move(pages))
{
}

// The links call back into this object from fields of a dataset it merely refers to, so they go
// before the rest of it does.
TReturnRebateRows::~TReturnRebateRows() { m_fieldLinks.clear(); }

void TReturnRebateRows::Open(const QString& billNo)
{
    // Links from the bill opened before go first, so that opening other rows doesn't run
    // amountsChanged.
    m_fieldLinks.clear();
    if (!purchasing::OpenBillRows(m_form, m_lines, m_pages.table, m_kind, billNo)) return;
    purchasing::LabelUnnamedFields(m_lines, Captions);
    for (const char* money : {"TxSum", "UnTxSum", "Tax"}) m_lines.FieldByName(QString::fromLatin1(money)).SetDisplayFormat(QStringLiteral("#,##0.00"));
    for (const char* hidden : {"ID", "BlKindNo", "BlNo", "RowMark", "RtnKindNo", "SaleCost", "Memo", "ShiftToBlKindNo", "ShiftToBlNo",
                               "ShiftToBlRowMark", "AddupUntreadSum"})
        if (TField* f = m_lines.FindField(QString::fromLatin1(hidden))) f->SetVisible(false);
    for (const char* computed : {"RowNo", "UnTxSum", "Tax"})
        if (TColumn* c = m_grid->Columns().FindColumnByField(QString::fromLatin1(computed))) c->SetReadOnly(true);
    // The helpers of the last opening are destroyed before new ones are made, so that two row
    // numberers never work on the same lines.
    m_helpers.clear();
    m_helpers.push_back(std::make_unique<TDatasetRowNum>(&m_lines, QStringLiteral("RowNo")));
    m_helpers.push_back(std::make_unique<TDatasetRowMark>(&m_lines, QStringLiteral("RowMark"), QString()));
    m_fieldLinks.push_back(m_lines.FieldByName(QStringLiteral("TxSum")).OnChange.connect([this](TField&) { amountsChanged(true); }));
    m_fieldLinks.push_back(m_lines.FieldByName(QStringLiteral("Taxrate")).OnChange.connect([this](TField&) { amountsChanged(false); }));
}

// Runs on a change of amount (true) or rate (false). With a company rate of 13, typing 100 on a
// line without a rate sets the rate to 13, which comes back here as a rate change, and net and tax
// are settled from both.
void TReturnRebateRows::amountsChanged(bool amount)
{
    if (!editing(m_lines)) return;
    TField& changed = m_lines.FieldByName(amount ? QStringLiteral("TxSum") : QStringLiteral("Taxrate"));
    // An emptied amount or rate is a zero.
    if (changed.IsNull()) {
        changed.SetValue(amount ? Variant(Currency()) : Variant(0.0));
        return; // the change of the zero comes back here
    }
    TField& rate = m_lines.FieldByName(QStringLiteral("Taxrate"));
    // A zero rate counts as missing on a line being inserted, but on an existing line in edit it
    // is kept as a chosen zero. A company rate of 0.0 means there is none to offer.
    if (amount && m_companyRate != 0.0 && (rate.IsNull() || (m_lines.State() == dsInsert && rate.AsFloat() == 0.0)))
        rate.SetValue(Variant(m_companyRate));
    purchasing::SettleNetAndTax(m_lines);
}

void TReturnRebateRows::CompanyChanged()
{
    TADOConnection* conn = m_form.DataModule() ? &m_form.DataModule()->DBConn : nullptr;
    const TField* company = m_master.Active() ? m_master.FindField(QStringLiteral("ComNo")) : nullptr;
    m_companyRate = conn && company && IsFunctionInUse(QStringLiteral("90"), conn) ? GetCompanyTaxRate(*conn, company->AsString().trimmed()) : 0.0;
    // Without a company rate the lines keep the rates they have.
    if (!entering() || !m_lines.Active() || m_companyRate == 0.0) return;
    TDataSet rows;
    // Walking a clone leaves the grid's current row alone. The field links hang on m_lines, so net
    // and tax are settled here explicitly.
    rows.Clone(m_lines);
    for (rows.First(); !rows.Eof(); rows.Next()) {
        // A typed rate stays where the kind keeps it.
        if (!m_pages.companyRateOnEveryLine && (rows.FieldByName(QStringLiteral("TxSum")).IsNull() || !rows.FieldByName(QStringLiteral("Taxrate")).IsNull()))
            continue;
        rows.Edit();
        rows.FieldByName(QStringLiteral("Taxrate")).SetValue(Variant(m_companyRate));
        purchasing::SettleNetAndTax(rows);
        rows.Post();
    }
}

// A master without the source field, or with a blank one, counts as typed in. DeleteLine makes no
// such test, so lines of a pulled return can still be dropped.
bool TReturnRebateRows::CanAppend() const
{
    // A pulled return gives back the delivery's own rebate lines only.
    const TField* source = m_master.Active() ? m_master.FindField(QStringLiteral("ShiftToBlKindNo")) : nullptr;
    return entering() && m_lines.Active() && (!source || source->AsString().trimmed().isEmpty());
}

void TReturnRebateRows::AppendLine()
{
    if (!CanAppend()) return;
    if (editing(m_lines)) m_lines.Post();
    m_lines.Append();
}

void TReturnRebateRows::DeleteLine()
{
    if (entering() && m_lines.Active() && !m_lines.IsEmpty()) m_lines.Delete();
}

void TReturnRebateRows::Settle()
{
    if (!m_lines.Active()) return;
    purchasing::DropRebateRowsWithoutAmount(m_lines);
    purchasing::SettleRebateRows(m_lines);
}

// Sums over a clone so the current row stays put; closed lines give zero. Amounts of 100.00, empty
// and 20.50 give 120.50.
Currency TReturnRebateRows::TotalOf(const char* field) const
{
    Currency total;
    if (!m_lines.Active()) return total;
    TDataSet rows;
    rows.Clone(const_cast<TADODataSet&>(m_lines));
    for (rows.First(); !rows.Eof(); rows.Next()) total += moneyOf(rows.FieldByName(QString::fromLatin1(field)));
    return total;
}

void TReturnRebateRows::ShowListed(const QString& billNo)
{
    // Closed before the tests, so that choosing no bill also clears the lines of the one shown
    // before.
    Listed.Close();
    TADOConnection* conn = m_form.DataModule() ? &m_form.DataModule()->DBConn : nullptr;
    if (!m_shown || !conn || billNo.isEmpty()) return;
    Listed.SetConnection(conn);
    // The view's name comes from m_pages and is set into the text; kind and number are bound as
    // parameters.
    Listed.SetCommandText(QStringLiteral("SELECT * FROM %1 WHERE BlKindNo = :BlKindNo AND BlNo = :BlNo ORDER BY RowNo").arg(m_pages.listedView));
    Listed.Parameters().ParamByName(QStringLiteral("BlKindNo")).SetValue(Variant(m_kind));
    Listed.Parameters().ParamByName(QStringLiteral("BlNo")).SetValue(Variant(billNo));
    Listed.Open();
    purchasing::LabelUnnamedFields(Listed, Captions);
    for (const char* hidden :
         {"ID", "BlKindNo", "BlNo", "RowMark", "BrdClsNo", "ShiftToBlKindNo", "ShiftToBlNo", "ShiftToBlRowMark", "ComNo", "CAUnitNo", "OperationDt"})
        if (TField* f = Listed.FindField(QString::fromLatin1(hidden))) f->SetVisible(false);
    // The two kinds of return read different views, so a column is formatted or summed where the
    // view has it.
    for (const char* money : {"TxSum", "UnTxSum", "Tax", "AddupUntreadSum"})
        if (TField* f = Listed.FindField(QString::fromLatin1(money))) f->SetDisplayFormat(QStringLiteral("#,##0.00"));
    TDBGridColumns& columns = m_listedGrid->Columns();
    if (TColumn* rowNo = columns.FindColumnByField(QStringLiteral("RowNo"))) rowNo->SetFooter({fvtStaticText, QStringLiteral("合计"), {}});
    for (const char* summed : {"TxSum", "UnTxSum", "Tax", "AddupUntreadSum"})
        if (TColumn* c = columns.FindColumnByField(QString::fromLatin1(summed))) c->SetFooter({fvtSum, {}, QStringLiteral("#,##0.00")});
    // An empty list gets no foot, so no row of sums stands under nothing.
    m_listedGrid->SetFooterRowCount(Listed.IsEmpty() ? 0 : 1);
}

} // namespace orvia::modules::stock_receipts
