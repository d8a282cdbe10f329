/*
 * Replaces the serial numbers that TBC025 holds for one stock bill with the set passed in. The
 * kind is looked up in a fixed table that says where the bill lives and which way its goods move;
 * then the operator's right is required, and the depot and lines are read. The text rows are
 * parsed and checked against those lines before anything is deleted. The old rows must go before
 * the stock checks, or a bill saved again would collide with its own earlier serials. A refusal is
 * thrown as EDatabaseError and ends the save at that point.
 */
#include "database/procedures/stock/BillSerials.h"

#include "database/procedures/BillKindRight.h"
#include "database/procedures/ProcedureRegistry.h"
#include "database/procedures/ProcedureSupport.h"
#include "platform/core/Exceptions.h"

#include <QHash>
#include <QSet>
#include <cmath>

namespace orvia::procedures {

namespace {

// How a kind's serial numbers move: in (+1) or out (-1); kept by the bill itself (its own rows) or by the
// bill as their origin; its master and line tables, the lines' quantity and the bill's depot.
struct SerialKind {
    const char* kind;
    // Written to OutInMark as it stands, so that summing the marks of a serial tells whether it is
    // held. Its sign also picks the stock check.
    int direction;
    // Decides which columns identify the bill in TBC025: BlKindNo, BlNo and RowMark, or their
    // Origin counterparts. Delete and insert must use the same set, or old rows would survive a
    // new save.
    bool ownRows;
    // These names are pasted into SQL text, so they must stay constants of this table; values from
    // the call are bound instead.
    const char *master, *lines, *quantity, *depot;
};

// Two kinds can share tables and still move opposite ways: TBC003_2 brings in and TBC003 takes
// out, both from TBC003 and TBC004, told apart by BlKindNo.
constexpr SerialKind kinds[] = {
    {"TBC013", 1, true, "TBC013", "TBC014", "Num", "DepotNo"},
    {"TBC023", 1, true, "TBC023", "TBC024", "SepDepotStNum", "DepotNo"},
    {"TBC001", 1, false, "TBC001", "TBC002", "Num", "DepotNo"},
    {"TBC003_2", 1, false, "TBC003", "TBC004", "Num", "DepotNo"},
    {"TBC015", -1, true, "TBC015", "TBC016", "Num", "DepotNo"},
    {"TBC003", -1, false, "TBC003", "TBC004", "Num", "DepotNo"},
    {"TBC001_2", -1, false, "TBC001", "TBC002", "Num", "DepotNo"},
    {"TBC007", -1, false, "TBC007", "TBC008", "Num", "OutDepotNo"},
};

// The reference points into the static table, so it stays valid for the whole save. An unlisted
// kind throws here, before any query is built from it.
const SerialKind& kindOf(const QString& kind)
{
    for (const SerialKind& k : kinds)
        if (kind == QLatin1String(k.kind)) return k;
    throw EDatabaseError(QStringLiteral("单据种类“%1”不登记序列号。").arg(kind));
}

// A bill line as stored, with taken counting the serials accepted for it so far in this save.
struct Line {
    QString product;
    double quantity = 0;
    int taken = 0;
};

struct Serial {
    int rowMark = 0;
    QString product, listNo;
};

// The check is on unless switched off: a missing row, a null, a blank or "0" all keep it on, while
// a value such as "1" turns it off.
bool outCheckOn(ProcSql& sql)
{
    const auto text = sql.scalar(QStringLiteral("SELECT CfgText FROM TAS007 WHERE CfgNo = 'TBC025_1'"));
    const QString value = text && !text->isNull() ? text->toString().trimmed() : QString();
    return value.isEmpty() || value == u"0";
}

// Falls back to the number itself when no name is found, so a message can still point at the item.
// Table and column names go in as text and must be literals.
QString nameOf(ProcSql& sql, const char* table, const char* key, const char* name, const QString& value)
{
    const auto found = sql.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(QLatin1String(name), QLatin1String(table), QLatin1String(key)),
                                  {Variant(value)});
    return found && !found->isNull() && !found->toString().trimmed().isEmpty() ? found->toString().trimmed() : value;
}

// Returns how many serials were stored. An empty @Rows clears the bill's serials and returns 0.
int saveBillSerials(const ProcedureCall& call)
{
    const QString kindNo = textParam(call, "@BlKindNo").trimmed(), billNo = textParam(call, "@BlNo").trimmed();
    const SerialKind& kind = kindOf(kindNo);
    requireRightOnKind(call, kindNo);
    ProcSql sql(call.connection());
    const auto bill = sql.open(QStringLiteral("SELECT %1 FROM %2 WHERE BlKindNo = ? AND BlNo = ?").arg(QLatin1String(kind.depot), QLatin1String(kind.master)),
                               {Variant(kindNo), Variant(billNo)});
    if (!bill->next()) throw EDatabaseError(QStringLiteral("单据“%1”不存在。").arg(billNo));
    const QString depot = bill->isNull(0) ? QString() : bill->getString(0).trimmed();

    // Keyed by RowMark. A null quantity counts as 0, so such a line accepts no serial.
    QHash<int, Line> lines;
    auto rows = sql.open(QStringLiteral("SELECT RowMark, PrdWithinNo, %1 FROM %2 WHERE BlKindNo = ? AND BlNo = ?").arg(QLatin1String(kind.quantity), QLatin1String(kind.lines)),
                         {Variant(kindNo), Variant(billNo)});
    while (rows->next())
        if (!rows->isNull(0)) lines.insert(int(rows->getInt64(0)), {rows->getString(1).trimmed(), rows->isNull(2) ? 0.0 : rows->getDouble(2)});

    // The serial numbers as given, each checked against its line.
    std::vector<Serial> serials;
    QSet<QString> seen;
    for (const QString& text : textParam(call, "@Rows").split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList parts = text.split(u'\t');
        if (parts.size() != 3) throw EDatabaseError(QStringLiteral("序列号数据格式不正确。"));
        Serial s{parts[0].trimmed().toInt(), parts[1].trimmed(), parts[2].trimmed()};
        // A row such as "3<TAB>P1<TAB>" still splits into three parts, so a line left without a
        // serial is skipped here and uses up none of the quantity.
        if (s.listNo.isEmpty()) continue;
        if (s.listNo.size() > 100) throw EDatabaseError(QStringLiteral("序列号“%1”太长。").arg(s.listNo.left(20)));
        const auto line = lines.find(s.rowMark);
        if (line == lines.end() || line->product != s.product) throw EDatabaseError(QStringLiteral("序列号“%1”所在的单据明细不存在。").arg(s.listNo));
        // The count includes the current serial: with quantity 2 the third is refused. The small
        // addition absorbs floating-point noise, so 2.99996 admits 3, while 2.5 admits only 2.
        if (++line->taken > int(std::floor(line->quantity + 0.00005)))
            throw EDatabaseError(QStringLiteral("商品“%1”的序列号多于单据数量。").arg(nameOf(sql, "TAF068", "PrdWithinNo", "PrdNm", s.product)));
        // Compared across the whole bill, so the same serial is refused even on another line or
        // for another product.
        if (seen.contains(s.listNo)) throw EDatabaseError(QStringLiteral("序列号重复录入！（%1）").arg(s.listNo));
        seen.insert(s.listNo);
        serials.push_back(std::move(s));
    }

    // What the bill held goes; what it holds now is checked against the stock without it.
    if (kind.ownRows) sql.execute(QStringLiteral("DELETE FROM TBC025 WHERE BlKindNo = ? AND BlNo = ?"), {Variant(kindNo), Variant(billNo)});
    else sql.execute(QStringLiteral("DELETE FROM TBC025 WHERE OriginBlKindNo = ? AND OriginBlNo = ?"), {Variant(kindNo), Variant(billNo)});
    const bool checkOut = kind.direction < 0 && outCheckOn(sql);
    for (const Serial& s : serials) {
        if (kind.direction > 0) {
            // Marks are summed per product over all depots: +1 and -1 give 0 and free the serial,
            // a lone +1 blocks it. MIN picks one product to name in the message.
            const auto held = sql.scalar(QStringLiteral("SELECT MIN(PrdWithinNo) FROM (SELECT PrdWithinNo FROM TBC025 WHERE ListNo = ? "
                                                        "GROUP BY PrdWithinNo HAVING SUM(OutInMark) > 0) H"),
                                         {Variant(s.listNo)});
            if (held && !held->isNull())
                throw EDatabaseError(QStringLiteral("序列号：\"%1\"已经和商品：\"%2\" （编码%3）对应，不能再次入库。")
                                         .arg(s.listNo, nameOf(sql, "TAF068", "PrdWithinNo", "PrdNm", held->toString().trimmed()),
                                              held->toString().trimmed()));
        } else if (checkOut) {
            // Serial, product and depot must all match. No rows sum to 0 through COALESCE, which
            // is refused like a serial that has already left.
            const auto held = sql.scalar(QStringLiteral("SELECT COALESCE(SUM(OutInMark), 0) FROM VBC025_02 WHERE ListNo = ? AND PrdWithinNo = ? AND DepotNo = ?"),
                                         {Variant(s.listNo), Variant(s.product), Variant(depot)});
            if (!held || held->isNull() || held->toDouble() <= 0)
                throw EDatabaseError(QStringLiteral("序列号输入错误，请检查！序列号“%1”不在仓库“%2”商品“%3”的库存中。")
                                         .arg(s.listNo, nameOf(sql, "TAF062", "DepotNo", "DepotName", depot),
                                              nameOf(sql, "TAF068", "PrdWithinNo", "PrdNm", s.product)));
        }
        if (kind.ownRows) {
            sql.execute(QStringLiteral("INSERT INTO TBC025 (BlKindNo, BlNo, RowMark, PrdWithinNo, ListNo, OutInMark) VALUES (?, ?, ?, ?, ?, ?)"),
                        {Variant(kindNo), Variant(billNo), Variant(s.rowMark), Variant(s.product), Variant(s.listNo), Variant(kind.direction)});
            continue;
        }
        // A TBC007 bill passes the outgoing check but writes a pair of marks that sum to 0, so the
        // serial still counts as held when a later intake is checked.
        const std::vector<int> marks = kindNo == u"TBC007" ? std::vector<int>{-1, 1} : std::vector<int>{kind.direction};
        for (int mark : marks)
            sql.execute(QStringLiteral("INSERT INTO TBC025 (PrdWithinNo, ListNo, OutInMark, OriginBlKindNo, OriginBlNo, OriginRowMark) "
                                       "VALUES (?, ?, ?, ?, ?, ?)"),
                        {Variant(s.product), Variant(s.listNo), Variant(mark), Variant(kindNo), Variant(billNo), Variant(s.rowMark)});
    }
    return int(serials.size());
}

} // namespace

void registerBillSerialProcedures()
{
    ProcedureRegistry::instance().registerProcedure(
        {QStringLiteral("SaveBillSerials;1"),
         {returnValue(), input("@BlKindNo", ftString, 30), input("@BlNo", ftString, 30), input("@Rows", ftMemo)},
         [](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
             call.setReturnValue(saveBillSerials(call));
             return nullptr;
         }});
}

} // namespace orvia::procedures
