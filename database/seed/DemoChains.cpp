/*
 * Declares linked demo bills as table rows and reconciles the bank month among them once they are
 * stored. chainRows collects the sales chain, the bank month and a few single rows, and
 * demoChainsDeclaration hands them out as the demo rows of a module declaration. The rows refer to
 * one another by literal bill numbers, so a number changed in one row has to change in the rows
 * that point to it. Dates are written for late 2026. reconcileDemoBankMonth reads the stored rows
 * back, so it has to run after they are in the database with their dates moved by
 * calendar.months().
 */
#include "database/seed/DemoChains.h"

#include "database/procedures/ProcedureSupport.h"
#include "database/procedures/cash/ReconciliationProcedures.h"
#include "platform/core/Currency.h"

#include <algorithm>
#include <string_view>

namespace orvia::seed {

namespace {

using schema::DeclaredRow;

// The bank month's receipts, payments, transfers and bank records carry this account, and
// reconcileDemoBankMonth selects by it. Sharing one constant keeps the rows and the queries on the
// same account.
constexpr const char* DemoReconciledAccount = "GSYH01";

// Takes the amount as text so that it becomes Currency without passing through a double. The parse
// result is dereferenced unchecked, so the text must be a valid amount.
Variant money(const char* text) { return Variant(*Currency::parse(QString::fromLatin1(text))); }

// An approved December order of customer 0002, delivered whole from the main depot (the delivery
// moved the stock, the stock-out handed it out), invoiced in verification 3 (invoice 10000201 of
// book B04) and paid by a confirmed cash receipt.
void salesChain(std::vector<DeclaredRow>& rows)
{
    // These three numbers tie the chain together: the delivery names the order, the stock-out and
    // the receipt name the delivery, and the amount owed names both delivery and receipt. The
    // receipt's memo spells the delivery number out again as plain text and does not follow this
    // constant.
    const char* const order = "XD2612100001";
    const char* const delivery = "XH2612110001";
    const char* const receipt = "XSK2612150001";
    // Adds a bill head made of the defaults common to order, delivery and stock-out, changed or
    // extended by what the caller gives.
    const auto head = [&](const char* table, const char* kind, const char* no, const char* date,
                          std::vector<std::pair<const char*, Variant>> more) {
        std::vector<std::pair<const char*, Variant>> values{
            {"BlKindNo", kind},      {"BlNo", no},          {"OperationDt", date}, {"BlDt", date},
            {"ComNo", "01"},         {"DeptNo", "030101"},  {"EmpNo", "0004"},     {"CAUnitNo", "0002"},
            {"SquareManTypeNo", "WLDW"}, {"RecManNo", "0004"}, {"BlProcStateNo", "REA"}, {"BlActStateNo", "Active"}};
        // A given column that already has a default replaces its value instead of being added, so
        // the row names the column once. The stock-out's BlProcStateNo END, for example,
        // overwrites REA, while its DepotNo is appended.
        for (auto& given : more) {
            // The search runs again for each given column because emplace_back may reallocate the
            // vector and invalidate an earlier iterator.
            const auto same = std::find_if(values.begin(), values.end(),
                                           [&](const auto& v) { return std::string_view(v.first) == given.first; });
            if (same != values.end()) same->second = given.second;
            else values.emplace_back(given.first, given.second);
        }
        rows.push_back({table, values, "BlKindNo,BlNo"});
    };
    // Shared by the order line and the delivery line so that both show the same goods and amounts.
    // The price includes tax: 2 x 1130 = 2260, which is 2000 net plus 13 % tax of 260. A change to
    // one figure has to be carried through the others, and to the invoice, the amount owed and the
    // receipt, which repeat 2260.
    const std::vector<std::pair<const char*, Variant>> goods{
        {"RowNo", 1}, {"RowMark", 1}, {"PrdWithinNo", "3"}, {"MainMeasUnitNo", "2"}, {"Price", money("1130")},
        {"TxSum", money("2260")}, {"Taxrate", 0.13}, {"UnTxSum", money("2000")}, {"Tax", money("260")}};
    // Unlike head, this appends the extra columns without looking for duplicates, so callers must
    // not pass a column that goods already holds. The quantity is left to the caller because its
    // column differs: MainNum on the order, Num on the delivery.
    const auto line = [&](const char* table, const char* kind, const char* no, std::vector<std::pair<const char*, Variant>> more) {
        std::vector<std::pair<const char*, Variant>> values{{"BlKindNo", kind}, {"BlNo", no}};
        values.insert(values.end(), goods.begin(), goods.end());
        values.insert(values.end(), more.begin(), more.end());
        rows.push_back({table, values, "BlKindNo,BlNo,RowMark"});
    };
    head("TBB001", "TBB001", order, "2026-12-10",
         {{"DirectCustNo", "0002"}, {"OperationTypeNo", "XS01"}, {"StrideComOrderMark", 0}, {"Memo", "十二月订货"}});
    // The order counts as delivered whole because the turned quantity 2 equals the ordered 2 and
    // the turned sum 2260 equals the line's TxSum.
    line("TBB002", "TBB001", order,
         {{"MainNum", 2.0}, {"WholeRowMark", 0}, {"AddupTurnNum", 2.0}, {"AddupTurnTxSum", money("2260")}, {"StopUseMark", 0}});
    head("TBC003", "TBC003", delivery, "2026-12-11",
         {{"DepotNo", "1"}, {"ShiftToBlKindNo", "TBB001"}, {"ShiftToBN", order}, {"OperationTypeNo", "TBC003_1"}, {"InvVerifyNo", "3"},
          {"PutInMark", 0}, {"AccountDt", 0}});
    // AddupOutInNum equals Num, which matches the stock-out of 2 below. ShiftToBlRowMark 1 points
    // at the order line's RowMark.
    line("TBC004", "TBC003", delivery,
         {{"Num", 2.0}, {"AddupOutInNum", 2.0}, {"AddupTurnNum", 0.0}, {"ShiftToBlKindNo", "TBB001"}, {"ShiftToBN", order},
          {"ShiftToBlRowMark", 1}});
    head("TBC015", "TBC015", "CKD2612120001", "2026-12-12",
         {{"DepotNo", "1"}, {"BlProcStateNo", "END"}, {"OperationTypeNo", "TBC015_1"}, {"ShiftToBlKindNo", "TBC003"},
          {"ShiftToBN", delivery}, {"AffirmManNo", "0002"}, {"AffirmTime", "2026-12-12"}});
    // Written out in full rather than through line, since the stock-out carries a quantity but no
    // price or tax columns. Its BlNo must match the head above.
    rows.push_back({"TBC016",
                    {{"BlKindNo", "TBC015"}, {"BlNo", "CKD2612120001"}, {"RowNo", 1}, {"RowMark", 1}, {"PrdWithinNo", "3"},
                     {"MainMeasUnitNo", "2"}, {"Num", 2.0}, {"ShiftToBlKindNo", "TBC003"}, {"ShiftToBN", delivery}, {"ShiftToBlRowMark", 1}},
                    "BlKindNo,BlNo,RowMark"});
    // StartNo and InvPages fix the invoices the book holds: 10000201 to 10000203. The loop below
    // must write exactly these pages.
    rows.push_back({"TBB003",
                    {{"InvBookNo", "B04"}, {"Start1Dt", "2026-12-01"}, {"InvTypeNo", "01"}, {"StartNo", 10000201}, {"InvPages", 3},
                     {"ComNo", "01"}, {"ReceiveDeptNo", "030101"}, {"ReceiveManNo", "0004"}, {"RegManNo", "0004"}, {"BlDt", "2026-12-01"},
                     {"Memo", "演示发票本"}},
                    "InvBookNo"});
    // Only the first page is used, with state YY, verification 3 and the full 2260. The other two
    // stay at WY with nulls in the columns that describe an issued invoice.
    for (int i = 0; i < 3; ++i)
        rows.push_back({"TBB004",
                        {{"InvBookNo", "B04"}, {"RowNo", i + 1}, {"RowMark", i + 1}, {"InvNo", 10000201 + i}, {"InvStateNo", i == 0 ? "YY" : "WY"},
                         {"InvVerifyNo", i == 0 ? Variant(3) : Variant::null()}, {"MakeOutSum", i == 0 ? money("2260") : Variant::null()},
                         {"MakeOutDt", i == 0 ? Variant("2026-12-12") : Variant::null()},
                         {"HandleManNo", i == 0 ? Variant("0004") : Variant::null()}},
                        "InvNo"});
    // InvVerifyNo is set to 3 explicitly because the delivery head and the first invoice page
    // refer to it by that number.
    rows.push_back({"TBB006", {{"InvVerifyNo", 3}, {"ComNo", "01"}, {"SquareManTypeNo", "WLDW"}, {"CAUnitNo", "0002"},
                               {"OperationDt", "2026-12-12"}, {"BlDt", "2026-12-12"}, {"RecManNo", "0004"}, {"BlState", 1}},
                    "InvVerifyNo"});
    // What the customer owed for the delivery, settled by the receipt.
    rows.push_back({"TCC010",
                    {{"BlKindNo", "TBC003"}, {"BlNo", delivery}, {"CANo", "CA29800002"}, {"PayBN", receipt}, {"ComNo", "01"},
                     {"SquareManTypeNo", "WLDW"}, {"SquareManNo", "0002"}, {"GathPayTypeNo", "1"}, {"OperationDt", "2026-12-11"},
                     {"Orientation", 1}, {"Sum", money("2260")}, {"NoVerifySum", money("0")}},
                    "BlKindNo,BlNo"});
    // Pays exactly the 2260 owed, which is why the row above has NoVerifySum 0. The two rows point
    // at each other: PayBN there holds this GathBN, and RelevancyBlNo here holds the delivery.
    // There is no AccountNo, so this receipt does not belong to the reconciled bank account.
    rows.push_back({"TCB001",
                    {{"GathBN", receipt}, {"BlKindNo", "TCB001_1"}, {"BankCashMark", 0}, {"GathPayTypeNo", "1"}, {"MoneyGathPayTypeNo", "01"},
                     {"ComNo", "01"}, {"OperationDeptNo", "030101"}, {"OperationEmpNo", "0004"}, {"RecManNo", "0004"},
                     {"RecDt", "2026-12-15"}, {"SquareDt", "2026-12-15"}, {"SquareManTypeNo", "WLDW"}, {"SquareManNo", "0002"},
                     {"SquareSum", money("2260")}, {"ExteriorMoneySum", money("2260")}, {"OriginBlKindNo", "TBC003"},
                     {"RelevancyBlNo", delivery}, {"RelevancyMark", 1}, {"AffirmManNo", "0004"}, {"AffirmDt", "2026-12-15"},
                     {"BlProcStateNo", "REA"}, {"BlActStateNo", "Active"}, {"Memo", "销货单XH2612110001的货款"}},
                    "GathBN"});
}

// A November on the head office's main bank account, the month before the cash area's own bills,
// all confirmed but one payment: two customers' receipts; supplier payments, among them two merged
// into one bank payment and one split into two; 20.00 drawn into the cash box and 10.00 of it paid
// back in. And the bank's records of the month with their running balances, the 100.00 receipt
// reported twice (the second never made into a receipt). The month is reconciled and saved
// (reconcileDemoBankMonth).
void bankMonth(std::vector<DeclaredRow>& rows)
{
    struct Receipt {
        const char* no;
        const char* day;
        const char* customer;
        const char* amount;
    };
    // One date serves as receipt, settlement and confirmation day, so each receipt falls on the
    // same day as its bank record.
    for (const Receipt& r : {Receipt{"YSK2611050001", "2026-11-05", "0002", "1000"}, Receipt{"YSK2611100001", "2026-11-10", "0001", "100"}})
        rows.push_back({"TCB001",
                        {{"GathBN", r.no}, {"BlKindNo", "TCB001_2"}, {"BankCashMark", 1}, {"GathPayTypeNo", "1"}, {"MoneyGathPayTypeNo", "01"},
                         {"ComNo", "01"}, {"AccountNo", DemoReconciledAccount}, {"OperationDeptNo", "030101"}, {"OperationEmpNo", "0003"},
                         {"RecManNo", "0003"}, {"RecDt", r.day}, {"SquareDt", r.day}, {"SquareManTypeNo", "WLDW"}, {"SquareManNo", r.customer},
                         {"SquareSum", money(r.amount)}, {"ExteriorMoneySum", money(r.amount)}, {"MoneyKindNo", "RMB"}, {"Rate", money("1")},
                         {"AffirmManNo", "0003"}, {"AffirmDt", r.day}, {"BlProcStateNo", "END"}, {"BlActStateNo", "Active"}, {"Memo", "客户转账货款"}},
                        "GathBN"});
    struct Payment {
        const char* no;
        const char* day;
        const char* amount;
        const char* memo;
        // Without a mark the payment stands alone. With a mark but no other number, it is the
        // merge result or the payment that was split.
        const char* mark = nullptr;  // "T" merged, "F" split
        const char* other = nullptr; // the merge result of a merged one, the split one of a piece
        bool confirmed = true;
    };
    // The merge is 30 + 20 = 50 and the bank shows one record of 50. The split is 60 = 40 + 20 and
    // the bank shows two records, 40 and 20. The last payment of 15 is unconfirmed and has no bank
    // record.
    for (const Payment& p : {Payment{"YFK2611150001", "2026-11-15", "50", "支付货款"},
                             Payment{"YFK2611160001", "2026-11-16", "30", "运费", "T", "YFK2611160003"},
                             Payment{"YFK2611160002", "2026-11-16", "20", "装卸费", "T", "YFK2611160003"},
                             Payment{"YFK2611160003", "2026-11-16", "50", "合并支付运杂费", "T"},
                             Payment{"YFK2611180001", "2026-11-18", "60", "分两笔支付的货款", "F"},
                             Payment{"YFK2611180002", "2026-11-18", "40", "货款第一笔", "F", "YFK2611180001"},
                             Payment{"YFK2611180003", "2026-11-18", "20", "货款第二笔", "F", "YFK2611180001"},
                             Payment{"YFK2611280001", "2026-11-28", "15", "待确认的付款", nullptr, nullptr, false}}) {
        std::vector<std::pair<const char*, Variant>> v{
            {"PayBN", p.no}, {"BlKindNo", "TCB002_2"}, {"CashBankMark", 1}, {"ComNo", "01"}, {"AccountNo", DemoReconciledAccount},
            {"GathPayTypeNo", "1"}, {"SquareManTypeNo", "WLDW"}, {"SquareManNo", "0011"}, {"RecManNo", "0003"}, {"RecDt", p.day},
            {"SquareSum", money(p.amount)}, {"ExteriorMoneySum", money(p.amount)}, {"MoneyKindNo", "RMB"},
            {"BlProcStateNo", p.confirmed ? "END" : "REA"}, {"BlActStateNo", "Active"}, {"Memo", p.memo}};
        // An unconfirmed payment stays at REA and goes without the settlement date, confirming
        // employee and confirmation date, so those columns are left out of its row altogether.
        if (p.confirmed) {
            v.push_back({"SquareDt", p.day});
            v.push_back({"AffirmManNo", "0003"});
            v.push_back({"AffirmDt", p.day});
        }
        if (p.mark) v.push_back({"UniteSplitMark", p.mark});
        if (p.other) v.push_back({"UniteSplitBlNo", p.other});
        rows.push_back({"TCB002", std::move(v), "PayBN"});
    }
    struct Transfer {
        const char* no;
        const char* kind;
        const char* day;
        const char* from;
        const char* to;
        const char* amount;
        const char* memo;
    };
    // The two transfers swap the paying and receiving accounts, so on the bank account the first
    // takes 20 out and the second brings 10 in.
    for (const Transfer& x : {Transfer{"TX2611200001", "TCB007_1", "2026-11-20", DemoReconciledAccount, "GSXJ01", "20", "提取备用金"},
                              Transfer{"XJQK2611250001", "TCB007_4", "2026-11-25", "GSXJ01", DemoReconciledAccount, "10", "备用金余款存回"}})
        rows.push_back({"TCB007",
                        {{"ConvAccountBlNo", x.no}, {"ConvAccountTypeNo", 1}, {"BlKindNo", x.kind}, {"ComNo", "01"}, {"RecDt", x.day},
                         {"RecManNo", "0003"}, {"PayAccountNo", x.from}, {"GathAccountNo", x.to}, {"SquareSum", money(x.amount)},
                         {"GathSum", money(x.amount)}, {"SquareDt", x.day}, {"PayAffirmManNo", "0003"}, {"GathDt", x.day},
                         {"GathAffirmManNo", "0003"}, {"BlProcStateNo", "END"}, {"BlActStateNo", "Active"}, {"Memo", x.memo}},
                        "ConvAccountBlNo"});
    struct Record {
        const char* no;
        const char* day;
        // 借 raises the running balance and 贷 lowers it.
        const char* side;
        const char* amount;
        const char* balance;
        const char* who;
        // The bill the record is booked by: a receipt made from it, or the deposit that brought it.
        const char* kind = "";
        const char* bill = "";
    };
    // Balances start from zero and must be recomputed from the changed record down: 1000, 1100,
    // 1200, 1150, 1100, 1060, 1040, 1020, 1030. The confirmed bills come to 1100 received - 160
    // paid - 20 + 10 = 930, counting the merge result and the split pieces. The difference of 100
    // is the record of 12 November, which names no bill.
    for (const Record& r : {Record{"JS20261105001", "2026-11-05", "借", "1000", "1000", "演示客户二", "TCB001_2", "YSK2611050001"},
                            Record{"JS20261110001", "2026-11-10", "借", "100", "1100", "演示客户一", "TCB001_2", "YSK2611100001"},
                            Record{"JS20261112001", "2026-11-12", "借", "100", "1200", "演示客户一"},
                            Record{"JS20261115001", "2026-11-15", "贷", "50", "1150", "演示供应商"},
                            Record{"JS20261116001", "2026-11-16", "贷", "50", "1100", "演示供应商"},
                            Record{"JS20261118001", "2026-11-18", "贷", "40", "1060", "演示供应商"},
                            Record{"JS20261118002", "2026-11-18", "贷", "20", "1040", "演示供应商"},
                            Record{"JS20261120001", "2026-11-20", "贷", "20", "1020", "本公司现金"},
                            Record{"JS20261125001", "2026-11-25", "借", "10", "1030", "本公司现金", "TCB007_4", "XJQK2611250001"}})
        rows.push_back({"TCB013",
                        {{"GathPayKindNo", r.side}, {"ComNo", "01"}, {"AccountNo", DemoReconciledAccount}, {"BankSquareNo", r.no}, {"BankSquareDt", r.day},
                         {"BankSquareSum", money(r.amount)}, {"Balance", money(r.balance)}, {"SquareManTempName", r.who}, {"Brief", "11月流水"},
                         {"MoneyKind", "RMB"}, {"BlKindNo", *r.kind ? Variant(r.kind) : Variant::null()},
                         {"BlNo", *r.bill ? Variant(r.bill) : Variant::null()}},
                        "AccountNo,BankSquareNo"});
}

std::vector<DeclaredRow> chainRows()
{
    std::vector<DeclaredRow> rows;
    salesChain(rows);
    bankMonth(rows);
    // An approved rebate of 500.00 granted customer 0002 for brand class 1, for his deliveries to spend.
    rows.push_back({"TBB007",
                    {{"BlKindNo", "TBB007"}, {"BlNo", "XSFK2612180001"}, {"OperationDt", "2026-12-18"}, {"BlDt", "2026-12-18"},
                     {"ComNo", "01"}, {"CAUnitNo", "0002"}, {"RecManNo", "0004"}, {"Memo", "年度销售返款"},
                     {"BlProcStateNo", "REA"}, {"BlActStateNo", "Active"}},
                    "BlNo"});
    // The rebate's amount, brand class and period stand on this line, not on the head, and BlNo
    // links the two.
    rows.push_back({"TBB008",
                    {{"BlNo", "XSFK2612180001"}, {"RowNo", 1}, {"RowMark", 1}, {"RtnKindNo", "2"}, {"RtnSum", money("500")},
                     {"Brief", "全年销量返款"}, {"PDt", "2026-12-18"}, {"FDt", "2026-12-31"}, {"BrdClsNo", "1"}, {"DeptNo", "030101"},
                     {"OperationEmpNo", "0004"}},
                    "BlNo,RowMark"});
    // The first service line of the demo's service order is charged monthly, 106.00 five days after each month.
    rows.push_back({"TBF005",
                    {{"BlKindNo", "TBB001"}, {"BlNo", "XD2602200001"}, {"RowMark", 1}, {"RowNo", 1}, {"ParameNo", "1"}, {"TimeUnit", "2"},
                     {"PayCyc", 2}, {"Price", money("106")}, {"PayDayNum", 5}},
                    "BlKindNo,BlNo,RowMark"});
    return rows;
}

} // namespace

const schema::ModuleDeclaration& demoChainsDeclaration()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and the amounts are parsed once.
    static const schema::ModuleDeclaration declaration{.module = "demo", .demoRows = chainRows()};
    return declaration;
}

void reconcileDemoBankMonth(procedures::ProcSql& sql, const schema::DemoCalendar& calendar)
{
    // Moves November 2026 by the calendar's months. With months() = 2 the range runs from
    // 2027-01-01 up to but not including 2027-02-01, so times during the last day still fall
    // inside.
    const QDate first = QDate(2026, 11, 1).addMonths(calendar.months());
    const QDate next = first.addMonths(1);
    std::vector<int64_t> records;
    // The declared rows carry no ID, so the records' IDs have to be read back from the table.
    for (auto c = sql.open(QStringLiteral("SELECT ID FROM TCB013 WHERE AccountNo = ? AND GathPayKindNo IS NOT NULL AND BankSquareDt >= ? "
                                          "AND BankSquareDt < ? ORDER BY ID"),
                           {Variant(DemoReconciledAccount), Variant(DateTime::fromQDate(first)), Variant(DateTime::fromQDate(next))});
         c->next();)
        records.push_back(c->getInt64(0));
    // Each bill is passed as its kind and number joined by a bar, with surrounding spaces trimmed
    // from both parts.
    QStringList bills;
    for (auto c = sql.open(QStringLiteral("SELECT BlKindNo, BlNo FROM VCB014 WHERE AccountNo = ? AND OperationDt >= ? AND OperationDt < ?"),
                           {Variant(DemoReconciledAccount), Variant(DateTime::fromQDate(first)), Variant(DateTime::fromQDate(next))});
         c->next();)
        bills << c->getString(0).trimmed() + u'|' + c->getString(1).trimmed();
    // The month is written without a leading zero, as 2026-11 or 2027-1. Both lists hold
    // everything the queries found for the month, including the record that has no bill.
    procedures::storeReconciliation(sql, QStringLiteral("01"), QString::fromLatin1(DemoReconciledAccount),
                                    QStringLiteral("%1-%2").arg(first.year()).arg(first.month()), records, bills);
}

} // namespace orvia::seed
