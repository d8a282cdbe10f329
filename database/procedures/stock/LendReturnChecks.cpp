/*
 * Guards bills with checks that either throw EDatabaseError carrying the refusal text or return 0
 * with no cursor. The handlers only read: a bill's link rows, its two company numbers, or the
 * state of the receipt written for a linked sale. The indirect-return rule sits in
 * indirectReturnRefusal, which hands back text instead of throwing, so other code can ask the same
 * question without catching an exception. Its wording passes through phrase, while the other two
 * checks use fixed texts.
 */
#include "database/procedures/stock/LendReturnChecks.h"

#include "database/procedures/ProcedureSupport.h"
#include "platform/core/Exceptions.h"

#include <algorithm>

namespace orvia::procedures {

namespace {

// The account set's wording of a phrase, ours when it has none, its "%s" filled in order.
QString phrase(ProcSql& sql, int no, const char* fallback, const QStringList& arguments)
{
    const auto text = sql.scalar(QStringLiteral("SELECT PhraseName FROM TAS001 WHERE PhraseNo = ?"), {Variant(no)});
    // A missing row, a NULL and a blank name all lead to the fallback, so a refusal never goes out
    // without wording.
    QString out = text && !text->isNull() && !text->toString().trimmed().isEmpty() ? text->toString().trimmed() : QString::fromUtf8(fallback);
    // Each argument fills the first "%s" still left, so the order of the list matters. When the
    // account set's phrase has fewer placeholders, the surplus arguments are dropped.
    for (const QString& a : arguments)
        if (const int at = out.indexOf(QLatin1String("%s")); at >= 0) out.replace(at, 2, a);
    return out;
}

// The kinds between two companies of the group: their table and the refusal when both are one.
struct LinkedKind {
    const char* kind;
    const char* table;
    const char* refusal;
};
// The table name goes into the SQL text as it stands, so it has to come from this list and not
// from the caller.
constexpr LinkedKind linkedKinds[] = {{"TBC009_5", "TBC009", "借出公司不能等于借入公司"},
                                      {"TBC009_6", "TBC009", "\"还入公司\"不能与\"还出公司\"相同!"},
                                      {"TBC003_3", "TBC003", "进货和销货不能同一个公司！！！"}};

} // namespace

QString indirectReturnRefusal(ProcSql& sql, const QString& kind, const QString& billNo, const QString& mode)
{
    // The link table is searched by the return's side, its kind and number. DISTINCT keeps a sale
    // linked through several rows from being listed twice.
    auto sales = sql.open(QStringLiteral("SELECT DISTINCT SellBN FROM TBC018 WHERE ReturnInBlKindNo = ? AND ReturnInBN = ? ORDER BY SellBN"),
                          {Variant(kind.trimmed()), Variant(billNo.trimmed())});
    QStringList numbers;
    while (sales->next()) numbers << sales->getString(0).trimmed();
    // No link means an ordinary bill, which passes whatever the mode says.
    if (numbers.isEmpty()) return {};
    const QString lineBreak = QStringLiteral("\r\n");
    const QString sources = QStringLiteral("此单为间接转入的单据（间接单号：%1）").arg(numbers.join(u','));
    // Only DELETE and MODIFY have their own wording. Any other mode, a blank one included, falls
    // through to the general refusal at the end, so an unknown mode still refuses an indirect
    // return.
    const QString m = mode.trimmed().toUpper();
    if (m == u"DELETE") return phrase(sql, 8084, "此单据不能删除：%s它是由销货或领用间接还入的单据。%s%s", {lineBreak, lineBreak, sources});
    if (m == u"MODIFY") return phrase(sql, 8085, "此单据不能修改：%s它是由销货或领用间接还入的单据。%s%s", {lineBreak, lineBreak, sources});
    // This sentence is built first and then becomes the last argument of phrase 8087, so the user
    // reads the general refusal, a line break and then the sales behind this return.
    const QString listed = phrase(sql, 8086, "还入单%s由以下单据间接生成：%s%s", {billNo.trimmed(), lineBreak, numbers.join(u',')});
    return phrase(sql, 8087, "以下单据不能进行此操作：%s%s", {lineBreak, listed});
}

std::vector<ProcedureDefinition> indirectReturnProcedures()
{
    std::vector<ProcedureDefinition> out;
    out.push_back({QStringLiteral("CheckIndirectReturn"),
                   {returnValue(), input("@BlKindNo", ftString, 30), input("@BlNo", ftString, 30), input("@Mode", ftString, 10)},
                   [](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                       ProcSql sql(call.connection());
                       const QString refusal =
                           indirectReturnRefusal(sql, textParam(call, "@BlKindNo"), textParam(call, "@BlNo"), textParam(call, "@Mode"));
                       if (!refusal.isEmpty()) throw EDatabaseError(refusal);
                       call.setReturnValue(0);
                       return nullptr;
                   }});
    out.push_back({QStringLiteral("CheckLinkedCompanies"),
                   {returnValue(), input("@BlKindNo", ftString, 30), input("@BlNo", ftString, 30)},
                   [](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                       const QString kind = textParam(call, "@BlKindNo").trimmed();
                       // The match is exact and case-sensitive, and a kind outside the list is
                       // refused instead of being passed as unchecked.
                       const auto linked = std::find_if(std::begin(linkedKinds), std::end(linkedKinds),
                                                        [&](const LinkedKind& k) { return kind == QLatin1String(k.kind); });
                       if (linked == std::end(linkedKinds)) throw EDatabaseError(QStringLiteral("单据种类“%1”不是关联单据。").arg(kind));
                       ProcSql sql(call.connection());
                       auto bill = sql.open(QStringLiteral("SELECT ComNo, CAUnitNo FROM %1 WHERE BlKindNo = ? AND BlNo = ?")
                                                .arg(QLatin1String(linked->table)),
                                            {Variant(kind), Variant(textParam(call, "@BlNo").trimmed())});
                       // Only two filled and equal numbers are refused: "01 " and "01" are one
                       // company after trimming. A bill that is not found, or whose first company
                       // is blank or second is NULL, passes here.
                       if (bill->next() && !bill->isNull(0) && !bill->getString(0).trimmed().isEmpty() && !bill->isNull(1) &&
                           bill->getString(0).trimmed() == bill->getString(1).trimmed())
                           throw EDatabaseError(QString::fromUtf8(linked->refusal));
                       call.setReturnValue(0);
                       return nullptr;
                   }});
    // A linked sale whose receipt the buyer has confirmed by hand (function 9) stays as it is.
    out.push_back({QStringLiteral("CheckLinkedReceiptOpen"),
                   {returnValue(), input("@BlNo", ftString, 30)},
                   [](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                       ProcSql sql(call.connection());
                       // The EXISTS term makes the query return nothing unless function 9 has
                       // StopUseState = 1, so without that setting the sale stays open whatever
                       // state its receipt is in.
                       auto receipt = sql.open(QStringLiteral("SELECT R.BlProcStateNo FROM TBC001 R WHERE R.BlKindNo = 'TBC001_3' AND "
                                                              "R.ShiftToBlKindNo = 'TBC003_3' AND R.ShiftToBN = ? AND EXISTS (SELECT 1 FROM "
                                                              "TAS115 F WHERE F.FunctionNo = '9' AND F.StopUseState = 1)"),
                                               {Variant(textParam(call, "@BlNo").trimmed())});
                       if (receipt->next() && !receipt->isNull(0) && receipt->getString(0).trimmed().toUpper() == u"REA")
                           throw EDatabaseError(QStringLiteral("关联进货单已确认！"));
                       call.setReturnValue(0);
                       return nullptr;
                   }});
    return out;
}

} // namespace orvia::procedures
