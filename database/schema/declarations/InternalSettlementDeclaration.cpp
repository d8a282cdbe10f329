#include "database/schema/declarations/InternalSettlementDeclaration.h"

#include "platform/core/Currency.h"

namespace orvia::schema::declarations {

namespace {

constexpr int InternalSettlementObject = 3003;
constexpr int InternalBankReportObject = 3004;
constexpr int InternalTransferObject = 3005;
constexpr int InternalPaymentObject = 3006;
constexpr const char* FundSystem = "31";
constexpr const char* FundCatalogue = "31";

Variant money(int64_t yuan) { return Variant(Currency::fromInt(yuan)); }

std::vector<DeclaredOperation> operations()
{
    std::vector<DeclaredOperation> out;
    // Both sides' confirmations and their cancels, as the other fund bills name them.
    for (int object : {InternalSettlementObject, InternalTransferObject, InternalPaymentObject})
        for (const DeclaredOperation& o : {DeclaredOperation{object, "201", 10}, {object, "104", 20}, {object, "203", 30}, {object, "204", 40},
                                           {object, "212", 50}, {object, "213", 60}, {object, "210", 70}, {object, "211", 80}})
            out.push_back(o);
    for (const auto& [handle, sn] : {std::pair{"28", 10}, {"29", 20}, {"30", 30}, {"301", 40}}) out.push_back({InternalBankReportObject, handle, sn});
    return out;
}

// The head office (01) keeps the total account; the East China branch (02)
// remitted 5,000.00 into it and paid the head office 4,000.00 back, which
// settles with the branch three times, one bill in each state; a second
// payment of the branch waits for the head office's receipt, and a transfer
// of the head office into the total account for its paying side.
std::vector<DeclaredRow> demoRows()
{
    std::vector<DeclaredRow> out;
    // A transfer of the head office into the total account waits for its paying side (since November, before the journals' month).
    out.push_back({"TCB007",
                   {{"ConvAccountBlNo", "NBZH2611280001"}, {"ConvAccountTypeNo", 5}, {"BlKindNo", "TCB007_5"}, {"ComNo", "01"}, {"RecDt", "2026-11-28"},
                    {"RecManNo", "0019"}, {"PayAccountNo", "GSYH01"}, {"GathAccountNo", "GSZH01"}, {"SquareSum", money(1000)},
                    {"BlProcStateNo", "REA"}, {"BlActStateNo", "Active"}, {"Memo", "资金归集"}},
                   "ConvAccountBlNo"});
    out.push_back({"TCB002",
                   {{"PayBN", "NBFK2612020001"}, {"BlKindNo", "TCB002_4"}, {"CashBankMark", 1}, {"ComNo", "02"}, {"AccountNo", "GSYH02"},
                    {"GathPayTypeNo", "4"}, {"SquareManTypeNo", "GS"}, {"SquareManNo", "01"}, {"SquareManAccountNo", "GSZH01"}, {"RecManNo", "0019"},
                    {"RecDt", "2026-12-02"}, {"SquareDt", "2026-12-02"}, {"AffirmManNo", "0019"}, {"SquareSum", money(5000)},
                    {"ExteriorMoneySum", money(5000)}, {"MoneyKindNo", "RMB"}, {"BlProcStateNo", "END"}, {"BlActStateNo", "Active"},
                    {"Memo", "分公司资金上缴"}},
                   "PayBN"});
    struct Settlement {
        const char* no;
        const char* day;
        int64_t yuan;
        const char* state;
        const char* memo;
        const char* payer = "01";
        const char* payee = "02";
    };
    for (const Settlement& s : {Settlement{"NBJS2612050001", "2026-12-05", 4000, "END", "归还借款", "02", "01"},
                                {"NBJS2612100001", "2026-12-10", 500, "END", "代垫运费"},
                                {"NBJS2612150001", "2026-12-15", 1000, "MID", "调拨货款"},
                                {"NBJS2612200001", "2026-12-20", 800, "REA", "代付房租"}}) {
        std::vector<std::pair<const char*, Variant>> v{{"BlKindNo", "TCB017"}, {"BlNo", s.no}, {"PayComNo", s.payer}, {"GathComNo", s.payee},
                                                       {"GathPayTypeNo", "4"}, {"Sum", money(s.yuan)}, {"RecManNo", "0019"}, {"RecTime", s.day},
                                                       {"BlProcStateNo", s.state}, {"BlActStateNo", "Active"}, {"Memo", s.memo}};
        if (s.state != std::string_view("REA")) {
            v.push_back({"PayAffirmManNo", "0019"});
            v.push_back({"PayAffirmDt", s.day});
        }
        if (s.state == std::string_view("END")) v.push_back({"GathAffirmDt", s.day});
        out.push_back({"TCB017", std::move(v), "BlNo"});
    }
    // The branch paid back a deposit; the head office's receipt waits.
    out.push_back({"TCB017",
                   {{"BlKindNo", "TCB017"}, {"BlNo", "NBJS2612220001"}, {"PayComNo", "02"}, {"GathComNo", "01"}, {"GathPayTypeNo", "3"},
                    {"OtherGathPayTypeNo", "301"}, {"Sum", money(300)}, {"RecManNo", "0019"}, {"RecTime", "2026-12-22"}, {"BlProcStateNo", "MID"},
                    {"BlActStateNo", "Active"}, {"PayAffirmDt", "2026-12-22"}, {"Memo", "退还押金"}},
                   "BlNo"});
    // The cashier keeps the total account.
    out.push_back({"TAC010", {{"AccountNo", "GSZH01"}, {"EmpNo", "0019"}, {"ContlMark", 1}}, "AccountNo,EmpNo"});
    return out;
}

} // namespace

const ModuleDeclaration& internalSettlementDeclaration()
{
    static const ModuleDeclaration declaration{
        .module = "cash",
        .billKinds = {{.kind = "TCB017", .name = "内部结算单", .objectNo = InternalSettlementObject, .numberPrefix = "NBJS", .mainTable = "TCB017"},
                      {.kind = "TCB007_5", .name = "内部银行转户单", .objectNo = InternalTransferObject, .numberPrefix = "NBZH", .mainTable = "TCB007"},
                      {.kind = "TCB002_4", .name = "内部银行付款单", .objectNo = InternalPaymentObject, .numberPrefix = "NBFK", .mainTable = "TCB002"}},
        .objects = {{DeclaredObject::Report, "TCB017Report", "内部银行统计表", InternalBankReportObject}},
        .operations = operations(),
        // The internal bank's bills reach the total account too, which the ordinary bills' account lists leave out.
        .catalogueTexts = {
            {"FKALLAccountNo_NF", "SELECT '-1' AS ID,'-1' AS Code,'<全  部>' AS Name,0 AS BankCashMark,'' AS ComNo UNION ALL "
                                  "SELECT '-2','-2','<空账户>',0,'' UNION ALL SELECT AccountNo,AccountCode,AccountName,BankCashMark,ComNo FROM TAC009"},
            {"shouKAccount_5", "SELECT AccountNo AS ID,AccountCode AS Code,AccountName AS Name,StopUseState,ComNo,BankCashMark,MoneyKindNo FROM TAC009 "
                               "ORDER BY Code"},
            // Every account as one of its company's, the company standing as the payee.
            {"JSRAccountGS_NF", "SELECT AccountNo AS ID,AccountCode AS Code,AccountName AS Name,StopUseState,ComNo AS SquareManNo,MoneyKindNo FROM TAC009 "
                                "ORDER BY Code"},
            {"StandardAccountNoNF", "SELECT AccountNo AS ID,AccountCode AS Code,AccountName AS Name,StopUseState,ComNo,MoneyKindNo FROM TAC009 "
                                    "WHERE BankCashMark = 1 ORDER BY Code"},
        },
        .menu = {.objects = {{InternalSettlementObject, FundSystem, 34}, {InternalTransferObject, FundSystem, 35}, {InternalPaymentObject, FundSystem, 36},
                             {InternalBankReportObject, FundSystem, 53}},
                 .entries = {{FundCatalogue, "3003", 34}, {FundCatalogue, "3005", 35}, {FundCatalogue, "3006", 36}, {FundCatalogue, "3004", 53}}},
        .demoRows = demoRows(),
    };
    return declaration;
}

} // namespace orvia::schema::declarations
