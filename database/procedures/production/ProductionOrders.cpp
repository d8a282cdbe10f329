#include "database/procedures/production/ProductionOrders.h"

#include "database/procedures/BillKindRight.h"
#include "database/procedures/ProcedureSupport.h"
#include "platform/core/Currency.h"
#include "platform/core/Exceptions.h"

#include <QHash>
#include <QMap>

namespace orvia::procedures {

namespace {

const QString OrderKind = QStringLiteral("TEB001");

struct OrderLine {
    int rowMark = 0;
    QString product, productName;
    Currency num;
};

Currency quantityOf(const db::Cursor& rows, int column) { return rows.isNull(column) ? Currency() : rows.getCurrency(column); }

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
    for (const QString& line : text.split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList parts = line.split(u'\t');
        bool markOk = false;
        const int mark = parts.value(0).toInt(&markOk);
        const auto num = Currency::parse(parts.value(2).trimmed());
        if (parts.size() != 3 || !markOk || !num) throw EDatabaseError(QStringLiteral("原订单明细格式不正确。"));
        out.insert(mark, {mark, parts[1].trimmed(), {}, *num});
    }
    return out;
}

// What the scheduling bills hold of each line of the order.
void checkScheduled(ProcSql& sql, const QString& billNo, const std::vector<OrderLine>& lines, bool deleting)
{
    auto rows = sql.open(QStringLiteral("SELECT S.ProduceOrderRowMark, MAX(P.PrdNm), SUM(S.Num) FROM TEB003 S LEFT OUTER JOIN TAF068 P ON "
                                        "P.PrdWithinNo = S.ArrangeProPrdNo WHERE S.ArrangeProType = 0 AND S.ShiftToBlKindNo = 'TEB001' AND "
                                        "S.ShiftToBlNo = ? GROUP BY S.ProduceOrderRowMark"),
                         {Variant(billNo)});
    while (rows->next()) {
        const Currency scheduled = quantityOf(*rows, 2);
        if (scheduled <= Currency()) continue;
        if (deleting) throw EDatabaseError(QStringLiteral("该生产订单已排产，不能删除！"));
        const int mark = int(rows->getInt64(0));
        const auto line = std::find_if(lines.begin(), lines.end(), [mark](const OrderLine& l) { return l.rowMark == mark; });
        if (line == lines.end())
            throw EDatabaseError(QStringLiteral("产品  '%1'  已排产，不能删除").arg(rows->isNull(1) ? QString() : rows->getString(1)));
        if (line->num < scheduled) throw EDatabaseError(QStringLiteral("产品  '%1'  的数量不能小于排产量").arg(line->productName));
    }
}

class MaterialList {
public:
    MaterialList(ProcSql& sql, const QString& billNo) : m_sql(sql), m_billNo(billNo)
    {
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
            if (parts->isNull(5)) continue;
            const Currency ration = quantityOf(*parts, 1);
            m_sql.execute(QStringLiteral("INSERT INTO TEB007 (BlKindNo, BlNo, OrderRowMark, RowNo, RowMark, PrdWithinNo, SingleRationNum, Num, "
                                         "DrawWorkingProNo, Memo, AssistMaterialMark) VALUES ('TEB001', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                          {Variant(m_billNo), Variant(line.rowMark), Variant(rowNo), Variant(m_nextMark++), Variant(parts->getString(0)),
                           Variant(ration), Variant(ration * line.num), parts->value(2), parts->value(3),
                           Variant(!parts->isNull(4) && parts->getInt64(4) == 1 ? 1 : 0)});
        }
    }
    void rescale(const OrderLine& line)
    {
        auto rows = m_sql.open(QStringLiteral("SELECT ID, SingleRationNum FROM TEB007 WHERE BlNo = ? AND OrderRowMark = ?"),
                               {Variant(m_billNo), Variant(line.rowMark)});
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

std::unique_ptr<db::Cursor> orderMaterials(const ProcedureCall& call)
{
    const QString mode = textParam(call, "@Mode").trimmed().toUpper();
    const int handle = mode == u"APPEND" ? 201 : mode == u"MODIFY" ? 203 : mode == u"DELETE" ? 204 : 0;
    if (!handle) throw EDatabaseError(QStringLiteral("无效的保存方式：“%1”").arg(mode));
    requireHandleOnKind(call, OrderKind, handle);
    const QString billNo = textParam(call, "@BlNo").trimmed();
    ProcSql sql(call.connection());
    const std::vector<OrderLine> lines = mode == u"DELETE" ? std::vector<OrderLine>{} : storedLines(sql, billNo);
    checkScheduled(sql, billNo, lines, mode == u"DELETE");
    MaterialList materials(sql, billNo);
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
            if (was->product != line.product) {
                materials.remove(line.rowMark);
                materials.add(line);
            } else if (was->num != line.num) {
                materials.rescale(line);
            }
            old.erase(was);
        }
        for (const OrderLine& gone : old) materials.remove(gone.rowMark);
    }
    call.setReturnValue(0);
    return nullptr;
}

} // namespace

std::vector<ProcedureDefinition> productionOrderProcedures()
{
    return {{QStringLiteral("TEB001Materials"),
             {returnValue(), input("@BlNo", ftString, 20), input("@Mode", ftString, 10), input("@OldLines", ftMemo)},
             orderMaterials}};
}

} // namespace orvia::procedures
