/*
 * Keeps the rebate lines of a bill while it is entered and shows those of the listed bill. Open
 * reads the lines and only then connects the field reactions; from there a typed amount or rate
 * flows through amountsChanged into net amount, tax and the class's remaining balance, and a
 * posted or deleted line refreshes the whole balance. CompanyChanged supplies the default tax rate
 * those reactions use. CopyFromOrder fills the same lines from a purchase order and relies on the
 * reactions being connected or absent making no difference to its amounts. Which tables, views and
 * party are used comes from m_side.
 */
#include "modules/stock-receipts/receipts/TReceiptRebates.h"

#include "framework/common/AmountRounding.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/bills/StockBillRoutines.h"
#include "framework/data/datamodules/FunctionSwitches.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/queryinput/TvqQueryInputForm.h"
#include "modules/purchasing/common/PurchaseFormParts.h"
#include "modules/purchasing/common/PurchaseLines.h"
#include "platform/db/Field.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumns.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QVBoxLayout>

#include <cmath>

namespace orvia::modules::stock_receipts {

namespace {

const purchasing::FieldCaption Captions[] = {{"RowNo", "序号"},        {"BrdClsNo", "品牌类别"},     {"BrdClsName", "品牌类别"},
                                             {"TxSum", "返款金额"},    {"Taxrate", "税率"},          {"UnTxSum", "未税金额"},
                                             {"Tax", "税额"},          {"AddupUntreadSum", "累计退货返款"}, {"RtnSum", "品类返款余额"}};

// A null amount counts as zero, so sums and differences below need no test of their own.
Currency moneyOf(const TField& f) { return f.IsNull() ? Currency() : f.AsCurrency(); }

QString moneyText(Currency amount) { return QLocale(QLocale::English).toString(amount.toDouble(), 'f', 2); }

bool editing(const TDataSet& rows) { return rows.State() == dsEdit || rows.State() == dsInsert; }

// A line counts as filled when it names a class or holds an amount or a rate other than zero.
bool filled(TDataSet& row)
{
    const auto nonZero = [&](const char* name) {
        const TField& f = row.FieldByName(QString::fromLatin1(name));
        return !f.IsNull() && f.AsFloat() != 0.0;
    };
    return !row.FieldByName(QStringLiteral("BrdClsNo")).AsString().trimmed().isEmpty() || nonZero("TxSum") || nonZero("Taxrate");
}

} // namespace

// The grid's name is made from the table's: TBC021 becomes GridVBC021. The base class is built
// before m_side, so it still reads side.table before the move empties it.
TReceiptRebates::TReceiptRebates(TvqQueryInputForm& form, TADODataSet& lines, TDataSet& master, const QString& kind, TRebateSide side)
    : TRebatePages(form, lines, master, kind, side.table,
                   {QStringLiteral("TabSheetRtn"), QStringLiteral("TabSheetRtnView"), u"GridV" + side.table.mid(1)}),
      m_side(std::move(side))
{
    // Puts a label and a read-only box above the grid of a page. The cast holds only while the
    // page's layout is a QVBoxLayout.
    const auto balanceRow = [](QWidget* page, const QString& name) {
        auto* row = new QHBoxLayout;
        row->addWidget(new QLabel(QStringLiteral("返款余额:"), page));
        auto* box = new QLineEdit(page);
        box->setObjectName(name);
        box->setReadOnly(true);
        box->setEnabled(false);
        row->addWidget(box);
        row->addStretch();
        static_cast<QVBoxLayout*>(page->layout())->insertLayout(0, row);
        return box;
    };
    m_balance = balanceRow(m_grid->parentWidget(), QStringLiteral("RtnSum"));
    m_listedBalance = balanceRow(m_listedGrid->parentWidget(), QStringLiteral("BRtnSum"));
    // "返款余额" of the list's page always says what the entry page's says.
    connect(m_balance, &QLineEdit::textChanged, m_listedBalance, &QLineEdit::setText);
}

// The connected lambdas hold this object, while the line rows belong to the form and can still
// change after it is gone. The links are therefore cut first.
TReceiptRebates::~TReceiptRebates()
{
    m_fieldLinks.clear();
    m_rowLinks.clear();
}

TADOConnection* TReceiptRebates::connection() const { return m_form.DataModule() ? &m_form.DataModule()->DBConn : nullptr; }

QString TReceiptRebates::masterText(const char* field) const
{
    // A closed master or a field it lacks reads as empty text, which the balance queries below
    // take as nothing to ask for.
    const TField* f = m_master.Active() ? m_master.FindField(QString::fromLatin1(field)) : nullptr;
    return f ? f->AsString().trimmed() : QString();
}

Currency TReceiptRebates::ClassBalance(const QString& company, const QString& supplier, const QString& brandClass) const
{
    TADOConnection* conn = connection();
    // An empty class must stop here: RefreshBalance passes an empty class to the same routine to
    // ask for the balance over the classes, which would be wrong beside a single line.
    if (!conn || company.isEmpty() || supplier.isEmpty() || brandClass.isEmpty()) return {};
    return GetRebateBalance(*conn, company, supplier, brandClass, m_side.party);
}

// Reads the lines of the bill, sets up their columns, works out each line's remaining balance and
// connects the reactions last. It can be called again for another bill; links and helpers of the
// previous one are replaced.
void TReceiptRebates::Open(const QString& billNo)
{
    // Cut before the rows are read, so that loading does not set off amountsChanged. If the rows
    // cannot be opened, the links stay cut.
    m_fieldLinks.clear();
    m_rowLinks.clear();
    // What each line held when read: the balance already counts it.
    if (!purchasing::OpenBillRows(m_form, m_lines, m_side.table, m_kind, billNo,
                                  QStringLiteral(", TxSum AS StoredTxSum, TxSum AS RtnSum")))
        return;
    purchasing::LabelUnnamedFields(m_lines, Captions);
    for (const char* money : {"TxSum", "UnTxSum", "Tax", "AddupUntreadSum", "RtnSum"})
        m_lines.FieldByName(QString::fromLatin1(money)).SetDisplayFormat(QStringLiteral("#,##0.00"));
    for (const char* hidden : {"ID", "BlKindNo", "BlNo", "RowMark", "StoredTxSum", "ShiftToBlKindNo", "ShiftToBlNo", "ShiftToBlRowMark",
                               "RtnKindNo", "SaleCost", "Memo"}) {
        TField* f = m_lines.FindField(QString::fromLatin1(hidden));
        if (!f) continue;
        f->SetVisible(false);
        if (TColumn* c = m_grid->Columns().FindColumnByField(QString::fromLatin1(hidden))) c->SetReadOnly(true);
    }
    // These columns are filled by the code or the query, so typing into them is closed while they
    // stay visible.
    for (const char* computed : {"RowNo", "UnTxSum", "Tax", "AddupUntreadSum", "RtnSum"})
        if (TColumn* c = m_grid->Columns().FindColumnByField(QString::fromLatin1(computed))) c->SetReadOnly(true);
    m_helpers.clear();
    m_helpers.push_back(std::make_unique<TDatasetRowNum>(&m_lines, QStringLiteral("RowNo")));
    m_helpers.push_back(std::make_unique<TDatasetRowMark>(&m_lines, QStringLiteral("RowMark"), QString()));
    {
        // The clone walks the rows so that the current row of m_lines, which the grid shows, stays
        // where it is.
        TDataSet rows;
        rows.Clone(m_lines);
        for (rows.First(); !rows.Eof(); rows.Next()) settleLineBalance(rows);
    }
    // A changed amount may bring in the default rate (true), a changed rate may not (false);
    // otherwise a rate the user has just set could be replaced at once.
    m_fieldLinks.push_back(m_lines.FieldByName(QStringLiteral("TxSum")).OnChange.connect([this](TField&) { amountsChanged(true); }));
    m_fieldLinks.push_back(m_lines.FieldByName(QStringLiteral("Taxrate")).OnChange.connect([this](TField&) { amountsChanged(false); }));
    m_fieldLinks.push_back(m_lines.FieldByName(QStringLiteral("BrdClsNo")).OnChange.connect([this](TField&) {
        if (editing(m_lines)) settleLineBalance(m_lines);
    }));
    for (Event<TDataSet&>* event : {&m_lines.AfterPost, &m_lines.AfterDelete})
        m_rowLinks.push_back(event->connect([this](TDataSet&) { RefreshBalance(); }));
    RefreshBalance();
}

void TReceiptRebates::settleLineBalance(TDataSet& row)
{
    // With a class balance of 500 and a line stored at 100 and now typed as 150, the line shows
    // 500 + 100 - 150 = 450. A new line has no stored amount: 80 typed gives 420.
    const Currency balance =
        ClassBalance(masterText("ComNo"), masterText("CAUnitNo"), row.FieldByName(QStringLiteral("BrdClsNo")).AsString().trimmed());
    // A stored line is in the balance already: as far as it changed, the rest moves with it.
    row.SettleFieldValue(QStringLiteral("RtnSum"), Variant(balance + moneyOf(row.FieldByName(QStringLiteral("StoredTxSum"))) -
                                                           moneyOf(row.FieldByName(QStringLiteral("TxSum")))));
}

void TReceiptRebates::amountsChanged(bool amount)
{
    // Changes in rows that are not being edited are left alone, as the follow-up values could not
    // be written there.
    if (!editing(m_lines)) return;
    TField& changed = m_lines.FieldByName(amount ? QStringLiteral("TxSum") : QStringLiteral("Taxrate"));
    // An emptied amount or rate is a zero.
    if (changed.IsNull()) {
        changed.SetValue(amount ? Variant(Currency()) : Variant(0.0));
        return; // the change of the zero comes back here
    }
    // The rate goes first because net amount and tax are worked out from it. Setting it comes back
    // here with amount false, which does not ask for the default rate again, so the nesting ends
    // after one step.
    if (amount) applyDefaultRate();
    purchasing::SettleNetAndTax(m_lines);
    settleLineBalance(m_lines);
}

// Gives the line the company's rate when it has an amount and no rate yet. In a stored line a rate
// of zero counts as chosen and stays; in a line being inserted it counts as untyped. A company
// rate of zero changes nothing.
void TReceiptRebates::applyDefaultRate()
{
    TField& rate = m_lines.FieldByName(QStringLiteral("Taxrate"));
    // A new line starts at the table's zero rate: that is no rate typed yet.
    const bool untyped = rate.IsNull() || (m_lines.State() == dsInsert && rate.AsFloat() == 0.0);
    if (!m_lines.FieldByName(QStringLiteral("TxSum")).IsNull() && untyped && m_companyRate != 0.0) rate.SetValue(Variant(m_companyRate));
}

void TReceiptRebates::CompanyChanged()
{
    TADOConnection* conn = connection();
    // Without function 90 or a connection the rate is zero, which switches off the default for
    // later lines as well as the loop below.
    m_companyRate = conn && IsFunctionInUse(QStringLiteral("90"), conn) ? GetCompanyTaxRate(*conn, masterText("ComNo")) : 0.0;
    if (entering() && m_lines.Active()) {
        TDataSet rows;
        rows.Clone(m_lines);
        for (rows.First(); !rows.Eof(); rows.Next()) {
            // Lines without an amount get their rate later, when the amount is typed. A rate of
            // zero is not null and therefore stays.
            if (rows.FieldByName(QStringLiteral("TxSum")).IsNull() || !rows.FieldByName(QStringLiteral("Taxrate")).IsNull() ||
                m_companyRate == 0.0)
                continue;
            rows.Edit();
            rows.FieldByName(QStringLiteral("Taxrate")).SetValue(Variant(m_companyRate));
            purchasing::SettleNetAndTax(rows);
            rows.Post();
        }
    }
    RefreshBalance();
}

void TReceiptRebates::AppendLine()
{
    if (!m_lines.Active() || !entering()) return;
    // Posting first makes the line being typed an ordinary row, so the test of the last line sees
    // what it holds.
    if (editing(m_lines)) m_lines.Post();
    m_lines.Last();
    // Asking twice in a row adds one line: the second time the last line is still unfilled and is
    // used as it stands.
    if (m_lines.IsEmpty() || filled(m_lines)) m_lines.Append();
}

void TReceiptRebates::DeleteLine()
{
    // Nothing to say when there is no line or the lines are closed.
    try {
        if (m_lines.Active() && !m_lines.IsEmpty()) m_lines.Delete();
    } catch (const std::exception&) {
    }
}

// Asks for the balance with an empty class, which covers the supplier as a whole. Without a
// connection, company or supplier it shows 0.00. Setting m_balance is enough, since its
// textChanged signal carries the text to the box on the list's page.
void TReceiptRebates::RefreshBalance()
{
    TADOConnection* conn = connection();
    const QString company = masterText("ComNo"), supplier = masterText("CAUnitNo");
    const Currency balance =
        conn && !company.isEmpty() && !supplier.isEmpty() ? GetRebateBalance(*conn, company, supplier, {}, m_side.party) : Currency();
    m_balance->setText(moneyText(balance));
}

void TReceiptRebates::DropEmptyLines()
{
    purchasing::DropRebateRowsWithoutAmount(m_lines);
}

Currency TReceiptRebates::TotalTxSum() const
{
    Currency total;
    if (!m_lines.Active()) return total;
    TDataSet rows;
    // The clone leaves the current row alone, which is what lets this method be const for its
    // callers; the cast is needed because the dataset passed to Clone is not const here. Amounts
    // that are null add zero.
    rows.Clone(const_cast<TADODataSet&>(m_lines));
    for (rows.First(); !rows.Eof(); rows.Next()) total += moneyOf(rows.FieldByName(QStringLiteral("TxSum")));
    return total;
}

void TReceiptRebates::ShowListed(const QString& billNo, const QString& company, const QString& supplier)
{
    // Closed before the test, so that no listed bill, or a page that is not shown, leaves an empty
    // grid and not the lines of the bill listed before.
    Listed.Close();
    TADOConnection* conn = connection();
    if (!m_shown || !conn || billNo.isEmpty()) return;
    // The two view names come from m_side and are put into the text; the values of the bill travel
    // as parameters.
    Listed.SetConnection(conn);
    // Each line with what is left of its class's balance for the bill's company and supplier.
    Listed.SetCommandText(QStringLiteral("SELECT V.*, (SELECT B.RtnSum FROM %1 B WHERE B.ComNo = :ComNo AND B.CAUnitNo = :CAUnitNo AND "
                                         "B.BrdClsNo = V.BrdClsNo) AS RtnSum FROM %2 V WHERE V.BlKindNo = :BlKindNo AND V.BlNo = :BlNo "
                                         "ORDER BY V.RowNo")
                              .arg(m_side.balanceView, m_side.listedView));
    Listed.Parameters().ParamByName(QStringLiteral("ComNo")).SetValue(Variant(company));
    Listed.Parameters().ParamByName(QStringLiteral("CAUnitNo")).SetValue(Variant(supplier));
    Listed.Parameters().ParamByName(QStringLiteral("BlKindNo")).SetValue(Variant(m_kind));
    Listed.Parameters().ParamByName(QStringLiteral("BlNo")).SetValue(Variant(billNo));
    Listed.Open();
    purchasing::LabelUnnamedFields(Listed, Captions);
    for (const char* hidden : {"ID", "BlKindNo", "BlNo", "ComNo", "CAUnitNo", "OperationDt", "BrdClsNo"})
        if (TField* f = Listed.FindField(QString::fromLatin1(hidden))) f->SetVisible(false);
    for (const char* money : {"TxSum", "UnTxSum", "Tax", "AddupUntreadSum", "RtnSum"})
        if (TField* f = Listed.FindField(QString::fromLatin1(money))) f->SetDisplayFormat(QStringLiteral("#,##0.00"));
    TDBGridColumns& columns = m_listedGrid->Columns();
    if (TColumn* rowNo = columns.FindColumnByField(QStringLiteral("RowNo"))) rowNo->SetFooter({fvtStaticText, QStringLiteral("合计"), {}});
    for (const char* summed : {"TxSum", "UnTxSum", "Tax"})
        if (TColumn* c = columns.FindColumnByField(QString::fromLatin1(summed))) c->SetFooter({fvtSum, {}, QStringLiteral("#,##0.00")});
    // The footer row with the sums is shown only when there are lines to sum.
    m_listedGrid->SetFooterRowCount(Listed.IsEmpty() ? 0 : 1);
    m_balance->setText(
        moneyText(!company.isEmpty() && !supplier.isEmpty() ? GetRebateBalance(*conn, company, supplier, {}, m_side.party) : Currency()));
}

// Takes the order's rebate lines in proportion to the goods received. For an order of 10000 with
// 4000 already received, a receipt of 3000 has the share 0.3, so a rebate line of 500 gives 150. A
// receipt of 6000 equals what is open and takes what is left of each line.
void TReceiptRebates::CopyFromOrder(const QString& orderNo, Currency receiptTotal)
{
    TADOConnection* conn = connection();
    if (!conn || !m_lines.Active() || orderNo.isEmpty()) return;
    // Each order line less what rebate lines of earlier receipts took from it.
    auto orderLines = bills::openRows(
        *conn,
        QStringLiteral("SELECT O.BlKindNo, O.BlNo, O.RowMark, O.BrdClsNo, O.Taxrate, O.TxSum, O.UnTxSum, O.Tax, "
                       "O.TxSum - COALESCE(T.TakenTxSum, 0) AS BalanceTxSum, O.UnTxSum - COALESCE(T.TakenUnTxSum, 0) AS BalanceUnTxSum, "
                       "O.Tax - COALESCE(T.TakenTax, 0) AS BalanceTax FROM TBA021 O LEFT OUTER JOIN "
                       "(SELECT ShiftToBlKindNo, ShiftToBlNo, ShiftToBlRowMark, SUM(TxSum) AS TakenTxSum, SUM(UnTxSum) AS TakenUnTxSum, "
                       "SUM(Tax) AS TakenTax FROM TBC021 GROUP BY ShiftToBlKindNo, ShiftToBlNo, ShiftToBlRowMark) T "
                       "ON T.ShiftToBlKindNo = O.BlKindNo AND T.ShiftToBlNo = O.BlNo AND T.ShiftToBlRowMark = O.RowMark "
                       "WHERE O.BlKindNo = 'TBA001' AND O.BlNo = :Order ORDER BY O.RowNo"),
        {{QStringLiteral("Order"), Variant(orderNo)}});
    // An order without rebate lines leaves the receipt's lines as they are.
    if (orderLines->IsEmpty()) return;
    // The order's goods and what of them no receipt has taken yet.
    auto goods = bills::openRows(
        *conn,
        QStringLiteral("SELECT (SELECT SUM(TxSum) FROM TBA002 WHERE BlKindNo = 'TBA001' AND BlNo = :A) AS TxSum, "
                       "(SELECT SUM(TxSum) FROM TBC002 WHERE ShiftToBlKindNo = 'TBA001' AND ShiftToBN = :B) AS TakenTxSum"),
        {{QStringLiteral("A"), Variant(orderNo)}, {QStringLiteral("B"), Variant(orderNo)}});
    const Currency orderTotal = moneyOf(goods->Fields(0));
    const Currency open = orderTotal - moneyOf(goods->Fields(1));
    // Receiving the rest of the order takes all that is left of its rebates; otherwise the receipt's share.
    const bool rest = open == receiptTotal;
    if (!rest && orderTotal == Currency()) return; // no share can be formed of an order without goods amounts
    // The share is kept to four decimal places: 1000 of 3000 is 0.3333, and a rebate line of 900
    // then gives 299.97. For the rest of the order no share is formed, so an order total of zero
    // is not divided by.
    const double share = rest ? 0.0 : std::nearbyint(receiptTotal.toDouble() / orderTotal.toDouble() * 10000.0) / 10000.0;
    // Takes the names of two columns: the order line's full amount, which is multiplied by the
    // share, and its remaining amount, which is used for the rest of the order.
    const auto part = [&](const char* whole, const char* left) {
        return RoundCurrency2(rest ? moneyOf(orderLines->FieldByName(QString::fromLatin1(left)))
                                   : Currency::fromDouble(moneyOf(orderLines->FieldByName(QString::fromLatin1(whole))).toDouble() * share));
    };
    for (orderLines->First(); !orderLines->Eof(); orderLines->Next()) {
        const Variant kind = orderLines->FieldByName(QStringLiteral("BlKindNo")).Value();
        const Variant no = orderLines->FieldByName(QStringLiteral("BlNo")).Value();
        const Variant mark = orderLines->FieldByName(QStringLiteral("RowMark")).Value();
        // A receipt line belongs to an order line when kind, number and row mark agree. The test
        // reads the current row of m_lines, so the search below moves that row.
        const auto sameSource = [&] {
            return m_lines.FieldByName(QStringLiteral("ShiftToBlKindNo")).AsString() == kind.toString() &&
                   m_lines.FieldByName(QStringLiteral("ShiftToBlNo")).AsString() == no.toString() &&
                   m_lines.FieldByName(QStringLiteral("ShiftToBlRowMark")).AsString() == mark.toString();
        };
        // A line already taken from the same order line is changed, not added again, so a repeated
        // copy does not double the rebate.
        m_lines.First();
        while (!m_lines.Eof() && !sameSource()) m_lines.Next();
        if (!m_lines.Eof()) m_lines.Edit();
        else m_lines.Append();
        m_lines.FieldByName(QStringLiteral("BlKindNo")).SetValue(Variant(m_kind));
        m_lines.FieldByName(QStringLiteral("BlNo")).SetValue(m_master.FieldByName(QStringLiteral("BlNo")).Value());
        m_lines.FieldByName(QStringLiteral("BrdClsNo")).SetValue(orderLines->FieldByName(QStringLiteral("BrdClsNo")).Value());
        m_lines.FieldByName(QStringLiteral("Taxrate")).SetValue(orderLines->FieldByName(QStringLiteral("Taxrate")).Value());
        m_lines.FieldByName(QStringLiteral("ShiftToBlKindNo")).SetValue(kind);
        m_lines.FieldByName(QStringLiteral("ShiftToBlNo")).SetValue(no);
        m_lines.FieldByName(QStringLiteral("ShiftToBlRowMark")).SetValue(mark);
        // The amounts as the order's share gives them, not as the rate would make them of the amount.
        const Currency txSum = part("TxSum", "BalanceTxSum"), unTxSum = part("UnTxSum", "BalanceUnTxSum"), tax = part("Tax", "BalanceTax");
        // Setting TxSum runs the OnChange reaction, which works out net amount and tax from the
        // rate. The two amounts of the order must be written after it, or they would be
        // overwritten.
        m_lines.FieldByName(QStringLiteral("TxSum")).SetValue(Variant(txSum));
        m_lines.FieldByName(QStringLiteral("UnTxSum")).SetValue(Variant(unTxSum));
        m_lines.FieldByName(QStringLiteral("Tax")).SetValue(Variant(tax));
        m_lines.Post();
    }
    m_lines.First();
    RefreshBalance();
}

} // namespace orvia::modules::stock_receipts
