/*
 * Keeps the material list of production orders (TEB007) in step with the order lines in TEB002,
 * where each material's total is its ration times the quantity of its order line. One handler
 * follows the save of a whole order and compares the stored lines with those the form had read;
 * the other takes the list of a single line as edited in a dialog. Both run their checks against
 * scheduled or issued quantities before they write to TEB007, and both add rows through
 * MaterialList, which hands out the row marks. The order's lines must already be stored when
 * either runs, since quantities are read from the database and not from the call.
 */
#include "database/procedures/production/ProductionOrders.h"

#include "database/procedures/BillKindRight.h"
#include "database/procedures/ProcedureSupport.h"
#include "platform/core/Currency.h"
#include "platform/core/Exceptions.h"

#include <QHash>
#include <QMap>
#include <QSet>

#include <algorithm>

namespace orvia::procedures {

namespace {

// Used for the rights checks only; the SQL below spells the same kind out, so the two have to
// change together.
const QString OrderKind = QStringLiteral("TEB001");

// The row mark identifies a line from one save to the next. The product name serves messages only
// and stays empty in lines that come from readOldLines.
struct OrderLine {
    int rowMark = 0;
    QString product, productName;
    Currency num;
};

// Null counts as zero, so the sums and comparisons below need no case for it.
Currency quantityOf(const db::Cursor& rows, int column) { return rows.isNull(column) ? Currency() : rows.getCurrency(column); }

// Lines come in RowNo order, which also fixes the order in which their materials get row marks. A
// product missing from TAF068 shows its number in place of a name.
std::vector<OrderLine> storedLines(ProcSql& sql, const QString& billNo)
{
    auto rows = sql.open(QStringLiteral("SELECT L.RowMark, L.PrdWithinNo, P.PrdNm, L.Num FROM TEB002 L LEFT OUTER JOIN TAF068 P ON "
                                        "P.PrdWithinNo = L.PrdWithinNo WHERE L.BlNo = ? ORDER BY L.RowNo"),
                         {Variant(billNo)});
    std::vector<OrderLine> out;
    while (rows->next())
        out.push_back({int(rows->getInt64(0)), rows->getString(1).trimmed(), rows->isNull(2) ? rows->getString(1) : rows->getString(2),
                       quantityOf(*rows, 3)});
    return out;
}

// The lines as the form read them; a malformed line is refused rather than guessed.
QHash<int, OrderLine> readOldLines(const QString& text)
{
    QHash<int, OrderLine> out;
    // A line holds row mark, product and quantity between tabs: 3, A100 and 12.5 give an entry
    // under key 3. An empty text gives an empty hash, and a MODIFY then treats every stored line
    // as new.
    for (const QString& line : text.split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList parts = line.split(u'\t');
        bool markOk = false;
        const int mark = parts.value(0).toInt(&markOk);
        const auto num = Currency::parse(parts.value(2).trimmed());
        // value() returns an empty string for a missing field, so parsing before the count is
        // checked does no harm; parts[1] is read only after this test.
        if (parts.size() != 3 || !markOk || !num) throw EDatabaseError(QStringLiteral("原订单明细格式不正确。"));
        out.insert(mark, {mark, parts[1].trimmed(), {}, *num});
    }
    return out;
}

// What the scheduling bills hold of each line of the order.
void checkScheduled(ProcSql& sql, const QString& billNo, const std::vector<OrderLine>& lines, bool deleting)
{
    // Sums per order line over all its scheduling bills. For a line scheduled with 30 and 50 the
    // sum is 80: an order quantity of 70 is refused, 80 passes.
    auto rows = sql.open(QStringLiteral("SELECT S.ProduceOrderRowMark, MAX(P.PrdNm), SUM(S.Num) FROM TEB003 S LEFT OUTER JOIN TAF068 P ON "
                                        "P.PrdWithinNo = S.ArrangeProPrdNo WHERE S.ArrangeProType = 0 AND S.ShiftToBlKindNo = 'TEB001' AND "
                                        "S.ShiftToBlNo = ? GROUP BY S.ProduceOrderRowMark"),
                         {Variant(billNo)});
    while (rows->next()) {
        const Currency scheduled = quantityOf(*rows, 2);
        if (scheduled <= Currency()) continue;
        // On a delete the caller passes no lines, so this test has to come before the search,
        // which would otherwise report a single product as missing.
        if (deleting) throw EDatabaseError(QStringLiteral("该生产订单已排产，不能删除！"));
        const int mark = int(rows->getInt64(0));
        const auto line = std::find_if(lines.begin(), lines.end(), [mark](const OrderLine& l) { return l.rowMark == mark; });
        // The line is already gone from the stored order, so the name has to come from the
        // scheduled product.
        if (line == lines.end())
            throw EDatabaseError(QStringLiteral("产品  '%1'  已排产，不能删除").arg(rows->isNull(1) ? QString() : rows->getString(1)));
        if (line->num < scheduled) throw EDatabaseError(QStringLiteral("产品  '%1'  的数量不能小于排产量").arg(line->productName));
    }
}

// Writes the material rows of one order and counts their row marks in memory from the moment it is
// built. It keeps a reference to the caller's ProcSql, which must outlive it, and two lists open
// on the same order would hand out the same marks.
class MaterialList {
public:
    MaterialList(ProcSql& sql, const QString& billNo) : m_sql(sql), m_billNo(billNo)
    {
        // MAX gives null for an order without rows, and numbering then starts at 1; a highest mark
        // of 7 makes the next one 8. The marks run through the whole order, not per order line.
        const Variant highest = m_sql.scalar(QStringLiteral("SELECT MAX(RowMark) FROM TEB007 WHERE BlNo = ?"), {Variant(billNo)})
                                    .value_or(Variant::null());
        m_nextMark = (highest.isNull() ? 0 : highest.toInt()) + 1;
    }
    void remove(int lineMark)
    {
        m_sql.execute(QStringLiteral("DELETE FROM TEB007 WHERE BlNo = ? AND OrderRowMark = ?"), {Variant(m_billNo), Variant(lineMark)});
    }
    // The components of the product's bill of materials, one level, each times the line's quantity.
    void add(const OrderLine& line)
    {
        if (line.product.isEmpty()) return;
        auto parts = m_sql.open(QStringLiteral("SELECT E.InclusivePrdNo, E.RationNum, E.DrawWorkingProNo, E.Memo, P.AssistMaterialMark, "
                                               "P.PrdWithinNo FROM TEA012 E INNER JOIN TEA011 B ON B.BOMNo = E.BOMNo LEFT OUTER JOIN TAF068 P "
                                               "ON P.PrdWithinNo = E.InclusivePrdNo WHERE B.PrdWithinNo = ? ORDER BY E.RowNo, E.ID"),
                                {Variant(line.product)});
        int rowNo = 0;
        while (parts->next()) {
            ++rowNo; // a component missing from the products still counts
            // Column 5 comes from the outer join and is null when TAF068 lacks the component. With
            // the second of three components missing, rows 1 and 3 are written.
            if (parts->isNull(5)) continue;
            // A ration of 0.5 on a line of 200 gives a total of 100.
            const Currency ration = quantityOf(*parts, 1);
            insert(line.rowMark, rowNo, parts->getString(0), ration, ration * line.num, parts->value(2), parts->value(3),
                   !parts->isNull(4) && parts->getInt64(4) == 1);
        }
    }
    // Takes ration and total separately and stores both as given, so the caller must have
    // multiplied them. Each call uses up one row mark.
    void insert(int lineMark, int rowNo, const QString& material, const Currency& ration, const Currency& num, const Variant& step,
                const Variant& memo, bool assist)
    {
        m_sql.execute(QStringLiteral("INSERT INTO TEB007 (BlKindNo, BlNo, OrderRowMark, RowNo, RowMark, PrdWithinNo, SingleRationNum, Num, "
                                     "DrawWorkingProNo, Memo, AssistMaterialMark) VALUES ('TEB001', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      {Variant(m_billNo), Variant(lineMark), Variant(rowNo), Variant(m_nextMark++), Variant(material), Variant(ration), Variant(num),
                       step, memo, Variant(assist ? 1 : 0)});
    }
    // Recomputes only the totals, so rations, steps and remarks changed in the dialog survive a
    // new order quantity: at a ration of 0.5, going from 200 to 300 moves the total from 100 to
    // 150.
    void rescale(const OrderLine& line)
    {
        auto rows = m_sql.open(QStringLiteral("SELECT ID, SingleRationNum FROM TEB007 WHERE BlNo = ? AND OrderRowMark = ?"),
                               {Variant(m_billNo), Variant(line.rowMark)});
        // The new totals are collected first because the updates go to the same table the cursor
        // reads.
        std::vector<std::pair<Variant, Currency>> rescaled;
        while (rows->next()) rescaled.emplace_back(rows->value(0), quantityOf(*rows, 1) * line.num);
        for (const auto& [id, num] : rescaled)
            m_sql.execute(QStringLiteral("UPDATE TEB007 SET Num = ? WHERE ID = ?"), {Variant(num), id});
    }

private:
    ProcSql& m_sql;
    QString m_billNo;
    int m_nextMark = 1;
};

// Brings the materials in line with the order after its save. APPEND builds them anew, DELETE
// clears them, and MODIFY touches only lines whose product or quantity differs, so that lists
// edited by hand on other lines are kept.
std::unique_ptr<db::Cursor> orderMaterials(const ProcedureCall& call)
{
    const QString mode = textParam(call, "@Mode").trimmed().toUpper();
    // The mode also selects the right that is asked for; an unknown mode yields 0 and is refused
    // before any query runs.
    const int handle = mode == u"APPEND" ? 201 : mode == u"MODIFY" ? 203 : mode == u"DELETE" ? 204 : 0;
    if (!handle) throw EDatabaseError(QStringLiteral("无效的保存方式：“%1”").arg(mode));
    requireHandleOnKind(call, OrderKind, handle);
    const QString billNo = textParam(call, "@BlNo").trimmed();
    ProcSql sql(call.connection());
    const std::vector<OrderLine> lines = mode == u"DELETE" ? std::vector<OrderLine>{} : storedLines(sql, billNo);
    // Has to precede the writes below, which take the stored lines as permitted.
    checkScheduled(sql, billNo, lines, mode == u"DELETE");
    // Built before the deletes, so new marks continue above those of rows about to go.
    MaterialList materials(sql, billNo);
    // A modified order left without lines loses its materials too; checkScheduled has by then
    // refused it if anything was scheduled.
    if (mode == u"DELETE" || lines.empty()) {
        sql.execute(QStringLiteral("DELETE FROM TEB007 WHERE BlNo = ?"), {Variant(billNo)});
    } else if (mode == u"APPEND") {
        sql.execute(QStringLiteral("DELETE FROM TEB007 WHERE BlNo = ?"), {Variant(billNo)});
        for (const OrderLine& line : lines) materials.add(line);
    } else {
        QHash<int, OrderLine> old = readOldLines(textParam(call, "@OldLines"));
        for (const OrderLine& line : lines) {
            const auto was = old.constFind(line.rowMark);
            if (was == old.constEnd()) {
                materials.add(line);
                continue;
            }
            // Another product means another bill of materials, so the list is replaced; add()
            // already uses the new quantity, and no rescale is needed.
            if (was->product != line.product) {
                materials.remove(line.rowMark);
                materials.add(line);
            } else if (was->num != line.num) {
                materials.rescale(line);
            }
            // Comes last because was points into old and is read by the branches above.
            old.erase(was);
        }
        for (const OrderLine& gone : old) materials.remove(gone.rowMark);
    }
    call.setReturnValue(0);
    return nullptr;
}


// What the scheduling bills of an order line have issued of each material (returns not taken off).
QHash<QString, Currency> issuedOfLine(ProcSql& sql, const QString& billNo, int lineMark)
{
    // Goes from the issue lines over their head to the scheduling bill and from there to the order
    // line; the inner joins drop issues not drawn for a scheduling bill.
    auto rows = sql.open(QStringLiteral("SELECT L.PrdWithinNo, SUM(L.Num) FROM TEC002 L INNER JOIN TEC001 H ON H.BlKindNo = L.BlKindNo AND "
                                        "H.BlNo = L.BlNo INNER JOIN TEB003 S ON S.BlNo = H.ShiftToBlNo WHERE H.BlKindNo = 'TEC001' AND "
                                        "H.ShiftToBlKindNo = 'TEB003' AND S.ArrangeProType = 0 AND S.ShiftToBlNo = ? AND "
                                        "S.ProduceOrderRowMark = ? GROUP BY L.PrdWithinNo"),
                         {Variant(billNo), Variant(lineMark)});
    QHash<QString, Currency> out;
    while (rows->next()) out.insert(rows->getString(0).trimmed(), quantityOf(*rows, 1));
    return out;
}

// One row of the dialog. An empty step or remark is stored as null later on.
struct MaterialRow {
    QString id, material, step, memo;
    Currency ration;
};

// The rows as the maintenance dialog shows them, one a line: ID (empty for a new row), material, ration, step, remark.
std::vector<MaterialRow> readMaterialRows(const QString& text)
{
    std::vector<MaterialRow> out;
    for (const QString& line : text.split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList parts = line.split(u'\t');
        const auto ration = Currency::parse(parts.value(2).trimmed());
        // All five fields must be present even when empty, so a new row without step and remark
        // still carries four tabs.
        if (parts.size() != 5 || !ration) throw EDatabaseError(QStringLiteral("材料清单格式不正确。"));
        // The text has the ration third while the struct holds it last, hence the changed order;
        // the remark alone is kept untrimmed.
        out.push_back({parts[0].trimmed(), parts[1].trimmed(), parts[3].trimmed(), parts[4], *ration});
    }
    return out;
}

// The material list of one order line as the maintenance dialog leaves it, in one transaction: refused once
// finished goods of the line were received; a material issued stays on the list with at least its issued total.
std::unique_ptr<db::Cursor> lineMaterials(const ProcedureCall& call)
{
    requireHandleOnKind(call, OrderKind, 203);
    const QString billNo = textParam(call, "@BlNo").trimmed();
    const int lineMark = intParam(call, "@RowMark");
    ProcSql sql(call.connection());
    // Changes no value, but locks the order line until the transaction ends, so another session
    // cannot alter its quantity between the checks and the writes. Its row count also shows
    // whether the line exists.
    if (sql.execute(QStringLiteral("UPDATE TEB002 SET Num = Num WHERE BlNo = ? AND RowMark = ?"), {Variant(billNo), Variant(lineMark)}) == 0)
        throw EDatabaseError(QStringLiteral("生产订单“%1”中没有该产品行。").arg(billNo));
    auto line = sql.open(QStringLiteral("SELECT Num, CPRKNum FROM VEB002 WHERE BlNo = ? AND RowMark = ?"), {Variant(billNo), Variant(lineMark)});
    line->next();
    const Currency lineNum = quantityOf(*line, 0);
    // Any received quantity other than zero blocks the edit; null counts as nothing received.
    if (quantityOf(*line, 1) != Currency())
        throw EDatabaseError(QStringLiteral("当前产(半)成品已办理成品入库，不允许修改材料清单！"));
    const std::vector<MaterialRow> rows = readMaterialRows(textParam(call, "@Rows"));
    // Each material may appear once, because the check of issued quantities below stops at the
    // first row it finds for a material.
    QSet<QString> seen;
    for (const MaterialRow& r : rows) {
        if (r.material.isEmpty()) throw EDatabaseError(QStringLiteral("\"材料名称\" 没有填写！"));
        if (seen.contains(r.material)) throw EDatabaseError(QStringLiteral("材料清单中不能存在重复的商品！"));
        seen.insert(r.material);
    }
    const QHash<QString, Currency> issued = issuedOfLine(sql, billNo, lineMark);
    for (auto it = issued.begin(); it != issued.end(); ++it) {
        if (it.value() <= Currency()) continue;
        const auto kept = std::find_if(rows.begin(), rows.end(), [&](const MaterialRow& r) { return r.material == it.key(); });
        if (kept == rows.end()) throw EDatabaseError(QStringLiteral("材料“%1”已领料，不能删除！").arg(it.key()));
        // With a ration of 0.5 and a line quantity of 200 the total is 100: 100 already issued
        // passes, 120 is refused.
        if (kept->ration * lineNum < it.value()) throw EDatabaseError(QStringLiteral("该材料已领料，'总量'不能小于'已领数量'!"));
    }
    // The stored rows of the line: those not shown go, the shown ones keep their ID and row mark.
    QHash<QString, int> stored;
    auto old = sql.open(QStringLiteral("SELECT ID, RowMark FROM TEB007 WHERE BlNo = ? AND OrderRowMark = ?"), {Variant(billNo), Variant(lineMark)});
    while (old->next()) stored.insert(old->getString(0).trimmed(), int(old->getInt64(1)));
    // New rows carry an empty ID and match nothing stored, so they keep no old row alive.
    for (auto it = stored.begin(); it != stored.end(); ++it)
        if (std::none_of(rows.begin(), rows.end(), [&](const MaterialRow& r) { return r.id == it.key(); }))
            sql.execute(QStringLiteral("DELETE FROM TEB007 WHERE ID = ?"), {Variant(it.key().toLongLong())});
    // Built after the deletes, so its numbering follows the highest mark still stored for the
    // order.
    MaterialList list(sql, billNo);
    int rowNo = 0;
    for (const MaterialRow& r : rows) {
        ++rowNo;
        // The mark is read from the product and not taken from the dialog; a material without a
        // product row counts as 0.
        const bool assist = sql.scalar(QStringLiteral("SELECT AssistMaterialMark FROM TAF068 WHERE PrdWithinNo = ?"), {Variant(r.material)})
                                .value_or(Variant(0))
                                .toInt() == 1;
        const Variant step = r.step.isEmpty() ? Variant::null() : Variant(r.step);
        const Variant memo = r.memo.isEmpty() ? Variant::null() : Variant(r.memo);
        // Only an ID read from this very order line is updated. Any other ID, such as one
        // belonging to another line, leads to a new row and leaves the foreign row untouched.
        if (stored.contains(r.id)) {
            sql.execute(QStringLiteral("UPDATE TEB007 SET PrdWithinNo = ?, SingleRationNum = ?, Num = ?, DrawWorkingProNo = ?, Memo = ?, RowNo = ?, "
                                       "AssistMaterialMark = ? WHERE ID = ?"),
                        {Variant(r.material), Variant(r.ration), Variant(r.ration * lineNum), step, memo, Variant(rowNo), Variant(assist ? 1 : 0),
                         Variant(r.id.toLongLong())});
        } else {
            list.insert(lineMark, rowNo, r.material, r.ration, r.ration * lineNum, step, memo, assist);
        }
    }
    call.setReturnValue(0);
    return nullptr;
}

} // namespace

std::vector<ProcedureDefinition> productionOrderProcedures()
{
    // The handlers read their parameters by these names, so a rename has to be made in both
    // places.
    return {{QStringLiteral("TEB001Materials"),
             {returnValue(), input("@BlNo", ftString, 20), input("@Mode", ftString, 10), input("@OldLines", ftMemo)},
             orderMaterials},
            {QStringLiteral("TEB001LineMaterials"),
             {returnValue(), input("@BlNo", ftString, 20), input("@RowMark", ftInteger), input("@Rows", ftMemo)},
             lineMaterials}};
}

} // namespace orvia::procedures
