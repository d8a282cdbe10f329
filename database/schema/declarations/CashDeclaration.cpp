/*
 * Builds the declaration of the cash and fund module: receipts, payments, the receipt query and
 * the fund reports, with their operations, phrases, choice-list queries, menu and demo rows. The
 * declaring function puts it together on its first call, taking the operations from one helper and
 * joining the demo rows of two others. The demo rows form small linked stories, such as a delivery
 * and its receipt, an application and its payment, or a bank record and the receipt made from it.
 * The links are literal numbers and matching sums, so the rows of a story have to be changed
 * together.
 */
#include "database/schema/declarations/CashDeclaration.h"

#include "platform/core/Currency.h"

namespace orvia::schema::declarations {

namespace {

// The menu entries at the end repeat these object numbers as text, "2980" for this one, so a
// changed number must be changed there as well.
constexpr int CashReceiptObject = 2980;
constexpr int BankReceiptObject = 2981;
// "收款查询": the receipts of a company and payer, or the bank's credit records.
constexpr int ReceiptQueryObject = 2982;
// Payments are confirmed and cancelled with handles 212 and 213, where the receipts use 210 and
// 211; the rest of their operations are the same.
constexpr int BankPaymentObject = 2983;
constexpr int CashPaymentObject = 2984;
// The seven report objects run from 21240 to 21246. They are handled alike in operations() and
// each has a Report object, a menu place and a menu entry in the declaration, so a new report
// needs all four.
constexpr int AccountBalanceReportObject = 21240;
constexpr int FundStatisticsReportObject = 21241;
constexpr int DepartmentFundStatisticsReportObject = 21242;
constexpr int ReceiptStatisticsReportObject = 21243;
constexpr int PaymentStatisticsReportObject = 21244;
constexpr int PaymentApplicationReportObject = 21245;
constexpr int PaymentPlanReportObject = 21246;
// "付款确认" and "取消付款" of the payments.
constexpr const char* PaymentConfirmHandle = "212";
constexpr const char* PaymentCancelConfirmHandle = "213";
// "资金管理": the receipts and their query.
constexpr const char* FundSystem = "31";
// Has the same value as FundSystem but plays another part: the system number files objects under a
// system, the catalogue number files menu entries under a catalogue. The bank declaration writes
// "31" for both.
constexpr const char* FundCatalogue = "31";
// The receipts stay filed in the sales system too: the sales people who take a customer's money keep them.
constexpr const char* SalesSystem = "3";
// "调整收付类型": the adjustments of saved receipts and payments (the project's, the department's and the
// centre's are shown and written under it too).
constexpr const char* AdjustHandle = "3780";

// Takes whole cents, unlike the bank declaration's helper of the same name, which takes decimal
// text. Currency holds four decimals here, hence the factor of 100: 200000 cents become 20000000
// scaled units, which is 2,000.00.
Variant money(int64_t cents) { return Variant(Currency::fromScaled(cents * 100)); }

// Yields 54 operations: eight for each of the two receipt and two payment objects, one for the
// receipt query and three for each of the seven reports. Sequence numbers restart at 10 for each
// object and leave gaps of ten, so an operation can be put in between without renumbering. On the
// receipts and payments, 207 is the one operation that passes true as its fourth value.
std::vector<DeclaredOperation> operations()
{
    std::vector<DeclaredOperation> out;
    for (int object : {CashReceiptObject, BankReceiptObject})
        for (const DeclaredOperation& o : {DeclaredOperation{object, "201", 10}, {object, "104", 20}, {object, "203", 30}, {object, "204", 40},
                                           {object, "210", 50}, {object, "211", 60}, {object, "207", 70, true},
                                           {object, AdjustHandle, 80}})
            out.push_back(o);
    // The query makes and changes nothing of its own, so 104 is all it gets.
    out.push_back({ReceiptQueryObject, "104", 10});
    for (int object : {BankPaymentObject, CashPaymentObject})
        for (const DeclaredOperation& o : {DeclaredOperation{object, "201", 10}, {object, "104", 20}, {object, "203", 30}, {object, "204", 40},
                                           {object, PaymentConfirmHandle, 50}, {object, PaymentCancelConfirmHandle, 60}, {object, "207", 70, true},
                                           {object, AdjustHandle, 80}})
            out.push_back(o);
    // The fund reports show 制表, 导出 and 打印 (the report handles).
    for (int object : {AccountBalanceReportObject, FundStatisticsReportObject, DepartmentFundStatisticsReportObject, ReceiptStatisticsReportObject,
                       PaymentStatisticsReportObject, PaymentApplicationReportObject,
                       PaymentPlanReportObject})
        for (const auto& [handle, sn] : {std::pair{"28", 10}, {"29", 20}, {"30", 30}}) out.push_back({object, handle, sn});
    return out;
}

// The approved demo delivery XH2612220001 of customer 0001 (2,000.00) is
// settled by an unconfirmed cash receipt made from its receipts tab.
std::vector<DeclaredRow> demoRows()
{
    // Both numbers are written twice below, once in the current-account entry and once in the
    // receipt. Holding them here keeps the two rows pointing at each other; the receipt's memo
    // spells the delivery number out again.
    const char* const delivery = "XH2612220001";
    const char* const receipt = "XSK2612230001";
    // The three rows depend on one another. The receipt's MoneyGathPayTypeNo "01" is the type in
    // the first row. The entry names the receipt in PayBN, and the receipt names the delivery in
    // RelevancyBlNo. The receipt is still at REA, and the entry's NoVerifySum still equals its
    // full Sum of 2,000.00.
    return {
        {"TCB016", {{"TypeNo", "01"}, {"TypeCode", "XSSK"}, {"TypeName", "销售收款"}, {"StopUseState", 1}, {"NoPath", "/01/"}, {"NamePath", "/销售收款/"}, {"ListNo", 1}}},
        {"TCC010",
         {{"BlKindNo", "TBC003"}, {"BlNo", delivery}, {"CANo", "CA29800001"}, {"PayBN", receipt}, {"ComNo", "01"}, {"SquareManTypeNo", "WLDW"},
          {"SquareManNo", "0001"}, {"GathPayTypeNo", "1"}, {"OperationDt", "2026-12-22"}, {"Orientation", 1}, {"Sum", money(200000)},
          {"NoVerifySum", money(200000)}},
         "BlKindNo,BlNo"},
        {"TCB001",
         {{"GathBN", receipt}, {"BlKindNo", "TCB001_1"}, {"BankCashMark", 0}, {"GathPayTypeNo", "1"}, {"MoneyGathPayTypeNo", "01"}, {"ComNo", "01"},
          {"OperationDeptNo", "030101"}, {"OperationEmpNo", "0003"}, {"RecManNo", "0003"}, {"RecDt", "2026-12-23"}, {"SquareDt", "2026-12-23"},
          {"SquareManTypeNo", "WLDW"}, {"SquareManNo", "0001"}, {"SquareSum", money(200000)}, {"ExteriorMoneySum", money(200000)},
          {"OriginBlKindNo", "TBC003"}, {"RelevancyBlNo", delivery}, {"RelevancyMark", 1}, {"BlProcStateNo", "REA"},
          {"BlActStateNo", "Active"}, {"Memo", "销货单XH2612220001的货款"}},
         "GathBN"},
    };
}

// The fund area of the demo: the current-account kinds, per company (the South China branch aside) a cash,
// a bank, a bank account in dollars and a total account; types of receipts,
// stock-goods types and their profit rates; receipts in each state, in
// dollars, settling two entries, shared over two departments and made from a
// bank record; and two bank credit records not made into receipts yet.
std::vector<DeclaredRow> fundDemoRows()
{
    // In the type trees NoPath is the parent's path followed by the type's own number and a slash,
    // and NamePath is built the same way from the names: 0201 under 02 gives "/02/0201/". A moved
    // type needs ParentNo and both paths changed. The receipt type "01" is not repeated here,
    // since demoRows() brings it. The two profit rates have the same Type and differ by StartDt,
    // one from January and one from July.
    std::vector<DeclaredRow> out{
        {"TAS025", {{"GathPayKindNo", "1"}, {"GathPayKindCode", "YSYF"}, {"GathPayKindName", "应收应付"}, {"CAMark", 1}, {"ListSn", 1}}},
        {"TAS025", {{"GathPayKindNo", "2"}, {"GathPayKindCode", "YSYFK"}, {"GathPayKindName", "预收预付"}, {"CAMark", 1}, {"ListSn", 2}}},
        {"TAS025", {{"GathPayKindNo", "3"}, {"GathPayKindCode", "QTYS"}, {"GathPayKindName", "其它应收应付"}, {"CAMark", 1}, {"ListSn", 3}}},
        {"TAS025", {{"GathPayKindNo", "4"}, {"GathPayKindCode", "FWL"}, {"GathPayKindName", "非往来收付"}, {"CAMark", 0}, {"ListSn", 4}}},
        {"TAC008", {{"GathPayTypeNo", "301"}, {"GathPayTypeCode", "YJ"}, {"GathPayTypeName", "押金"}, {"NoPath", "/301/"}, {"NamePath", "/押金/"}, {"ListSn", 1}}},
        {"TAC008", {{"GathPayTypeNo", "302"}, {"GathPayTypeCode", "JK"}, {"GathPayTypeName", "借款"}, {"NoPath", "/302/"}, {"NamePath", "/借款/"}, {"ListSn", 2}}},
        {"TCB029", {{"GathPayTypeNo", "401"}, {"GathPayTypeCode", "LX"}, {"GathPayTypeName", "利息收入"}, {"NoPath", "/401/"}, {"NamePath", "/利息收入/"}, {"ListSn", 1}}},
        {"TCB029", {{"GathPayTypeNo", "402"}, {"GathPayTypeCode", "BT"}, {"GathPayTypeName", "政府补贴"}, {"NoPath", "/402/"}, {"NamePath", "/政府补贴/"}, {"ListSn", 2}}},
        {"TCB016", {{"TypeNo", "02"}, {"TypeCode", "QTSK"}, {"TypeName", "其他收款"}, {"StopUseState", 1}, {"NoPath", "/02/"}, {"NamePath", "/其他收款/"}, {"ListNo", 2}}},
        {"TCB016", {{"TypeNo", "0201"}, {"TypeCode", "YJSH"}, {"TypeName", "押金收回"}, {"StopUseState", 1}, {"ParentNo", "02"}, {"NoPath", "/02/0201/"}, {"NamePath", "/其他收款/押金收回/"}, {"ListNo", 3}}},
        {"TCB016", {{"TypeNo", "0202"}, {"TypeCode", "LXSR"}, {"TypeName", "利息收入"}, {"StopUseState", 1}, {"ParentNo", "02"}, {"NoPath", "/02/0202/"}, {"NamePath", "/其他收款/利息收入/"}, {"ListNo", 4}}},
        {"TCB023", {{"StockGoodsTypeNo", "1"}, {"StockGoodsTypeCode", "CK"}, {"StockGoodsTypeName", "存款"}, {"StopUseState", 1}}},
        {"TCB023", {{"StockGoodsTypeNo", "2"}, {"StockGoodsTypeCode", "DK"}, {"StockGoodsTypeName", "贷款"}, {"StopUseState", 1}}},
        {"TCB024", {{"ProfitRateNo", "L1"}, {"StartDt", "2026-01-01"}, {"Type", "1"}, {"FundProfitRate", 0.035}, {"GoodsFundProfitRate", 0.043}}, "ProfitRateNo"},
        {"TCB024", {{"ProfitRateNo", "L2"}, {"StartDt", "2026-07-01"}, {"Type", "1"}, {"FundProfitRate", 0.0325}, {"GoodsFundProfitRate", 0.041}}, "ProfitRateNo"},
    };
    // The South China branch keeps no account yet.
    for (const auto& [com, name] : {std::pair{"01", "总公司"}, {"02", "华东分公司"}}) {
        // The company number is ASCII, but the name is Chinese and must be read as UTF-8;
        // fromLatin1 would garble it.
        const QString c = QString::fromLatin1(com), n = QString::fromUtf8(name);
        // Starts again for each company. The lambda below raises it through its reference capture,
        // so the order of the four calls gives AccountSn 1 to 4.
        int sn = 0;
        // Makes one account row. The opening balance is in cents and zero unless given. A cash
        // account, with bank 0, gets no OpenAccountBank.
        const auto account = [&](const char* prefix, const QString& label, int bank, const char* currency, int total, int64_t opening = 0) {
            // The number is GS, the prefix and the company: "XJ" for company 01 gives GSXJ01.
            // Receipts, bank records and the demo payment further down write such numbers out as
            // literals, so a change of this pattern breaks those links.
            const QString no = QStringLiteral("GS%1%2").arg(QLatin1String(prefix), c);
            return DeclaredRow{"TAC009", {{"AccountNo", Variant(no)}, {"AccountCode", Variant(no)}, {"AccountName", Variant(n + label)}, {"ComNo", Variant(c)},
                                          {"BankCashMark", bank}, {"StopUseState", 1}, {"MinusBalanceMark", 0}, {"MoneyKindNo", currency},
                                          {"AccountStartBalance", money(opening)}, {"TotalAccountMark", total}, {"AccountSn", ++sn},
                                          {"OpenAccountBank", bank ? Variant(QStringLiteral("工商银行")) : Variant::null()}}};
        };
        out.push_back(account("XJ", QStringLiteral("现金"), 0, "RMB", 0));
        // The branch opened its bank account with 20,000.00, of which it remits into the total account.
        out.push_back(account("YH", QStringLiteral("工行人民币户"), 1, "RMB", 0, c == u"02" ? 2000000 : 0));
        // The dollar receipt below is booked on the head office's account of this kind, GSMY01.
        out.push_back(account("MY", QStringLiteral("工行美元户"), 1, "USD", 0));
        // One total account in the whole set: the head office's.
        out.push_back(account("ZH", QStringLiteral("资金总户"), 1, "RMB", c == u"01" ? 1 : 0));
    }
    // Two entries of customer 0001 that one bank receipt settles.
    for (const auto& [ca, no, cents] : {std::tuple{"CA29810001", "WLLR2612150001", int64_t(80000)}, {"CA29810002", "WLLR2612150002", int64_t(40000)}})
        out.push_back({"TCC010",
                       {{"BlKindNo", "TCC010"}, {"BlNo", no}, {"CANo", ca}, {"PayBN", "YSK2612160002"}, {"ComNo", "01"}, {"SquareManTypeNo", "WLDW"},
                        {"SquareManNo", "0001"}, {"GathPayTypeNo", "1"}, {"OperationDt", "2026-12-15"}, {"Orientation", 1}, {"Sum", money(cents)},
                        {"NoVerifySum", money(cents)}, {"PayMark", 1}, {"DeptNo", "030101"}, {"OperationEmpNo", "0003"}},
                       "CANo"});
    // One receipt of the list below. The list is filled by position, so fields keep their order
    // and a new one belongs at the end with a default. To reach a late field the ones before it
    // must be spelled out, as in "RMB", 0, 1 for a receipt made from a bank record.
    struct Receipt {
        const char* no;
        const char* kind;
        const char* account;
        // "END" also brings the confirmer and the confirmation date into the row; see the loop
        // below.
        const char* state;
        // The sum in RMB, even when the receipt came in another currency.
        int64_t cents;
        const char* memo;
        const char* currency = "RMB";
        // The sum in the receipt's own currency. Zero means that it was in RMB: the RMB sum then
        // serves for both columns and the rate is 1.
        int64_t foreignCents = 0;
        // A flag for BankShiftToMark. Setting it also links the receipt to one fixed bank record.
        int bankRecord = 0;
        // A flag for RelevancyMark, not a count: the receipt that settles two entries has 1 here
        // too.
        int settles = 0;
    };
    // The sums have to fit rows elsewhere. YSK2612160002 is the total of the two entries above,
    // 800.00 + 400.00 = 1,200.00. YSK2612170002 is 1,000.00 dollars at 6.8, which is 6,800.00.
    // YSK2612190001 equals its bank record of 900.00. The prefix goes with the kind: XSK for
    // TCB001_1, YSK for TCB001_2.
    const Receipt receipts[] = {
        {"XSK2612170001", "TCB001_1", "GSXJ01", "END", 150000, "门市现金收款"},
        {"YSK2612160001", "TCB001_2", "GSYH01", "REA", 320000, "客户转账货款"},
        {"YSK2612160002", "TCB001_2", "GSYH01", "REA", 120000, "结清两笔往来", "RMB", 0, 0, 1},
        {"YSK2612170001", "TCB001_2", "GSYH01", "END", 500000, "客户汇款已到账"},
        {"YSK2612170002", "TCB001_2", "GSMY01", "REA", 680000, "美元货款", "USD", 100000},
        {"YSK2612180001", "TCB001_2", "GSYH01", "REA", 260000, "两个部门分摊的收款"},
        {"YSK2612190001", "TCB001_2", "GSYH01", "REA", 90000, "银行流水生成", "RMB", 0, 1},
    };
    for (const Receipt& r : receipts) {
        // Wrapped in QLatin1String so that the characters are compared; == on two const char
        // pointers would compare addresses.
        const bool bank = QLatin1String(r.kind) == QLatin1String("TCB001_2");
        const bool end = QLatin1String(r.state) == QLatin1String("END");
        // The order of these columns matters: the shared receipt below overwrites positions 7 and
        // 8, counted from 0, which are OperationDeptNo and OperationEmpNo. A column inserted
        // before them would shift those positions. The scaled rate 68000 is 6.8 and is used for
        // each receipt with a foreign sum, so another one would have to fit that rate.
        std::vector<std::pair<const char*, Variant>> v{
            {"GathBN", r.no}, {"BlKindNo", r.kind}, {"BankCashMark", bank ? 1 : 0}, {"GathPayTypeNo", "1"}, {"MoneyGathPayTypeNo", "01"},
            {"ComNo", "01"}, {"AccountNo", r.account}, {"OperationDeptNo", "030101"}, {"OperationEmpNo", "0003"}, {"RecManNo", "0003"},
            {"RecDt", "2026-12-16"}, {"SquareDt", "2026-12-16"}, {"SquareManTypeNo", "WLDW"}, {"SquareManNo", "0001"},
            {"SquareSum", money(r.cents)}, {"ExteriorMoneySum", money(r.foreignCents ? r.foreignCents : r.cents)}, {"MoneyKindNo", r.currency},
            {"Rate", r.foreignCents ? Variant(Currency::fromScaled(68000)) : Variant(Currency::fromInt(1))},
            {"BankShiftToMark", r.bankRecord}, {"RelevancyMark", r.settles}, {"BlProcStateNo", r.state}, {"BlActStateNo", "Active"}, {"Memo", r.memo}};
        // A receipt at REA has neither column in its row, so nothing says that it was confirmed.
        if (end) {
            v.push_back({"AffirmManNo", "0003"});
            v.push_back({"AffirmDt", "2026-12-17"});
        }
        // This is the number of the first bank record made further down, which names YSK2612190001
        // in return. A second flagged receipt would point at the same record, so it would need a
        // number of its own.
        if (r.bankRecord) v.push_back({"BankSquareNo", "JS20261219001"});
        // This receipt belongs to two departments, so its own department and employee are null and
        // the share rows after the loop carry them. The shares must add up to the receipt:
        // 1,560.00 is 60 % and 1,040.00 is 40 % of 2,600.00.
        if (QLatin1String(r.no) == QLatin1String("YSK2612180001")) {
            v[7] = {"OperationDeptNo", Variant::null()};
            v[8] = {"OperationEmpNo", Variant::null()};
        }
        // The vector is moved into the row, not copied; it is made anew for the next receipt.
        out.push_back({"TCB001", std::move(v), "GathBN"});
    }
    // The shares of the receipt of two departments.
    for (const auto& [dept, cents] : {std::pair{"030101", int64_t(156000)}, {"0302", int64_t(104000)}})
        out.push_back({"TCB028", {{"BlKindNo", "TCB001_2"}, {"BlNo", "YSK2612180001"}, {"DeptNo", dept}, {"EmpNo", "0003"},
                                  {"ApportScale", dept == std::string("0302") ? Variant(Currency::fromInt(40)) : Variant(Currency::fromInt(60))},
                                  {"ApportSum", money(cents)}},
                       "BlKindNo,BlNo,DeptNo"});
    // The bank's credit records: one made into a receipt, two waiting.
    // A record names the counterparty's account; the party is known when some party carries that account.
    const auto record = [](const char* no, const char* day, int64_t cents, const char* who, const char* receipt, const char* counterparty = "",
                           const char* party = "", const char* partyAccount = "") {
        // Turns an empty argument into null, so that a link the record does not have is stored as
        // no value and not as an empty text.
        const auto text = [](const char* v) { return *v ? Variant(v) : Variant::null(); };
        // The kind columns follow their numbers: BlKindNo is set when a receipt is named,
        // SquareManTypeNo when a party is. Each record is on account GSYH01 with "借", the same
        // word that the bank declaration writes for money coming in.
        return DeclaredRow{"TCB013", {{"GathPayKindNo", "借"}, {"ComNo", "01"}, {"AccountNo", "GSYH01"}, {"BankSquareNo", no}, {"BankSquareDt", day},
                                      {"BankSquareSum", money(cents)}, {"SquareManTempName", who}, {"Brief", "货款"}, {"MoneyKind", "RMB"},
                                      {"BlKindNo", *receipt ? Variant("TCB001_2") : Variant::null()}, {"BlNo", text(receipt)},
                                      {"SquareManTempAccounts", text(counterparty)}, {"SquareManTypeNo", *party ? Variant("WLDW") : Variant::null()},
                                      {"SquareManNo", text(party)}, {"SquareManAccountNo", text(partyAccount)}},
                           "AccountNo,BankSquareNo"};
    };
    // Two payment applications of the East China branch to supplier 0011: one partly paid by a bank payment made from it, one not paid yet.
    for (const auto& [no, day, cents] : {std::tuple{"FKSQ2612100001", "2026-12-10", int64_t(100000)}, {"FKSQ2612180001", "2026-12-18", int64_t(60000)}})
        out.push_back({"TCB020",
                       {{"BlKindNo", "TCB020"}, {"BlNo", no}, {"ComNo", "02"}, {"DeptNo", "030101"}, {"EmpNo", "0003"}, {"SquareManTypeNo", "WLDW"},
                        {"SquareManNo", "0011"}, {"ApplyPaySum", money(cents)}, {"PayDt", day}, {"BankCashMark", 1}, {"GathPayTypeNo", "1"},
                        {"RecDt", day}, {"RecManNo", "0003"}, {"BlProcStateNo", "REA"}, {"BlActStateNo", "Active"}, {"Memo", "货款申请"},
                        // The plan of the one paid in part was confirmed by the pool's manager.
                        {"PlanAffirmState", cents == 100000 ? 1 : 0}, {"PlanAffirmManNo", cents == 100000 ? Variant("0003") : Variant::null()},
                        {"PlanAffirmTime", cents == 100000 ? Variant(day) : Variant::null()}},
                       "BlNo"});
    // An application paying two employees their parts.
    out.push_back({"TCB020",
                   {{"BlKindNo", "TCB020"}, {"BlNo", "FKSQ2612200001"}, {"ComNo", "02"}, {"DeptNo", "030101"}, {"EmpNo", "0003"}, {"SquareManTypeNo", "YG"},
                    {"SquareManNo", "0003"}, {"ApplyPaySum", money(50000)}, {"PayDt", "2026-12-20"}, {"BankCashMark", 0}, {"GathPayTypeNo", "4"},
                    {"RecDt", "2026-12-20"}, {"RecManNo", "0003"}, {"BlProcStateNo", "REA"}, {"BlActStateNo", "Active"}, {"Memo", "差旅借支"}},
                   "BlNo"});
    // The parts must add up to the application's ApplyPaySum: 300.00 + 200.00 = 500.00. Both rows
    // carry the application's number and are told apart by the employee.
    for (const auto& [emp, cents, memo] : {std::tuple{"0003", int64_t(30000), "差旅"}, {"0019", int64_t(20000), "备用金"}})
        out.push_back({"TCB021",
                       {{"BlKindNo", "TCB020"}, {"BlNo", "FKSQ2612200001"}, {"EmpNo", emp}, {"DeptNo", "030101"}, {"Sum", money(cents)}, {"Memo", memo}},
                       "BlNo,EmpNo"});
    // Pays 300.00 of the 1,000.00 that FKSQ2612100001 applied for, so 700.00 stays open;
    // OriginBlKindNo and OriginBlNo make the link. The money leaves GSYH02, the branch's bank
    // account, whose opening balance of 20,000.00 covers it.
    out.push_back({"TCB002",
                   {{"PayBN", "YFK2612110001"}, {"BlKindNo", "TCB002_2"}, {"CashBankMark", 1}, {"ComNo", "02"}, {"AccountNo", "GSYH02"}, {"GathPayTypeNo", "1"},
                    {"SquareManTypeNo", "WLDW"}, {"SquareManNo", "0011"}, {"RecManNo", "0003"}, {"RecDt", "2026-12-11"}, {"SquareSum", money(30000)},
                    {"ExteriorMoneySum", money(30000)}, {"MoneyKindNo", "RMB"}, {"OriginBlKindNo", "TCB020"}, {"OriginBlNo", "FKSQ2612100001"},
                    {"BlProcStateNo", "REA"}, {"BlActStateNo", "Active"}, {"Memo", "按申请付款"}},
                   "PayBN"});
    // The goods receipt of supplier 0011 falls due half in December and half in January.
    for (const auto& [row, day] : {std::pair{1, "2026-12-20"}, {2, "2027-01-20"}})
        out.push_back({"TCB008", {{"BlKindNo", "TBC001"}, {"BlNo", "JD2612050001"}, {"RowNo", row}, {"RowMark", row}, {"PayCloseDt", day},
                                  {"CashPointRate", Variant(*Currency::parse(QStringLiteral("0.5")))}},
                       "BlKindNo,BlNo,RowNo"});
    // Paid in full by 15 December, it earns a cash discount of 2 %.
    out.push_back({"TCB008", {{"BlKindNo", "TBC001"}, {"BlNo", "JD2612050001"}, {"RowNo", 3}, {"RowMark", 3}, {"PayCloseDt", "2026-12-15"},
                              {"CashPointRate", Variant(*Currency::parse(QStringLiteral("0.02")))}, {"CashPointMark", 1}},
                   "BlKindNo,BlNo,RowNo"});
    // The receipt side is in the list above: the same 90000 cents, and this record's number in its
    // BankSquareNo.
    out.push_back(record("JS20261219001", "2026-12-19", 90000, "演示客户一", "YSK2612190001"));
    // Names no receipt, but its counterparty is known: customer 0001 with the party account WLDW1.
    out.push_back(record("JS20261220001", "2026-12-20", 45000, "演示客户二", "", "6222020000000001", "0001", "WLDW1"));
    // Gives the counterparty's account and name but no party, so the three party columns are null.
    // It shows a record whose payer has still to be found.
    out.push_back(record("JS20261221001", "2026-12-21", 128000, "演示客户三", "", "6228480000000003"));
    return out;
}

} // namespace

// Returns the same object on each call: the local static is built on the first one, demo rows
// included, and lasts until the program ends.
const ModuleDeclaration& cashDeclaration()
{
    // The total-account filters use COALESCE because in SQL NULL <> 1 is not true: without it an
    // account with no mark would drop out of the lists. TCB026_2 joins centres to companies, so a
    // centre serving two companies appears twice and one serving none does not appear. Phrases
    // with %s or %d need that argument from whoever shows them. The two receipt objects are filed
    // under two systems, but their menu entries stand in the fund catalogue alone.
    static const ModuleDeclaration declaration{
        .module = "cash",
        .tables = {"TCB016", "TCB019", "TCB022", "TCB023", "TCB026", "TCB028", "TCB032", "TCB013", "TCB024"},
        .billKinds = {{.kind = "TCB001_1", .name = "现金收款单", .objectNo = CashReceiptObject, .numberPrefix = "XSK", .mainTable = "TCB001"},
                      {.kind = "TCB001_2", .name = "银行收款单", .objectNo = BankReceiptObject, .numberPrefix = "YSK", .mainTable = "TCB001"},
                      {.kind = "TCB002_2", .name = "银行付款单", .objectNo = BankPaymentObject, .numberPrefix = "YFK", .mainTable = "TCB002"},
                      {.kind = "TCB002_1", .name = "现金付款单", .objectNo = CashPaymentObject, .numberPrefix = "XFK", .mainTable = "TCB002"}},
        .objects = {{DeclaredObject::Report, "TCB001", "收款查询", ReceiptQueryObject},
                    {DeclaredObject::Report, "TCB001Report", "账户余额表", AccountBalanceReportObject},
                    {DeclaredObject::Report, "TCB001_002Report", "收付款统计表", FundStatisticsReportObject},
                    {DeclaredObject::Report, "TCB001_002_DeptReport", "部门收付统计表", DepartmentFundStatisticsReportObject},
                    {DeclaredObject::Report, "TCB001_3Report", "收款统计报表", ReceiptStatisticsReportObject},
                    {DeclaredObject::Report, "TCB002_3Report", "付款统计报表", PaymentStatisticsReportObject},
                    {DeclaredObject::Report, "TCB020Report", "付款申请统计表", PaymentApplicationReportObject},
                    {DeclaredObject::Report, "PayMoney_ProjectReport", "付款计划报表", PaymentPlanReportObject}},
        .handles = {{"210", "收款确认", "actOK,ActOk"}, {"211", "取消收款", "ActCancelOk"}, {"2376", "收款", "ActGath"},
                    {AdjustHandle, "调整收付类型", "ActCheckMoneyPayTypeNo"},
                    {PaymentConfirmHandle, "付款确认", "ActCheck"}, {PaymentCancelConfirmHandle, "取消付款", "ActCancelCheck"}},
        .operations = operations(),
        .phrases = {{7025, "付款单位不能为空！"},
                    {7259, "到账日期为空，不能取消收款！"},
                    {7260, "该收款单已被调整单“%s”调整，不能取消收款！"},
                    {7262, "该收款单已被单据“%s”核销，不能取消收款！"},
                    {7263, "该收款单已生成凭证“%s”，不能取消收款！"},
                    {7264, "该期间已结账，不能取消收款！"},
                    {7069, "您没有该收款账户的使用权限！"},
                    {7252, "该收款单已确认并生成凭证，不能修改！"},
                    {7253, "该收款单已确认，不能修改！"},
                    {7256, "该收款单已生成凭证，不能删除！"},
                    {7293, "该收款单已确认，不能删除！"},
                    {7265, "该收款单由付款单生成，不能删除！"},
                    {7266, "该收款单由付款单生成，付款单位和金额不能修改！"},
                    {7017, "所选往来明细的往来类型不一致，不能同时收款！"},
                    {7554, "到账日期不能为空！"},
                    {7033, "到账日期所在期间已结账！"},
                    {7027, "收款金额不能为负数！"},
                    {7075, "请输入收款金额！"},
                    {7104, "分摊比例不能为负数！"},
                    {7635, "所选记录不属于同一公司，不能同时设置责任中心！"},
                    {7636, "请选择责任中心！"},
                    {7637, "所选收款单不属于同一公司，不能同时设置责任中心！"},
                    {7638, "所选付款单不属于同一公司，不能同时设置责任中心！"},
                    {2037, "共%d条记录"},
                    {7084, "结束日期不能早于开始日期！"},
                    {7213, "请选择往来单位！"},
                    {7214, "没有符合条件的收款记录！"},
                    {7060, "账户余额不足，不能付款！"},
                    {7061, "账户余额不足，付款后账户余额将小于零！"}},
        .catalogueTexts = {
            // Every account that is not a total account, after "all" and "no account".
            {"FKALLAccountNo", "SELECT '-1' AS ID,'-1' AS Code,'<全  部>' AS Name,0 AS BankCashMark,'' AS ComNo UNION ALL "
                               "SELECT '-2','-2','<空账户>',0,'' UNION ALL SELECT AccountNo,AccountCode,AccountName,BankCashMark,ComNo FROM TAC009 "
                               "WHERE COALESCE(TotalAccountMark,0)<>1"},
            // The cash and the bank accounts a receipt is typed onto: not the total accounts.
            {"StandardAccountNoXJ", "SELECT AccountNo AS ID,AccountCode AS Code,AccountName AS Name,StopUseState,ComNo,MoneyKindNo FROM TAC009 "
                                    "WHERE BankCashMark = 0 AND COALESCE(TotalAccountMark,0)<>1 ORDER BY Code"},
            {"StandardAccountNoYH", "SELECT AccountNo AS ID,AccountCode AS Code,AccountName AS Name,StopUseState,ComNo,MoneyKindNo FROM TAC009 "
                                    "WHERE BankCashMark = 1 AND COALESCE(TotalAccountMark,0)<>1 ORDER BY Code"},
            {"TCB023", "select StockGoodsTypeNo as ID,StockGoodsTypeCode as Code,StockGoodsTypeName as Name,StopUseState FROM TCB023 order by Code"},
            {"TCB026", "select DutyCenterNo as ID,DutyCenterCode as Code,DutyCenterName as Name,StopUseState FROM TCB026 order by Code"},
            // One row per company a centre serves.
            {"TCB026_2", "select C.DutyCenterNo as ID,C.DutyCenterCode as Code,C.DutyCenterName as Name,C.StopUseState,L.ComNo "
                         "FROM TCB026 C INNER JOIN TCB032 L ON L.DutyCenterNo = C.DutyCenterNo order by Code"},
        },
        .menu = {.systems = {{FundSystem, "ZJ", "资金管理", "", 31, "B"}},
                 .objects = {{CashReceiptObject, FundSystem, 1}, {BankReceiptObject, FundSystem, 2}, {ReceiptQueryObject, FundSystem, 3}, {BankPaymentObject, FundSystem, 4}, {CashPaymentObject, FundSystem, 5},
                             {CashReceiptObject, SalesSystem, 40}, {BankReceiptObject, SalesSystem, 41},
                             {AccountBalanceReportObject, FundSystem, 50}, {FundStatisticsReportObject, FundSystem, 51},
                             {DepartmentFundStatisticsReportObject, FundSystem, 52}, {ReceiptStatisticsReportObject, FundSystem, 54},
                             {PaymentStatisticsReportObject, FundSystem, 55}, {PaymentApplicationReportObject, FundSystem, 56},
                             {PaymentPlanReportObject, FundSystem, 57}},
                 .catalogues = {{FundCatalogue, "资金管理", "", 31}},
                 .entries = {{FundCatalogue, "2980", 1}, {FundCatalogue, "2981", 2}, {FundCatalogue, "2982", 3}, {FundCatalogue, "2983", 4},
                             {FundCatalogue, "2984", 5}, {FundCatalogue, "21240", 50}, {FundCatalogue, "21241", 51}, {FundCatalogue, "21242", 52},
                             {FundCatalogue, "21243", 54}, {FundCatalogue, "21244", 55}, {FundCatalogue, "21245", 56},
                             {FundCatalogue, "21246", 57}}},
        .demoRows = [] {
            // This lambda is called on the spot, while the static is being built, because the
            // member takes one list and the rows come from two functions. The delivery's rows come
            // first, then the fund area's.
            std::vector<DeclaredRow> rows = demoRows();
            // The vector that fundDemoRows() returns lives until the loop ends, so its rows can be
            // taken by reference and moved out without a copy.
            for (DeclaredRow& r : fundDemoRows()) rows.push_back(std::move(r));
            return rows;
        }(),
    };
    return declaration;
}

} // namespace orvia::schema::declarations
