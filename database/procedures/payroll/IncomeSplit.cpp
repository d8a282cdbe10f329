/*
 * Divides one income row of TCE002 into pieces with their own paying company and month, and keeps
 * the split marks of a bill in order. The row that was split stays in the table with SplitMark
 * 'T'; its pieces are rows of the same table with 'F' and its ID in SplitIncomeID. saveSplit
 * checks the complete list of pieces against the stored ones, writes the difference and then calls
 * split. split brings the marks in line with the pieces that exist and compares the sums, and it
 * can also be called by itself as RCE002.
 */
#include "database/procedures/payroll/IncomeSplit.h"

#include "database/procedures/Numbering.h"
#include "database/procedures/ProcedureSupport.h"
#include "database/procedures/payroll/IncomeGrant.h"
#include "database/schema/declarations/PayrollDeclaration.h"
#include "platform/core/Exceptions.h"

#include <QDate>
#include <QSet>
#include <algorithm>
#include <map>

namespace orvia::procedures {

namespace {

// Works on a whole bill and returns a refusal, or an empty text when all sums agree. Without a
// bill number there is nothing to check.
QString split(ProcSql& sql, const QString& billNo, const QString& splitId)
{
    if (billNo.isEmpty()) return {};
    const Variant bill(billNo);
    // Pieces whose source row is no longer in the bill are deleted, so a removed income row does
    // not leave its parts behind.
    sql.execute(QStringLiteral("DELETE FROM TCE002 WHERE BlNo = ? AND SplitMark = 'F' AND SplitIncomeID NOT IN "
                               "(SELECT IncomeID FROM TCE002 WHERE BlNo = ? AND ISNULL(SplitMark, '') <> 'F')"),
                {bill, bill});
    // These two updates make the mark follow the pieces: a row with at least one piece becomes
    // 'T', and a 'T' row without any goes back to no mark and counts as an ordinary row again.
    sql.execute(QStringLiteral("UPDATE TCE002 SET SplitMark = 'T' WHERE BlNo = ? AND ISNULL(SplitMark, '') <> 'F' AND IncomeID IN "
                               "(SELECT SplitIncomeID FROM TCE002 WHERE BlNo = ? AND SplitMark = 'F')"),
                {bill, bill});
    sql.execute(QStringLiteral("UPDATE TCE002 SET SplitMark = NULL WHERE BlNo = ? AND SplitMark = 'T' AND IncomeID NOT IN "
                               "(SELECT SplitIncomeID FROM TCE002 WHERE BlNo = ? AND SplitMark = 'F')"),
                {bill, bill});
    // Compares each split row with the sum of its pieces, for one row when splitId is given and
    // otherwise for the whole bill. A row of 1000 with pieces of 600 and 400 passes; with 600 and
    // 300 the pieces make 900 and the row is refused.
    auto rows = sql.open(QStringLiteral("SELECT S.IncomeID, S.IncomeSum, SUM(P.IncomeSum) FROM TCE002 S INNER JOIN TCE002 P ON P.BlNo = S.BlNo "
                                        "AND P.SplitMark = 'F' AND P.SplitIncomeID = S.IncomeID WHERE S.BlNo = ? AND S.SplitMark = 'T' "
                                        "AND (? = '' OR S.IncomeID = ?) GROUP BY S.IncomeID, S.IncomeSum ORDER BY S.IncomeID"),
                         {bill, Variant(splitId), Variant(splitId)});
    while (rows->next()) {
        const Currency whole = rows->isNull(1) ? Currency() : rows->getCurrency(1);
        const Currency pieces = rows->isNull(2) ? Currency() : rows->getCurrency(2);
        if (whole != pieces)
            return QStringLiteral("收入记录“%1”拆分后的金额合计（%2）与原金额（%3）不符！")
                .arg(rows->getString(0).trimmed(), pieces.toString(), whole.toString());
    }
    return {};
}

// One piece as the caller wants it. An empty incomeId means a new piece, and month is the first
// day of its month.
struct Piece {
    QString incomeId, company;
    QDate month;
    Currency amount;
};

// Items are “id|company|date|amount”, separated by semicolons. “88|C01|2024-05-17|300” becomes
// piece 88 of C01 for 2024-05-01 with 300, and “|C01|2024-05-17|300” the same as a new piece. A
// wrong number of fields or an unreadable amount is thrown, while an unreadable date is kept as
// invalid for saveSplit to refuse.
std::vector<Piece> pieces(const QString& text)
{
    std::vector<Piece> out;
    for (const QString& item : text.split(u';', Qt::SkipEmptyParts)) {
        const QStringList parts = item.split(u'|');
        if (parts.size() != 4) throw EDatabaseError(QStringLiteral("拆分记录“%1”有误。").arg(item.left(60)));
        const QDate day = QDate::fromString(parts[2].trimmed().left(10), QStringLiteral("yyyy-MM-dd"));
        const std::optional<Currency> amount = Currency::parse(parts[3].trimmed());
        out.push_back({parts[0].trimmed(), parts[1].trimmed(), day.isValid() ? QDate(day.year(), day.month(), 1) : QDate(),
                       amount.value_or(Currency())});
        if (!amount) throw EDatabaseError(QStringLiteral("拆分记录“%1”有误。").arg(item.left(60)));
    }
    return out;
}

// A piece as it stands in the table. Here month is the stored date as it is, so it has to be moved
// to the first of the month before it is compared with a Piece.
struct StoredPiece {
    bool granted = false;
    QString company;
    QDate month;
    Currency amount;
};

// The given list is the full wanted state: stored pieces missing from it are deleted, those with
// an ID are updated and those without one are added. An empty list takes the split back. The
// checks come before the first write, so a returned refusal leaves the rows unchanged.
QString saveSplit(ProcSql& sql, const QString& incomeId, const std::vector<Piece>& given)
{
    // Pieces are excluded, so a piece cannot be split again. The row itself must not be granted
    // and its bill must be active.
    auto source = sql.open(QStringLiteral("SELECT R.BlKindNo, R.BlNo, R.RowMark, R.IncomeManNo, R.IncomeDeptNo, R.IncomeSum, R.GrantState, B.BlActStateNo "
                                          "FROM TCE002 R INNER JOIN TCE001 B ON B.BlNo = R.BlNo WHERE R.IncomeID = ? AND ISNULL(R.SplitMark, '') <> 'F'"),
                           {Variant(incomeId)});
    if (!source->next()) return QStringLiteral("收入记录“%1”不存在！").arg(incomeId);
    const Variant kind = source->value(0), bill = source->value(1), mark = source->value(2), employee = source->value(3), dept = source->value(4);
    const Currency whole = source->isNull(5) ? Currency() : source->getCurrency(5);
    if (!source->isNull(6) && source->getInt64(6) != 0) return QStringLiteral("当前记录已发放，不能拆分！");
    if (source->isNull(7) || source->getString(7).trimmed() != u"Active") return QStringLiteral("收入登记单“%1”不是有效单据，不能拆分！").arg(bill.toString());
    source.reset();

    std::map<QString, StoredPiece> stored;
    auto old = sql.open(QStringLiteral("SELECT IncomeID, GrantState, GrantComNo, GrantDt, IncomeSum FROM TCE002 WHERE SplitIncomeID = ? AND SplitMark = 'F'"),
                        {Variant(incomeId)});
    while (old->next())
        stored[old->getString(0).trimmed()] = {!old->isNull(1) && old->getInt64(1) != 0, old->isNull(2) ? QString() : old->getString(2).trimmed(),
                                               old->isNull(3) ? QDate() : old->getDateTime(3).date(), old->isNull(4) ? Currency() : old->getCurrency(4)};
    old.reset();

    Currency total;
    QSet<QString> seen;
    for (const Piece& p : given) {
        if (!p.month.isValid()) return QStringLiteral("发放日期不能为空值！");
        if (p.amount == Currency()) return QStringLiteral("金额不能为零！");
        if (p.amount < Currency()) return QStringLiteral("拆分金额不能小于0");
        if (p.company.isEmpty()) return QStringLiteral("发放公司不能为空值！");
        if (!sql.scalar(QStringLiteral("SELECT 1 FROM TAF022 WHERE ComNo = ?"), {Variant(p.company)}))
            return QStringLiteral("发放公司“%1”不存在！").arg(p.company);
        // A company may have one piece per month. The days were already moved to the first, so 3
        // May and 20 May for the same company count as a repeat, also when the company is written
        // in another letter case.
        const QString key = p.company.toUpper() + u'|' + p.month.toString(Qt::ISODate);
        if (seen.contains(key)) return QStringLiteral("存在发放公司、发放日期重复的记录！");
        seen.insert(key);
        if (!p.incomeId.isEmpty()) {
            const auto it = stored.find(p.incomeId);
            if (it == stored.end()) return QStringLiteral("拆分记录“%1”不属于该收入！").arg(p.incomeId);
            const StoredPiece& s = it->second;
            // A granted piece may be sent back only with the same company, month and amount. It
            // still has to be in the list, because its amount counts towards the total.
            if (s.granted && (s.company != p.company || QDate(s.month.year(), s.month.month(), 1) != p.month || s.amount != p.amount))
                return QStringLiteral("拆分记录“%1”已发放，不能修改！").arg(p.incomeId);
        }
        total += p.amount;
    }
    for (const auto& [id, s] : stored) {
        const bool kept = std::any_of(given.begin(), given.end(), [storedId = id](const Piece& p) { return p.incomeId == storedId; });
        if (!kept && s.granted) return QStringLiteral("当前记录已发放,不能删除！");
    }
    // The pieces must add up to the income exactly. The empty list is let through, since it
    // removes the split and has no total to compare.
    if (!given.empty() && total != whole) return QStringLiteral("当前拆分合计不等于收入金额！");

    for (const auto& [id, s] : stored)
        if (std::none_of(given.begin(), given.end(), [storedId = id](const Piece& p) { return p.incomeId == storedId; }))
            sql.execute(QStringLiteral("DELETE FROM TCE002 WHERE IncomeID = ? AND SplitMark = 'F'"), {Variant(id)});
    int rowNo = 0;
    for (const Piece& p : given) {
        ++rowNo;
        const Variant month(DateTime::fromQDate(p.month));
        if (!p.incomeId.isEmpty()) {
            // The lookup finds an entry, as the IDs were checked above. A granted piece is not
            // written at all, yet it uses up a row number, so the pieces after it keep their place
            // in the list.
            if (!stored[p.incomeId].granted)
                sql.execute(QStringLiteral("UPDATE TCE002 SET RowNo = ?, GrantComNo = ?, GrantDt = ?, IncomeSum = ? WHERE IncomeID = ?"),
                            {Variant(rowNo), Variant(p.company), month, Variant(p.amount), Variant(p.incomeId)});
            continue;
        }
        const QString id = QString::number(drawCounter(sql.connection(), QStringLiteral("inc|tce002")));
        // A new piece takes the bill, row mark, employee and department from its source row and
        // starts ungranted. Company, month and amount are its own.
        sql.execute(QStringLiteral("INSERT INTO TCE002 (BlKindNo, BlNo, RowNo, RowMark, IncomeManNo, IncomeDeptNo, IncomeSum, GrantComNo, GrantDt, "
                                   "DecreaseMark, IncomeID, GrantState, SplitMark, SplitIncomeID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, 0, 'F', ?)"),
                    {kind, bill, Variant(rowNo), mark, employee, dept, Variant(p.amount), Variant(p.company), month, Variant(id), Variant(incomeId)});
    }
    // Sets or clears the mark on the source row to suit the pieces just written. A refusal is
    // thrown here because those writes have to be undone.
    if (const QString refusal = split(sql, bill.toString().trimmed(), incomeId); !refusal.isEmpty()) throw EDatabaseError(refusal);
    return {};
}

} // namespace

// RCE002 takes an optional row ID to narrow its check. SaveIncomeSplit asks for the right to edit
// income bills before it reads the pieces, and reports a refusal with return value 1 and the text
// in @Msg.
std::vector<ProcedureDefinition> incomeSplitProcedures()
{
    std::vector<ProcedureDefinition> out;
    out.push_back(refusalCheck(QStringLiteral("RCE002"), {returnValue(), input("@BlNo", ftString, 30), input("@SplitIncomeID", ftString, 50)},
                               [](ProcSql& sql, const ProcedureCall& call) {
                                   return split(sql, textParam(call, "@BlNo").trimmed(), textParam(call, "@SplitIncomeID").trimmed());
                               }));
    out.push_back({QStringLiteral("SaveIncomeSplit"), {returnValue(), input("@IncomeID", ftString, 50), input("@Pieces", ftMemo), output("@Msg", ftString, 500)},
                   [](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                       requirePayrollOperation(call, schema::declarations::IncomeBillObject, 203, QStringLiteral("收入登记单"), QStringLiteral("修改"));
                       ProcSql sql(call.connection());
                       const QString refusal = saveSplit(sql, textParam(call, "@IncomeID").trimmed(), pieces(textParam(call, "@Pieces")));
                       call.param(QStringLiteral("@Msg")).value = Variant(refusal);
                       call.setReturnValue(refusal.isEmpty() ? 0 : 1);
                       return nullptr;
                   }});
    return out;
}

} // namespace orvia::procedures
