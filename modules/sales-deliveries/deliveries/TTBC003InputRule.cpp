/*
 * Checks a sales delivery before it is saved and carries its effects to the records around it:
 * order lines, lent goods, contract, rebates, credit standing, delivery text and stock. BeforeSave
 * runs the checks, which either throw or decide the state the bill is saved in. The hooks before
 * and after posting then write back to the sources, book the stock and store the credit link and
 * the text. The two halves share members such as SaveMode, m_spendsRebates, m_lentGoods and
 * CredStandingNo, so the hooks rely on BeforeSave having run for the same bill. Some checks are
 * repeated inside the save, because other clients may have saved in between.
 */
#include "modules/sales-deliveries/deliveries/TTBC003InputRule.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/bills/NegativeStock.h"
#include "framework/data/bills/StockBillRoutines.h"
#include "framework/data/bills/TBillWriteBack.h"
#include "framework/data/bills/TTimeCalculate.h"
#include "framework/data/checks/ClosedPeriods.h"
#include "framework/data/checks/ContractSums.h"
#include "framework/data/datamodules/FunctionSwitches.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/forms/TCheckFields.h"
#include "modules/purchasing/common/PurchaseLines.h"
#include "platform/core/Currency.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

#include <algorithm>
#include <cmath>

namespace orvia::modules::sales_deliveries {

namespace {

const QString SalesOrder = QStringLiteral("TBB001");
const QString DeliveryTextClass = QStringLiteral("1");
constexpr int RebateRowsKey = 5;
const QString RebateShortage = QStringLiteral("\"返款信息\"的返款余额不足，请检查！");

// A null amount counts as zero, so that sums and comparisons need no test of their own.
Currency moneyOf(const TField& f) { return f.IsNull() ? Currency() : f.AsCurrency(); }

} // namespace

// A static inside the function is built on the first call, so the order in which files are
// initialised does not matter to its users.
const QString& TTBC003InputRule::Kind()
{
    static const QString kind = QStringLiteral("TBC003");
    return kind;
}

TTBC003InputRule::TTBC003InputRule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master,
                                   TADODataSet* detail, TADODataSet* list)
    : TReceiptBillRule(connection, descriptor, master, detail, list, Kind())
{
}

// Kind of the bill this delivery was made from, trimmed so that padded codes compare equal.
QString TTBC003InputRule::sourceKind() const
{
    return Master().FieldByName(QStringLiteral("ShiftToBlKindNo")).AsString().trimmed();
}

bool TTBC003InputRule::FromLendOut() const { return bills::TLentGoodsSale::IsLendOutKind(sourceKind()); }

// Keeps the pointer for checkRebates and registers the same rows with the base as the bill's
// TBC022 rows.
void TTBC003InputRule::SetRebateRows(TADODataSet* rows)
{
    m_rebates = rows;
    AddBillRows(RebateRowsKey, rows, QStringLiteral("TBC022"), QStringLiteral("BlKindNo,BlNo,RowNo,RowMark,TxSum,Taxrate,UnTxSum,Tax,BrdClsNo"));
}

// Drops the rows that spend nothing, settles the rest and compares them with the customer's
// balances, first in total and then by brand class. On a change the stored amounts are credited
// first: with 100 stored and 20 left, 110 passes because it asks for 10 more, while 130 asks for
// 30 and is refused.
void TTBC003InputRule::checkRebates()
{
    // Cleared before the early returns, so that a bill without rebates does not inherit the mark
    // of the bill saved before it.
    m_spendsRebates = false;
    if (!m_rebates || !m_rebates->Active()) return;
    // A row still being typed is posted first, otherwise its values would not be settled with the
    // others.
    if (m_rebates->State() == dsEdit || m_rebates->State() == dsInsert) m_rebates->Post();
    // A row without a class or an amount above zero spends nothing.
    for (m_rebates->First(); !m_rebates->Eof();) {
        // Deleting brings the next row under the cursor, so the loop steps on just for a row it
        // keeps.
        if (m_rebates->FieldByName(QStringLiteral("BrdClsNo")).AsString().trimmed().isEmpty() ||
            moneyOf(m_rebates->FieldByName(QStringLiteral("TxSum"))) <= Currency())
            m_rebates->Delete();
        else m_rebates->Next();
    }
    // Spending less never takes a balance below zero.
    if (m_rebates->IsEmpty()) return;
    // Amounts to the cent (ties to even), the tax the difference, so that the two add up to the amount.
    const std::map<QString, Currency> byClass = purchasing::SettleRebateRows(*m_rebates);
    SetFieldValueAll(*m_rebates, QStringLiteral("BlKindNo"), Kind());
    const QString company = Master().FieldByName(QStringLiteral("ComNo")).AsString().trimmed();
    const QString customer = Master().FieldByName(QStringLiteral("CAUnitNo")).AsString().trimmed();
    const bills::SqlArgs unit{{QStringLiteral("ComNo"), Variant(company)}, {QStringLiteral("CAUnitNo"), Variant(customer)}};
    auto classes = bills::openRows(*Connection(),
                                   QStringLiteral("SELECT BrdClsNo, RtnSum FROM VBC022_Balance WHERE ComNo = :ComNo AND CAUnitNo = :CAUnitNo"), unit);
    if (classes->IsEmpty()) throw EDatabaseError(GetPhrase(8008));
    std::map<QString, Currency> left;
    Currency available;
    for (classes->First(); !classes->Eof(); classes->Next()) {
        left[classes->Fields(0).AsString().trimmed()] = moneyOf(classes->Fields(1));
        available += moneyOf(classes->Fields(1));
    }
    // The balance counts what this delivery spent as it is stored: a change gives that back first.
    std::map<QString, Currency> stored;
    Currency storedTotal;
    // A new delivery has nothing stored, so both stored figures stay at zero for it.
    if (SaveMode == SaveModes::Modify) {
        auto rows = bills::openRows(*Connection(),
                                    QStringLiteral("SELECT BrdClsNo, SUM(TxSum) FROM TBC022 WHERE BlKindNo = :Kind AND BlNo = :No GROUP BY BrdClsNo"),
                                    {{QStringLiteral("Kind"), Kind()}, {QStringLiteral("No"), Master().FieldByName(QStringLiteral("BlNo")).Value()}});
        for (rows->First(); !rows->Eof(); rows->Next()) {
            stored[rows->Fields(0).AsString().trimmed()] = moneyOf(rows->Fields(1));
            storedTotal += moneyOf(rows->Fields(1));
        }
    }
    Currency spent;
    for (const auto& [cls, amount] : byClass) spent += amount;
    // The total can refuse what the classes allow: with balances of 100 and -30 there are 70
    // available, so spending 80 from the first class fails here although that class alone would
    // cover it.
    if (spent - storedTotal > available) throw EDatabaseError(GetPhrase(8007));
    // A class missing from either map reads as zero, so a class without a balance row cannot be
    // spent from.
    for (const auto& [cls, amount] : byClass)
        if (amount - stored[cls] > left[cls]) {
            // The first row of the class short of its balance is the one shown.
            for (m_rebates->First(); !m_rebates->Eof(); m_rebates->Next())
                if (m_rebates->FieldByName(QStringLiteral("BrdClsNo")).AsString().trimmed() == cls) break;
            throw EDatabaseError(RebateShortage);
        }
    // Reached when rows are left and all of them passed; queueRebateBalanceCheck runs on this
    // mark.
    m_spendsRebates = true;
}

void TTBC003InputRule::queueRebateBalanceCheck()
{
    if (!m_spendsRebates) return;
    // After the rows are written, in the save's transaction: a delivery saved meanwhile by another
    // client may have spent the same balance.
    bills::callProcedure(*Connection(), QStringLiteral("CheckSalesRebateBalance;1"),
                         {{QStringLiteral("@BlNo"), Master().FieldByName(QStringLiteral("BlNo")).AsString()}});
}

// Sets up the helper for goods sold out of a lend-out. The save and write-back methods test
// m_lentGoods for null, so it must be dropped for any other delivery, or the helper of an earlier
// bill would be used again.
void TTBC003InputRule::prepareLentGoods()
{
    if (!FromLendOut()) {
        m_lentGoods.reset();
        return;
    }
    bills::TLentGoodsSale::Setup setup;
    setup.billKind = Kind();
    setup.lineTable = QStringLiteral("TBC004");
    setup.summed << QStringLiteral("SaleCost");
    // The helper gets the same line fields as the rule's own detail field list, so a field added
    // there reaches it too.
    for (const QString& f : GetDatasetInfo(DatasetKind::Detail)->FieldList.split(u',', Qt::SkipEmptyParts)) setup.written << f.trimmed();
    m_lentGoods = std::make_unique<bills::TLentGoodsSale>(*Connection(), setup);
    m_lentGoods->Prepare(Master(), Lines(), sourceKind(), SaveMode);
}

void TTBC003InputRule::AppendSave()
{
    TReceiptBillRule::AppendSave();
    // After the flow's steps in the same batch, so that the lend-return takes the state they leave.
    if (m_lentGoods)
        bills::TLentGoodsSale::CopyStatesToLendReturns(*Connection(), Kind(), QStringLiteral("TBC003"),
                                                       {Master().FieldByName(QStringLiteral("BlNo")).AsString()});
}

// Keeps the order of AppendSave: the base's steps first, then the copy of the states they leave.
void TTBC003InputRule::EditSave()
{
    TReceiptBillRule::EditSave();
    if (m_lentGoods)
        bills::TLentGoodsSale::CopyStatesToLendReturns(*Connection(), Kind(), QStringLiteral("TBC003"),
                                                       {Master().FieldByName(QStringLiteral("BlNo")).AsString()});
}

// Both the kind and the number are needed; a delivery that carries the kind without an order
// number is treated as one typed in.
bool TTBC003InputRule::fromOrder() const
{
    return sourceKind() == SalesOrder && !Master().FieldByName(QStringLiteral("ShiftToBN")).AsString().trimmed().isEmpty();
}

// Runs the checks and settles BlProcStateNo. Required fields, dates and contract come first, then
// stock, rebates, credit and price, because the later ones may change the state or ask the user.
void TTBC003InputRule::BeforeSave()
{
    TADODataSet& master = Master();
    // The steps below write into the master record, which needs edit mode; an empty dataset has no
    // record to edit.
    if (master.State() == dsBrowse && !master.IsEmpty()) master.Edit();
    if (SaveMode == SaveModes::Delete) {
        // A deletion skips the content checks but still needs the lent goods helper, and needs it
        // before BeforeDeleteBill removes the lines and writes back.
        prepareLentGoods();
        return;
    }
    TField& type = master.FieldByName(QStringLiteral("OperationTypeNo"));
    // A blank type is turned into null, so that no empty string is stored as a code.
    if (type.AsString().trimmed().isEmpty()) type.SetValue(Variant::null());
    TCheckFields check(&master, master.FieldByName(QStringLiteral("ShiftToBN")).AsString(), &Lines(), Connection());
    check.RequiredMasterFields = QStringLiteral("BlNo,OperationDt,ComNo,CAUnitNo,EmpNo,DeptNo,DepotNo,RecManNo,OperationTypeNo,AccountDt,"
                                                "SquareDtStartDt");
    check.RequiredDetailFields = QStringLiteral("PrdWithinNo,MainMeasUnitNo,Num,Price,TxSum,Taxrate,UnTxSum,Tax");
    // Customer, operation type, credit days and settlement start are not demanded of a delivery
    // made from an order, hence the shorter list below.
    if (fromOrder()) {
        // What the order lines still hold binds inside the save; this tells the user early.
        check.RequiredMasterFields = QStringLiteral("BlNo,OperationDt,ComNo,EmpNo,DeptNo,DepotNo,RecManNo");
        check.SourceTable = QStringLiteral("TBB002");
        check.SourceNumField = QStringLiteral("MainNum");
    }
    check.WriteMode = SaveMode;
    check.Check();
    checkSettleDate();
    checkContractUnsoldSum();
    // A delivery still waiting for its submission meets the stock again; one that moved its goods is
    // checked by the stock booking itself.
    bool waiting = SaveMode == SaveModes::Append;
    // The mark is read from the stored bill, not from the dataset on the screen. A PutInMark of 1
    // means the delivery still waits; if no row is found it does not count as waiting.
    if (SaveMode == SaveModes::Modify) {
        auto stored = bills::openRows(*Connection(), QStringLiteral("SELECT PutInMark FROM TBC003 WHERE BlKindNo = :Kind AND BlNo = :No"),
                                      {{QStringLiteral("Kind"), Kind()}, {QStringLiteral("No"), master.FieldByName(QStringLiteral("BlNo")).Value()}});
        waiting = !stored->IsEmpty() && stored->Fields(0).AsInteger() == 1;
    }
    // Lent goods left the depot with their lend-out: the depot's stock is not theirs to meet.
    if (waiting && !FromLendOut()) {
        bills::ApplyNegativeStockControl(*Connection(), master, Lines(), master.FieldByName(QStringLiteral("DepotNo")).AsString().trimmed(),
                                         QStringLiteral("Num"), WarnShortage);
        // Without "自动提交" the delivery waits for its submission whatever the depot holds.
        if (!NotWarnOnly && bills::IsNegativeStockWarnOnly(*Connection())) {
            if (master.State() == dsBrowse) master.Edit();
            // State and mark belong together: the release further down turns a plain "MAK" into
            // "STA" but leaves one with PutInMark 1 alone.
            master.FieldByName(QStringLiteral("BlProcStateNo")).SetValue(QStringLiteral("MAK"));
            master.FieldByName(QStringLiteral("PutInMark")).SetValue(Variant(1));
        }
    }
    checkRebates();
    // Must come before checkPriceLimit, because it clears the flags of both approvals; the other
    // way round a price approval just found necessary would be lost.
    checkCreditStanding();
    checkPriceLimit();
    if (master.State() == dsBrowse) master.Edit();
    // A delivery that waits for an approval stays out of the stock and the flow until it has it.
    TField& state = master.FieldByName(QStringLiteral("BlProcStateNo"));
    if (m_creditApprovalNeeded || m_priceApprovalNeeded) state.SetValue(QStringLiteral("MAK"));
    // Nothing holds it back any more: it goes when saved.
    else if (state.AsString().trimmed() == u"MAK" && master.FieldByName(QStringLiteral("PutInMark")).AsInteger() != 1)
        state.SetValue(QStringLiteral("STA"));
    // Comes last, so that the helper is given the master and lines as the checks above have left
    // them.
    prepareLentGoods();
}

// Lists the reasons why a standing does not hold the delivery, as phrase numbers in the order the
// user reads them. An empty list means that no approval is needed. It works on the given facts
// alone, without reading the database.
QList<int> TTBC003InputRule::CreditProblems(const CreditFacts& f)
{
    QList<int> out;
    // The last valid day still counts, and a standing without a date is not tested here.
    if (f.hasValidity && f.validUntil < f.businessDay) out << 8014;
    // With 30 credit days, a delivery dated 30 days before today passes and one dated 31 days
    // before is reported.
    if (f.businessDay.daysTo(f.today) > f.accountDays) out << 8015;
    // Amounts to the cent: 0.004 over the standing is no shortfall.
    if (std::llround((f.unused - f.added) * 100) < 0) out << 8016;
    if (f.overdue) out << 8017;
    // Compares the days themselves: a standing limited to 30 days does not hold a delivery that
    // grants 45.
    if (f.periodLimit < f.accountDays) out << 8176;
    return out;
}

// Adds up how far the lines lie above or below their lowest prices; a negative result asks for an
// approval. Lines offset one another: 5 pieces at 12 against 10 give +10, 4 pieces at 8 against 10
// give -8, and the margin of 2 passes. A lowest price of zero means that none is set, and the line
// is left out.
Currency TTBC003InputRule::PriceLimitMargin(const std::vector<PricedLine>& lines)
{
    Currency margin;
    for (const PricedLine& l : lines)
        if (l.lowest != Currency()) margin += ((l.price - l.lowest) * Currency::fromDouble(l.num)).rounded(2);
    return margin;
}

// A product without a price in any source comes back as zero, which PriceLimitMargin reads as no
// limit.
Currency TTBC003InputRule::LowestSalePrice(TADOConnection& connection, const QString& depot, const QString& product)
{
    return LowestSalePrices(connection, depot, {product}).value(product.trimmed());
}

// Looks for lowest prices in three places, the more specific first: the price kinds of the depot,
// the price kinds tied to no depot, then the product's own MinSalePrc. Products that none of them
// prices are missing from the result.
QHash<QString, Currency> TTBC003InputRule::LowestSalePrices(TADOConnection& connection, const QString& depot, const QStringList& products)
{
    // A column name cannot be bound as a parameter, so the stored name is matched against this
    // list and the list's own spelling goes into the SQL text.
    static const QStringList priceColumns = {"Prc1", "Prc2", "Prc3", "Prc4", "Prc5", "Prc6", "Prc7", "Prc8", "Prc9", "Prc10"};
    QHash<QString, Currency> out;
    QStringList open;
    // Blank and repeated products are dropped, so that a product on several lines is asked for
    // once.
    for (const QString& p : products)
        if (const QString no = p.trimmed(); !no.isEmpty() && !open.contains(no)) open << no;
    // Each source in turn for the products none before it priced: a product's first price above zero, in
    // the order of the rows. `text` holds "%1" for the list of the products' marks.
    const auto take = [&](const QString& text, bills::SqlArgs args) {
        // With nothing left to price the query is skipped; an empty IN list would not be valid
        // SQL.
        if (open.isEmpty()) return;
        QStringList marks;
        for (int i = 0; i < open.size(); ++i) {
            marks << QStringLiteral(":P%1").arg(i);
            args.push_back({QStringLiteral("P%1").arg(i), Variant(open[i])});
        }
        auto rows = bills::openRows(connection, text.arg(marks.join(u", ")), args);
        for (rows->First(); !rows->Eof(); rows->Next()) {
            const QString no = rows->Fields(0).AsString().trimmed();
            // A null or zero price does not settle a product: a later row, or the next source, may
            // still price it.
            if (out.contains(no) || rows->Fields(1).IsNull() || rows->Fields(1).AsCurrency() <= Currency()) continue;
            out.insert(no, rows->Fields(1).AsCurrency());
        }
        // What was priced leaves the list, so a product priced by the depot is not looked up again
        // in the general kinds.
        open.removeIf([&](const QString& no) { return out.contains(no); });
    };
    if (!depot.isEmpty() && !open.isEmpty()) {
        auto kinds = bills::openRows(connection, QStringLiteral("SELECT PrcProjKindNo, MinPrcProj FROM TBB029 WHERE PrcdiffCondGroup = :Depot "
                                                                "ORDER BY PrcProjKindNo"),
                                     {{QStringLiteral("Depot"), Variant(depot)}});
        if (!kinds->IsEmpty()) {
            // The column the depot's first kind keeps its lowest prices in; a name outside the price columns holds none.
            const QString column = kinds->Fields(1).AsString().trimmed();
            const auto known = std::find_if(priceColumns.begin(), priceColumns.end(),
                                            [&](const QString& c) { return c.compare(column, Qt::CaseInsensitive) == 0; });
            if (known != priceColumns.end()) {
                QStringList marks;
                bills::SqlArgs args;
                int i = 0;
                for (kinds->First(); !kinds->Eof(); kinds->Next()) {
                    marks << QStringLiteral(":K%1").arg(++i);
                    args.push_back({QStringLiteral("K%1").arg(i), kinds->Fields(0).Value()});
                }
                // Putting "%1" in as the third argument leaves that mark in the text for take to
                // replace with the products. The three arguments are filled in one pass, so the
                // inserted mark is not itself replaced here.
                take(QStringLiteral("SELECT PrdNo, %1 FROM TBB030 WHERE PrcProjKindNo IN (%2) AND PrdNo IN (%3) ORDER BY PrcProjKindNo")
                         .arg(*known, marks.join(u", "), QStringLiteral("%1")),
                     args);
            }
        }
    }
    take(QStringLiteral("SELECT R.PrdNo, R.Prc1 FROM TBB030 R INNER JOIN TBB029 K ON K.PrcProjKindNo = R.PrcProjKindNo WHERE "
                        "K.PrcdiffCondGroup IS NULL AND R.PrdNo IN (%1) ORDER BY R.PrcProjKindNo"),
         {});
    take(QStringLiteral("SELECT PrdWithinNo, MinSalePrc FROM TAF068 WHERE PrdWithinNo IN (%1)"), {});
    return out;
}

// Decides whether the delivery needs a price approval and records it in LimitPrcExamineMark: 1
// when the margin is negative, 0 when it is not.
void TTBC003InputRule::checkPriceLimit()
{
    TADODataSet& master = Master();
    TField& mark = master.FieldByName(QStringLiteral("LimitPrcExamineMark"));
    // A mark of 2 ends the check and stays as it is, as does any mark while function 5 is not in
    // use.
    if (!IsFunctionInUse(QStringLiteral("5"), Connection()) || mark.AsInteger() == 2) return;
    std::vector<PricedLine> priced;
    TDataSet lines;
    // The lines are walked through a clone, so that the cursor of the lines being edited stays
    // where it is.
    lines.Clone(Lines());
    const QString depot = master.FieldByName(QStringLiteral("DepotNo")).AsString().trimmed();
    // All products are gathered first, so that the prices come from a few queries and not from
    // several per line.
    QStringList products;
    for (lines.First(); !lines.Eof(); lines.Next()) products << lines.FieldByName(QStringLiteral("PrdWithinNo")).AsString().trimmed();
    const QHash<QString, Currency> lowest = LowestSalePrices(*Connection(), depot, products);
    for (lines.First(); !lines.Eof(); lines.Next()) {
        const TField& price = lines.FieldByName(QStringLiteral("Price"));
        priced.push_back({price.IsNull() ? Currency() : price.AsCurrency(),
                          lowest.value(lines.FieldByName(QStringLiteral("PrdWithinNo")).AsString().trimmed()),
                          lines.FieldByName(QStringLiteral("Num")).Value().toDoubleOr(0.0)});
    }
    if (master.State() == dsBrowse) master.Edit();
    if (PriceLimitMargin(priced) < Currency()) {
        if (WarnBelowLowestPrice) WarnBelowLowestPrice(QStringLiteral("销售商品价格低于最低售价，需要进行价格审批！"));
        mark.SetValue(Variant(1));
        master.FieldByName(QStringLiteral("BlProcStateNo")).SetValue(QStringLiteral("MAK"));
        m_priceApprovalNeeded = true;
    } else {
        // Takes back a 1 from an earlier save once the prices have been raised enough.
        mark.SetValue(Variant(0));
    }
}

// Finds the credit standing the delivery uses and tests it against the customer, the department
// and the facts of the bill. A missing standing or a department outside its list stops the save; a
// standing that does not hold lets it go on, waiting for an approval.
void TTBC003InputRule::checkCreditStanding()
{
    m_creditApprovalNeeded = false;
    m_priceApprovalNeeded = false;
    m_dropWaitingLink = false;
    if (!IsFunctionInUse(QStringLiteral("19"), Connection())) return;
    TADODataSet& master = Master();
    const Variant customer = master.FieldByName(QStringLiteral("CAUnitNo")).Value();
    const Variant billNo = master.FieldByName(QStringLiteral("BlNo")).Value();
    auto controlled = bills::openRows(*Connection(), QStringLiteral("SELECT IfCredStandingContl FROM TAF071 WHERE CAUnitNo = :Unit"),
                                      {{QStringLiteral("Unit"), customer}});
    auto link = bills::openRows(*Connection(),
                                QStringLiteral("SELECT CredStandingNo, CredStandingExamineState, Sum FROM TAF218 WHERE BlKindNo = :Kind AND BlNo = :No"),
                                {{QStringLiteral("Kind"), Kind()}, {QStringLiteral("No"), billNo}});
    if (controlled->IsEmpty() || controlled->Fields(0).AsInteger() != 1) {
        // Not under credit control: a link still waiting for its approval goes with the save.
        CredStandingNo.clear();
        // Only a stored delivery can have a link to drop, and only one whose approval state is 0
        // is marked; saveCreditLink removes it.
        m_dropWaitingLink = SaveMode == SaveModes::Modify && !link->IsEmpty() && link->Fields(1).AsInteger() == 0;
        return;
    }
    // State 1 is a given approval, and the standing is not tested again.
    if (!link->IsEmpty() && link->Fields(1).AsInteger() == 1) return;
    // The standing chosen for this save goes before the one the stored link names.
    QString standing = CredStandingNo.trimmed();
    if (standing.isEmpty() && !link->IsEmpty()) standing = link->Fields(0).AsString().trimmed();
    if (standing.isEmpty()) throw EDatabaseError(GetPhrase(8011));
    auto row = bills::openRows(*Connection(),
                               QStringLiteral("SELECT VolidPeriod, UnUseSum, IfoverdueState, CredStandingPeriodLimit, OperationDeptList FROM "
                                              "VAF217 WHERE CredStandingNo = :No"),
                               {{QStringLiteral("No"), Variant(standing)}});
    if (row->IsEmpty()) throw EDatabaseError(GetPhrase(8011));
    // Whole items of the list: a department listed, or one below it.
    const QString depts = row->FieldByName(QStringLiteral("OperationDeptList")).AsString().trimmed();
    if (!depts.isEmpty()) {
        auto path = bills::openRows(*Connection(), QStringLiteral("SELECT NoPath FROM TAF066 WHERE DeptNo = :Dept"),
                                    {{QStringLiteral("Dept"), master.FieldByName(QStringLiteral("DeptNo")).Value()}});
        const QString own = master.FieldByName(QStringLiteral("DeptNo")).AsString().trimmed();
        const QString noPath = path->IsEmpty() ? QString() : path->Fields(0).AsString();
        bool allowed = false;
        for (QString item : depts.split(u',', Qt::SkipEmptyParts)) {
            item = item.trimmed();
            // List items may be wrapped in single quotes; these are taken off before comparing.
            if (item.size() >= 2 && item.startsWith(u'\'') && item.endsWith(u'\'')) item = item.mid(1, item.size() - 2).trimmed();
            // The slashes make the match cover a whole path step: D01 is found in "/D01/D0102/",
            // while D0 is not.
            if (!item.isEmpty() && (item == own || noPath.contains(u'/' + item + u'/'))) allowed = true;
        }
        if (!allowed) throw EDatabaseError(GetPhrase(8012));
    }
    CreditFacts facts;
    const TField& valid = row->FieldByName(QStringLiteral("VolidPeriod"));
    facts.hasValidity = !valid.IsNull();
    if (facts.hasValidity) facts.validUntil = valid.AsDateTime().toQDateTime().date();
    facts.businessDay = master.FieldByName(QStringLiteral("OperationDt")).AsDateTime().toQDateTime().date();
    // Today is taken from the server, so a wrong clock on the client does not change the result.
    facts.today = GetServerDateTime(Connection()).toQDateTime().date();
    facts.accountDays = master.FieldByName(QStringLiteral("AccountDt")).AsInteger();
    facts.periodLimit = row->FieldByName(QStringLiteral("CredStandingPeriodLimit")).AsInteger();
    facts.unused = row->FieldByName(QStringLiteral("UnUseSum")).Value().toDoubleOr(0.0);
    facts.overdue = row->FieldByName(QStringLiteral("IfoverdueState")).AsInteger() == 1;
    // What the bill adds: its amount now, less what its link to this standing counts already.
    TDataSet lines;
    lines.Clone(Lines());
    for (lines.First(); !lines.Eof(); lines.Next()) facts.added += lines.FieldByName(QStringLiteral("TxSum")).Value().toDoubleOr(0.0);
    // With 500 already counted by the link and a bill of 700, only 200 is added. If another
    // standing was chosen, the whole 700 counts against it.
    if (!link->IsEmpty() && link->Fields(0).AsString().trimmed() == standing) facts.added -= link->Fields(2).Value().toDoubleOr(0.0);
    // Kept for saveCreditLink, also when the number came from the stored link.
    CredStandingNo = standing;
    const QList<int> problems = CreditProblems(facts);
    if (problems.isEmpty()) return;
    QString text = GetPhrase(8018);
    for (int i = 0; i < problems.size(); ++i) text += QStringLiteral("\r\n%1、").arg(i + 1) + GetPhrase(problems[i]);
    // Declining ends the save with EAbort and an empty text. Where no question is hooked up, the
    // save goes on and the delivery waits for its approval.
    if (AskCreditApproval && !AskCreditApproval(text)) throw EAbort(QString());
    m_creditApprovalNeeded = true;
}

// Applies to deliveries made from a contract (kind TBC046_3) and compares their total with what
// the contract has left; a total equal to the rest passes. It refuses early, and
// recheckContractOpenSum tests again inside the save.
void TTBC003InputRule::checkContractUnsoldSum()
{
    const QString contract = Master().FieldByName(QStringLiteral("ShiftToBN")).AsString().trimmed();
    if (sourceKind() != u"TBC046_3" || contract.isEmpty()) return;
    Currency total;
    TDataSet lines;
    lines.Clone(Lines());
    for (lines.First(); !lines.Eof(); lines.Next())
        if (const TField& sum = lines.FieldByName(QStringLiteral("TxSum")); !sum.IsNull()) total += sum.AsCurrency();
    // Up to what the contract has left, to the cent.
    if (total > checks::GetContractUnsoldSum(*Connection(), contract, Master().FieldByName(QStringLiteral("BlNo")).AsString().trimmed()))
        throw EDatabaseError(GetPhrase(8185));
}

void TTBC003InputRule::recheckContractOpenSum()
{
    const QString contract = Master().FieldByName(QStringLiteral("ShiftToBN")).AsString().trimmed();
    if (sourceKind() != u"TBC046_3" || contract.isEmpty()) return;
    // Inside the save: another client's delivery of the same contract, saved meanwhile, counts.
    checks::RecheckContractOpenSum(*Connection(), QStringLiteral("ContractOpenSum;1"), contract,
                                   Master().FieldByName(QStringLiteral("BlNo")).AsString().trimmed(), Lines());
}

// A new delivery is judged by its day alone. A changed one is judged by the step from its stored
// day to the new one, so the stored date has to be read first.
void TTBC003InputRule::checkSettleDate()
{
    TADODataSet& master = Master();
    const QString closing = QStringLiteral("SETTLEACCOUNT");
    const QString company = master.FieldByName(QStringLiteral("ComNo")).AsString().trimmed();
    const DateTime day = master.FieldByName(QStringLiteral("OperationDt")).AsDateTime();
    bool refused = false;
    if (SaveMode == SaveModes::Append) {
        refused = !checks::IsAfterCheckoutMonth(closing, company, day, Connection());
    } else {
        // Only a move out of an open month into a closed one; the stored date is the server's.
        auto stored = bills::openRows(*Connection(), QStringLiteral("SELECT OperationDt FROM TBC003 WHERE BlKindNo = :Kind AND BlNo = :No"),
                                      {{QStringLiteral("Kind"), Kind()}, {QStringLiteral("No"), master.FieldByName(QStringLiteral("BlNo")).Value()}});
        if (!stored->IsEmpty() && !stored->Fields(0).IsNull())
            refused = checks::GetCheckoutCompareState(closing, company, stored->Fields(0).AsDateTime(), day, Connection()) == 3;
    }
    if (refused) throw EDatabaseError(QStringLiteral("业务日期不能小于结账日期！！！"));
}

// Hands the lines to the bills they came from: the lent goods helper when BeforeSave prepared one,
// and the order lines when the delivery names an order. A delivery from neither writes nothing
// back.
void TTBC003InputRule::writeBackSources()
{
    if (m_lentGoods) m_lentGoods->Write(Master(), Lines());
    if (!fromOrder()) return;
    // The delivered quantities and sums as increments on the order lines, never past a line's quantity.
    bills::TBillWriteBack back(SalesOrder, &Master(), &Lines());
    back.DetailTable = QStringLiteral("TBC004");
    back.SourceTable = QStringLiteral("TBB002");
    back.LimitField = QStringLiteral("MainNum");
    // A line naming an order line the order does not have would deliver past it.
    back.RequireSourceRow = true;
    back.WriteBack();
}

// Deletes the stored text and inserts the current one, so new, changed and emptied texts take the
// same path. With keep false it stops after the deletion. Texts of the same bill under another
// ClsNo are not touched.
void TTBC003InputRule::saveDeliveryText(bool keep)
{
    const bills::SqlArgs bill{{QStringLiteral("Kind"), Kind()},
                              {QStringLiteral("No"), Master().FieldByName(QStringLiteral("BlNo")).Value()},
                              {QStringLiteral("Cls"), DeliveryTextClass}};
    bills::execute(*Connection(), QStringLiteral("DELETE FROM TAF311 WHERE BlKindNo = :Kind AND BlNo = :No AND ClsNo = :Cls"), bill);
    const QString text = DeliveryText.trimmed();
    if (!keep || text.isEmpty()) return;
    bills::SqlArgs row = bill;
    row.push_back({QStringLiteral("Text"), Variant(text)});
    bills::execute(*Connection(), QStringLiteral("INSERT INTO TAF311 (BlKindNo, BlNo, ClsNo, AddMessage) VALUES (:Kind, :No, :Cls, :Text)"),
                   row);
}

// Brings the delivery's row in TAF218 into line with the save. Staying on an approved standing
// just updates the sum; moving to another one deletes the old row and inserts one with state 0.
void TTBC003InputRule::saveCreditLink(bool keep)
{
    const bills::SqlArgs bill{{QStringLiteral("Kind"), Kind()}, {QStringLiteral("No"), Master().FieldByName(QStringLiteral("BlNo")).Value()}};
    const QString standing = CredStandingNo.trimmed();
    // Cleared as soon as it is read, so that the choice does not carry over to the next bill saved
    // with this rule.
    CredStandingNo.clear();
    if (!keep || m_dropWaitingLink) {
        // Deleting the bill removes its link whatever its state; a customer no longer under credit
        // control loses only a link that still waits.
        bills::execute(*Connection(), keep ? QStringLiteral("DELETE FROM TAF218 WHERE BlKindNo = :Kind AND BlNo = :No AND "
                                                            "ISNULL(CredStandingExamineState, 0) = 0")
                                           : QStringLiteral("DELETE FROM TAF218 WHERE BlKindNo = :Kind AND BlNo = :No"),
                       bill);
        m_dropWaitingLink = false;
        return;
    }
    // The amount the standing carries is the delivery's amount as the save leaves it.
    Currency net;
    TDataSet lines;
    lines.Clone(Lines());
    for (lines.First(); !lines.Eof(); lines.Next())
        if (const TField& sum = lines.FieldByName(QStringLiteral("TxSum")); !sum.IsNull()) net += sum.AsCurrency();
    bills::SqlArgs row = bill;
    row.push_back({QStringLiteral("Sum"), Variant(net)});
    // The same standing keeps its link and its approval; another one starts waiting again.
    bills::execute(*Connection(), QStringLiteral("UPDATE TAF218 SET Sum = :Sum WHERE BlKindNo = :Kind AND BlNo = :No"), row);
    // Without a chosen standing the existing link, if there is one, has its new sum and nothing
    // more is to be done.
    if (standing.isEmpty()) return;
    bills::SqlArgs other = bill;
    other.push_back({QStringLiteral("Standing"), Variant(standing)});
    bills::execute(*Connection(), QStringLiteral("DELETE FROM TAF218 WHERE BlKindNo = :Kind AND BlNo = :No AND CredStandingNo <> :Standing"),
                   other);
    row.push_back({QStringLiteral("Standing"), Variant(standing)});
    // One statement: inside the save's batch a read would not see the writes queued before it.
    row.push_back({QStringLiteral("Kind2"), Kind()});
    // The insert names the bill twice, and the second use gets parameters of its own.
    row.push_back({QStringLiteral("No2"), Master().FieldByName(QStringLiteral("BlNo")).Value()});
    bills::execute(*Connection(),
                   QStringLiteral("INSERT INTO TAF218 (BlKindNo, BlNo, CredStandingNo, Sum, CredStandingExamineState) SELECT :Kind, :No, "
                                  ":Standing, :Sum, 0 WHERE NOT EXISTS (SELECT 1 FROM TAF218 WHERE BlKindNo = :Kind2 AND BlNo = :No2)"),
                   row);
}

void TTBC003InputRule::BeforeAppendPost()
{
    writeBackSources();
    recheckContractOpenSum();
}

// Runs once the rows are written, which the rebate check needs, since it reads the balances with
// this delivery in them.
void TTBC003InputRule::AfterAppendPost()
{
    queueRebateBalanceCheck();
    saveCreditLink(true);
    saveDeliveryText(true);
    // A waiting delivery ("MAK") books nothing until it is submitted.
    bills::TTimeCalculate(&Lines(), &Master()).CalcForAppend();
}

// The stock calculation of a change comes in two calls, with false here before the post and with
// true in AfterEditPost; the two belong together.
void TTBC003InputRule::BeforeEditPost()
{
    recheckContractOpenSum();
    writeBackSources();
    bills::TTimeCalculate(&Lines(), &Master()).CalcForEdit(false);
}

void TTBC003InputRule::AfterEditPost()
{
    bills::TTimeCalculate(&Lines(), &Master()).CalcForEdit(true);
    queueRebateBalanceCheck();
    saveCreditLink(true);
    saveDeliveryText(true);
}

// Undoes what the delivery holds elsewhere. The lines must be gone before writeBackSources runs,
// and the final calls with false remove the text and the credit link, an approved link included.
void TTBC003InputRule::BeforeDeleteBill()
{
    // Refused by the server inside the save when a later bill took the delivery.
    QueueNotTakenCheck();
    // Without lines the write-back gives the order lines back what the delivery took.
    removeAllLines();
    writeBackSources();
    TReceiptBillRule::BeforeDeleteBill();
    bills::TTimeCalculate(&Lines(), &Master()).CalcForDelete();
    saveDeliveryText(false);
    saveCreditLink(false);
    deleteSerialNumbers();
}

} // namespace orvia::modules::sales_deliveries
