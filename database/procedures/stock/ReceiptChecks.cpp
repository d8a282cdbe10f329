/*
 * Compares a bill with the later bills that draw on its lines and refuses a delete or change that
 * would leave them without their source. The handler validates the mode and passes the trimmed
 * kind and number to takenRefusal, which picks the line table from TakenBills and answers with a
 * text, empty when nothing stands in the way. The handler turns a text into an exception. For a
 * change the bill's lines are read as they stand at the time of the call, so the new lines must
 * already be written.
 */
#include "database/procedures/stock/ReceiptChecks.h"

#include "database/procedures/ProcedureSupport.h"
#include "platform/core/Exceptions.h"

namespace orvia::procedures {

namespace {

// The bills whose lines later bills take: receipts (and their returns, the
// stock-ins of their goods) and borrow-ins (the receipts that buy the goods,
// the returns that give them back) and lend-outs (the returns that bring the
// goods back, the sales of them).
struct TakenBill {
    // The kind is compared exactly, and several kinds may share one line table; the name only
    // fills the message.
    const char* kind;
    const char* lines;
    const char* name;
};
constexpr TakenBill TakenBills[] = {{"TBC001", "TBC002", "进货单"},
                                    {"TBC005", "TBC006", "借入单"},
                                    {"TBC009", "TBC010", "借出单"},
                                    {"TBC009_3", "TBC010", "内部借出单"},
                                    {"TBC009_5", "TBC010", "关联借出单"}};

// The later bills' lines that name a line of the bill (kind ?, number ?).
constexpr const char* TakingLines =
    "SELECT ShiftToBlRowMark FROM TBC002 WHERE BlKindNo <> ShiftToBlKindNo AND ShiftToBlKindNo = ? AND ShiftToBN = ? "
    "UNION ALL SELECT ShiftToBlRowMark FROM TBC014 WHERE ShiftToBlKindNo = ? AND ShiftToBN = ? "
    "UNION ALL SELECT ShiftToBlRowMark FROM TBC039 WHERE ShiftToBlKindNo = ? AND ShiftToBlNo = ?";

// Returns the first refusal found, or an empty text. A change is tested for vanished lines before
// it is tested for quantities.
QString takenRefusal(ProcSql& sql, const QString& kind, const QString& no, bool deleting)
{
    const TakenBill* bill = nullptr;
    for (const TakenBill& b : TakenBills)
        if (kind == QLatin1String(b.kind)) bill = &b;
    // A kind without an entry is an error and not a pass, so a new kind wired to this check needs
    // its row in TakenBills.
    if (!bill) throw EDatabaseError(QStringLiteral("单据类型“%1”没有后续单据的检查。").arg(kind));
    const QString lines = QLatin1String(bill->lines);
    const QString name = QString::fromUtf8(bill->name);
    // TakingLines has three SELECTs with two placeholders each, hence the pair three times.
    // Another SELECT in the union needs another pair here.
    const std::vector<Variant> taken{kind, no, kind, no, kind, no};
    if (deleting) {
        auto taking = sql.open(QStringLiteral("SELECT COUNT(*) FROM (%1) T").arg(QLatin1String(TakingLines)), taken);
        // The counter on the bill's own lines is a second witness: a quantity already carried on
        // blocks the delete even when no line in the three searched tables names the bill.
        auto carried = sql.open(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE BlKindNo = ? AND BlNo = ? AND "
                                               "COALESCE(AddupTurnNum, 0) > 0").arg(lines),
                                {kind, no});
        if ((taking->next() && taking->value(0).toInt64() > 0) || (carried->next() && carried->value(0).toInt64() > 0))
            return QStringLiteral("该%1已有后续单据，不能删除。").arg(name);
        return {};
    }
    std::vector<Variant> gone = taken;
    // The last pair belongs to the NOT EXISTS part, whose placeholders come after those of the
    // union in the finished statement.
    gone.insert(gone.end(), {kind, no});
    // Lines are matched by RowMark and not by RowNo, so renumbering the rows does not count as
    // removing one.
    auto missing = sql.open(QStringLiteral("SELECT COUNT(*) FROM (%1) T WHERE NOT EXISTS (SELECT 1 FROM %2 L WHERE "
                                           "L.BlKindNo = ? AND L.BlNo = ? AND L.RowMark = T.ShiftToBlRowMark)")
                                .arg(QLatin1String(TakingLines), lines),
                            gone);
    if (missing->next() && missing->value(0).toInt64() > 0) return QStringLiteral("该%1的商品行已有后续单据，不能删除该行。").arg(name);
    // With 6 carried on, a quantity of 6 still passes and 5 is refused. The two counters are each
    // held against the quantity and are not added together.
    auto below = sql.open(QStringLiteral("SELECT MIN(RowNo) FROM %1 WHERE BlKindNo = ? AND BlNo = ? AND "
                                         "(COALESCE(AddupTurnNum, 0) > Num OR COALESCE(AddupOutInNum, 0) > Num)").arg(lines),
                          {kind, no});
    // MIN without a GROUP BY returns a row even when no line matches, with NULL in it, so the
    // value has to be tested as well as the row.
    if (below->next() && !below->value(0).isEmpty())
        return QStringLiteral("第%1行商品的数量不能少于后续单据已转的数量。").arg(below->value(0).toString());
    return {};
}

} // namespace

std::vector<ProcedureDefinition> receiptCheckProcedures()
{
    std::vector<ProcedureDefinition> out;
    out.push_back({QStringLiteral("CheckReceiptLinesTaken"),
                   {returnValue(), input("@BlKindNo", ftString, 30), input("@BlNo", ftString, 30), input("@Mode", ftString, 10)},
                   [](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                       const QString mode = textParam(call, "@Mode").trimmed();
                       // Checked before any query, because takenRefusal only knows deleting or not
                       // and would treat a misspelt mode as a change.
                       if (mode.compare(u"DELETE", Qt::CaseInsensitive) != 0 && mode.compare(u"MODIFY", Qt::CaseInsensitive) != 0)
                           throw EDatabaseError(QStringLiteral("无效的检查方式：“%1”").arg(mode));
                       ProcSql sql(call.connection());
                       const QString refusal = takenRefusal(sql, textParam(call, "@BlKindNo").trimmed(), textParam(call, "@BlNo").trimmed(),
                                                            mode.compare(u"DELETE", Qt::CaseInsensitive) == 0);
                       if (!refusal.isEmpty()) throw EDatabaseError(refusal);
                       call.setReturnValue(0);
                       return nullptr;
                   }});
    return out;
}

} // namespace orvia::procedures
