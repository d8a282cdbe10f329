#pragma once
// The business bills posting reads (the client lists them, the server builds their vouchers): for each family of bill kinds the table
// of its heads and of its lines, the columns of its company, party and
// department, and the amount items a voucher template may take. Every table
// and column name here is fixed; a template's amount item is only looked up
// among them, never put into SQL as it stands.

#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

namespace orvia::domain::posting {

struct BillFamily {
    QString templateKind; // the kind whose templates its bills take
    QString modeKey;      // the posting mode it follows ("TBC003"), empty for none
    QString head;         // table of the heads (ComNo, BlProcStateNo, the number and, unless kindColumn is empty, BlKindNo)
    // The heads' kind column; empty when the table keeps the bills of one kind only (templateKind).
    QString kindColumn = QStringLiteral("BlKindNo");
    QString lines;        // table of the lines (BlKindNo, BlNo, RowMark ...); empty: the head is the bill's one line
    QString noColumn = QStringLiteral("BlNo"); // the head's number
    QString partyType;    // head columns of the settlement party, empty when it has none
    QString party;
    QString dept = QStringLiteral("DeptNo");
    QString emp = QStringLiteral("EmpNo");
    // Whether the head keeps a process state (BlProcStateNo); a bill of a
    // family without one (purchase invoices) may be posted once it is kept.
    bool stated = true;
    // Whether the lines name a product (PrdWithinNo), so that detail posting goes by its class.
    bool productLines = false;
    // Amount items: name as templates store it, and its expression over the line "L".
    std::vector<std::pair<QString, QString>> amounts;
    // Head columns naming a sub-item whose template (of that FieldType) adds
    // its rows to the general one's, whatever the posting mode: the receipt
    // and payment kind and type of a fund bill, the expense subject of a claim.
    std::vector<std::pair<QString, int>> headSubItems;
    // Fund bills posted by company account (ZJCZ = 1): 1 when the bill brings
    // money into its account (GSZH debit, WLLX credit), -1 when it pays out; 0 not a fund bill.
    int accountSide = 0;
    // The out-account type of its vouchers ("1" purchases, "2" sales, "3" expenses, "4" funds, "5" adjustments, "7" requisitions, "8" accruals).
    QString outAccountType;
    // What the posting forms list the bills from: the view (with BlKindNo,
    // ComNo, BlProcStateNo), its number, date, amount, party and department names.
    QString listView;
    QString listDate = QStringLiteral("OperationDt");
    QString listAmount = QStringLiteral("TxSum");
    QString listUnTaxed = QStringLiteral("UnTxSum"); // empty: the list has no untaxed amount or tax
    QString listTax = QStringLiteral("Tax");
    QString listParty = QStringLiteral("CAUnitNm");
    QString listDept = QStringLiteral("DeptNm");

    // The expression of an amount item; nullopt when the family has no such item.
    std::optional<QString> amountExpression(const QString& item) const;
    // The SQL of a bill's kind on the table or view aliased `alias`: its
    // column, or the family's one kind as a literal when the table has none.
    QString kindSql(const QString& alias) const;
};

// The family of a bill kind; nullopt when bills of the kind are not posted.
const BillFamily* familyOf(const QString& blKindNo);
// Which running sum of a posting selection a bill of a kind counts in, and
// with which sign: one table for a click, for choosing all and for an edit.
enum class SumColumn { Business, Receipt, Payment, Invoice };
struct SumClass {
    SumColumn column = SumColumn::Business;
    int sign = 1;
};
SumClass sumClassOf(const QString& blKindNo);
// -1 for a return (its amounts are kept positive and go to the voucher, and
// to the sums of a selection, with the other sign), else 1.
int billSign(const QString& blKindNo);
// The kinds whose bills are posted, for the forms and lists that name them.
QStringList postedKinds();

// Mode texts: "TBC001=0,TBC003=1,...", read and written as the templates' TAS007 row keeps them.
inline const QString ModeConfigNo = QStringLiteral("TAC031");
// The pseudo kinds whose templates fund bills take when posted by company
// account: the counter side by receipt and payment kind or type, the account side by company account.
inline const QString CounterTemplateKind = QStringLiteral("WLLX");
inline const QString AccountTemplateKind = QStringLiteral("GSZH");
inline constexpr int AccountFieldType = 7;
QString modeOf(const QString& modeText, const QString& key);

} // namespace orvia::domain::posting
