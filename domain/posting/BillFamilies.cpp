/*
 * Keeps one fixed table that says, for groups of bill kinds, which head, lines, party, amounts and
 * list columns posting reads. A caller gets a family by its bill kind and then asks the family for
 * the SQL text of an amount or of the kind. The sum class and the sign are decided from the kind's
 * text alone, without the table, so a new kind has to be considered in both places. The mode
 * lookup stands apart and reads a text of "name=value" parts.
 */
#include "domain/posting/BillFamilies.h"

namespace orvia::domain::posting {

namespace {

QStringList list(std::initializer_list<const char*> kinds)
{
    QStringList out;
    for (const char* k : kinds) out << QString::fromLatin1(k);
    return out;
}

// Keeps the pairs in the order written, with the item name first and its SQL expression second.
// The expressions read columns through the alias L, so a query that uses them has to give that
// alias to its source of amounts.
std::vector<std::pair<QString, QString>> items(std::initializer_list<std::pair<const char*, const char*>> pairs)
{
    std::vector<std::pair<QString, QString>> out;
    for (const auto& [name, expression] : pairs) out.emplace_back(QString::fromLatin1(name), QString::fromLatin1(expression));
    return out;
}

// Holds the families in a static vector that is filled once and not changed afterwards, which is
// what lets familyOf return pointers into it. No kind stands in two entries, so the order of the
// entries does not affect a lookup.
const std::vector<std::pair<QStringList, BillFamily>>& families()
{
    const auto goods = items({{"TxSum", "L.TxSum"}, {"UnTxSum", "L.UnTxSum"}, {"Tax", "L.Tax"}});
    // A fund bill's receipt and payment kind, and its type below kinds 3 and 4.
    const std::vector<std::pair<QString, int>> fundSubItems{{QStringLiteral("GathPayTypeNo"), 1}, {QStringLiteral("OtherGathPayClsNo"), 6}};
    // The four transfer kinds differ in their template kind alone, so one builder fills the rest.
    // Department, employee, party, tax and untaxed columns are set empty explicitly instead of
    // being left to the defaults of BillFamily.
    const auto transfer = [](const char* kind) {
        return BillFamily{.templateKind = QString::fromLatin1(kind), .head = QStringLiteral("TCB007"), .noColumn = QStringLiteral("ConvAccountBlNo"),
                          .dept = QString(), .emp = QString(), .amounts = items({{"SquareSum", "L.SquareSum"}}), .outAccountType = QStringLiteral("4"),
                          .listView = QStringLiteral("VCB007"), .listDate = QStringLiteral("SquareDt"), .listAmount = QStringLiteral("SquareSum"),
                          .listUnTaxed = QString(), .listTax = QString(), .listParty = QString(), .listDept = QString()};
    };
    // Kinds listed together share one family: TBC003_2 is posted with the templates of TBC003,
    // while TBC003_4 reads the same head but has its own templates and takes its lines from
    // TBC027. An amount may be a computed expression: TxSum of TBC028 adds UnTxSum and Tax with
    // ISNULL around both, since a NULL in either would make the whole sum NULL. The receipts
    // TCB001 carry accountSide 1 and the payments TCB002 carry -1.
    static const std::vector<std::pair<QStringList, BillFamily>> all{
        {list({"TBC003", "TBC003_2", "TBC003_3", "TBC003_5"}),
         {.templateKind = "TBC003", .modeKey = "TBC003", .head = "TBC003", .lines = "TBC004", .partyType = "SquareManTypeNo", .party = "CAUnitNo",
          .productLines = true, .amounts = items({{"TxSum", "L.TxSum"}, {"UnTxSum", "L.UnTxSum"}, {"Tax", "L.Tax"}, {"SaleCost", "L.SaleCost"}}),
          .outAccountType = "2", .listView = "VBC003"}},
        {list({"TBC003_4"}),
         {.templateKind = "TBC003_4", .modeKey = "TBC003_4", .head = "TBC003", .lines = "TBC027", .partyType = "SquareManTypeNo",
          .party = "CAUnitNo", .amounts = goods, .outAccountType = "2", .listView = "VBC003"}},
        {list({"TBC001", "TBC001_2", "TBC001_3", "TBC001_4"}),
         {.templateKind = "TBC001", .modeKey = "TBC001", .head = "TBC001", .lines = "TBC002", .partyType = "SquareManTypeNo", .party = "CAUnitNo",
          .productLines = true, .amounts = goods, .outAccountType = "1", .listView = "VBC001"}},
        {list({"TBC028", "TBC028_1"}),
         {.templateKind = "TBC028", .modeKey = "TBC028", .head = "TBC028", .lines = "TBC029", .productLines = true,
          .amounts = items({{"TxSum", "(ISNULL(L.UnTxSum, 0) + ISNULL(L.Tax, 0))"}, {"CostSum", "L.CostSum"}, {"Tax", "L.Tax"}}),
          .outAccountType = "7", .listView = "VBC028", .listAmount = "CostSum", .listUnTaxed = "", .listParty = ""}},
        // Fund bills: one amount on the head; each kind has its own templates.
        {list({"TCB001_1"}),
         {.templateKind = "TCB001_1", .modeKey = "ZJCZ", .head = "TCB001", .noColumn = "GathBN", .partyType = "SquareManTypeNo",
          .party = "SquareManNo", .dept = "OperationDeptNo", .emp = "OperationEmpNo", .amounts = items({{"SquareSum", "L.SquareSum"}}),
          .headSubItems = fundSubItems, .accountSide = 1, .outAccountType = "4", .listView = "VCB001", .listDate = "SquareDt",
          .listAmount = "SquareSum", .listUnTaxed = "", .listTax = "", .listParty = "SquareManName",
          .listDept = "OperationDeptName"}},
        {list({"TCB001_2"}),
         {.templateKind = "TCB001_2", .modeKey = "ZJCZ", .head = "TCB001", .noColumn = "GathBN", .partyType = "SquareManTypeNo",
          .party = "SquareManNo", .dept = "OperationDeptNo", .emp = "OperationEmpNo", .amounts = items({{"SquareSum", "L.SquareSum"}}),
          .headSubItems = fundSubItems, .accountSide = 1, .outAccountType = "4", .listView = "VCB001", .listDate = "SquareDt",
          .listAmount = "SquareSum", .listUnTaxed = "", .listTax = "", .listParty = "SquareManName",
          .listDept = "OperationDeptName"}},
        {list({"TCB002_1"}),
         {.templateKind = "TCB002_1", .modeKey = "ZJCZ", .head = "TCB002", .noColumn = "PayBN", .partyType = "SquareManTypeNo",
          .party = "SquareManNo", .amounts = items({{"SquareSum", "L.SquareSum"}}), .headSubItems = fundSubItems, .accountSide = -1,
          .outAccountType = "4", .listView = "VCB002", .listDate = "SquareDt", .listAmount = "SquareSum", .listUnTaxed = "", .listTax = "",
          .listParty = "", .listDept = ""}},
        {list({"TCB002_2"}),
         {.templateKind = "TCB002_2", .modeKey = "ZJCZ", .head = "TCB002", .noColumn = "PayBN", .partyType = "SquareManTypeNo",
          .party = "SquareManNo", .amounts = items({{"SquareSum", "L.SquareSum"}}), .headSubItems = fundSubItems, .accountSide = -1,
          .outAccountType = "4", .listView = "VCB002", .listDate = "SquareDt", .listAmount = "SquareSum", .listUnTaxed = "", .listTax = "",
          .listParty = "", .listDept = ""}},
        // Transfers between the company's own accounts, each kind by its own templates.
        {list({"TCB007_1"}), transfer("TCB007_1")},
        {list({"TCB007_2"}), transfer("TCB007_2")},
        {list({"TCB007_3"}), transfer("TCB007_3")},
        {list({"TCB007_4"}), transfer("TCB007_4")},
        // Expense claims: one amount set on the head, the template of the claim's expense subject added.
        {list({"TCA004"}),
         {.templateKind = "TCA004", .head = "TCA004", .kindColumn = "", .noColumn = "ChargeExpenseNo", .partyType = "SquareManTypeNo",
          .party = "SquareManNo", .amounts = items({{"UnTxSum", "L.UnTxSum"}, {"StockTax", "L.StockTax"}, {"ExpenseSum", "L.ExpenseSum"}}),
          .headSubItems = {{QStringLiteral("BudgetSubjectNo"), 2}}, .outAccountType = "3", .listView = "VCA004", .listDate = "RecDt",
          .listAmount = "ExpenseSum", .listTax = "StockTax", .listParty = "SquareManName"}},
        // Purchase invoices: the head is the invoice's one line; posted with the purchases.
        {list({"TBA004"}),
         {.templateKind = "TBA004", .head = "TBA004", .kindColumn = "", .partyType = "SquareManTypeNo", .party = "CAUnitNo", .dept = "", .emp = "",
          .stated = false, .amounts = items({{"TxSum", "L.InvSum"}, {"InvSum", "L.InvSum"}, {"UnTxSum", "L.UnTxSum"}, {"Tax", "L.Tax"}}),
          .outAccountType = "1", .listView = "VBA004", .listDate = "RecDt", .listAmount = "InvSum", .listDept = ""}},
        // Current-account adjustments, the template of their receipt and payment kind added.
        {list({"TCB005"}),
         {.templateKind = "TCB005", .head = "TCB005", .noColumn = "AdjustBlNo", .partyType = "SquareManTypeNo", .party = "SquareManNo",
          .amounts = items({{"SquareSum", "L.SquareSum"}}), .headSubItems = {{QStringLiteral("GathPayTypeNo"), 1}}, .outAccountType = "5",
          .listView = "VCB005", .listDate = "SquareDt", .listAmount = "SquareSum", .listUnTaxed = "", .listTax = "",
          .listParty = "SquareManName"}},
    };
    return all;
}

} // namespace

std::optional<QString> BillFamily::amountExpression(const QString& item) const
{
    // The item's case and outer blanks do not matter: " txsum" finds "L.TxSum" in the TBC001
    // family. What comes back is the table's own expression and never the caller's text, and a
    // name the family does not offer gives no value.
    for (const auto& [name, expression] : amounts)
        if (name.compare(item.trimmed(), Qt::CaseInsensitive) == 0) return expression;
    return std::nullopt;
}

QString BillFamily::kindSql(const QString& alias) const
{
    // Kinds are the fixed names above, never outside text.
    if (kindColumn.isEmpty()) return u'\'' + templateKind + u'\'';
    // The alias is put in front with a dot in any case, so it must not be empty here. Families
    // without a kind column, such as TCA004, have already returned their template kind as a quoted
    // literal.
    return alias + u'.' + kindColumn;
}

const BillFamily* familyOf(const QString& blKindNo)
{
    const QString kind = blKindNo.trimmed();
    // The binding has to be a reference: the address returned below points into the static table
    // and stays valid, while that of a copied element would dangle after the loop. The caller does
    // not own the family, and gets a null pointer for an unlisted or empty kind.
    for (const auto& [kinds, family] : families())
        for (const QString& k : kinds)
            if (k.compare(kind, Qt::CaseInsensitive) == 0) return &family;
    return nullptr;
}

SumClass sumClassOf(const QString& blKindNo)
{
    // Upper case is needed once here because the comparisons below respect case.
    const QString kind = blKindNo.trimmed().toUpper();
    static const QStringList returns{QStringLiteral("TBC003_2"), QStringLiteral("TBC003_5"), QStringLiteral("TBC001_2"), QStringLiteral("TBC001_4"),
                                     QStringLiteral("TBC028_1")};
    static const QStringList payments{QStringLiteral("TCB002_1"), QStringLiteral("TCB002_2")};
    if (returns.contains(kind)) return {SumColumn::Business, -1};
    // Payments have to be tested before the prefix below, since TCB002_1 also starts with "TCB"
    // and would otherwise count as a receipt.
    if (payments.contains(kind)) return {SumColumn::Payment, 1};
    // Takes in the remaining TCB kinds, so the adjustments TCB005 and the transfers TCB007_1 to
    // TCB007_4 land in the receipt column as well.
    if (kind.startsWith(u"TCB")) return {SumColumn::Receipt, 1};
    if (kind == u"TBA004") return {SumColumn::Invoice, 1};
    // Also the answer for a kind that no family lists and for an empty one; the result does not
    // prove that a kind can be posted.
    return {SumColumn::Business, 1};
}

int billSign(const QString& blKindNo)
{
    const SumClass c = sumClassOf(blKindNo);
    // TBC001_4 gives -1 and TBC001 gives 1; payments, receipts and invoices count as 1 whatever
    // their class says.
    return c.column == SumColumn::Business ? c.sign : 1;
}

QStringList postedKinds()
{
    QStringList out;
    // Appends the kinds themselves and not the lists, so the result is one flat list in table
    // order.
    for (const auto& [kinds, family] : families()) out << kinds;
    return out;
}

QString modeOf(const QString& modeText, const QString& key)
{
    for (const QString& part : modeText.split(u',', Qt::SkipEmptyParts)) {
        // The value is all that follows the first "=", so "A=1=2" has the value "1=2" and counts
        // as "0". A part without "=" has an empty value and counts as "0" too.
        const QString name = part.section(u'=', 0, 0).trimmed(), value = part.section(u'=', 1).trimmed();
        // The first part with the key's name decides, and any value but "1" reads as "0". From
        // "ZJCZ=1,TBC003=2" the key ZJCZ gives "1" and TBC003 gives "0", the same as a key that is
        // not named at all. The key itself is not trimmed.
        if (name.compare(key, Qt::CaseInsensitive) == 0) return value == u"1" ? QStringLiteral("1") : QStringLiteral("0");
    }
    return QStringLiteral("0");
}

} // namespace orvia::domain::posting
