#include "database/procedures/purchasing/Requisitions.h"

#include "database/procedures/BillKindRight.h"
#include "database/procedures/ProcedureSupport.h"
#include "platform/core/Exceptions.h"

namespace orvia::procedures {

namespace {

std::unique_ptr<db::Cursor> setFormalProductName(const ProcedureCall& call)
{
    requireHandleOnKind(call, QStringLiteral("TBA010"), FormalProductNameHandle);
    ProcSql sql(call.connection());
    const QString product = textParam(call, "@PrdWithinNo").trimmed();
    auto unit = sql.open(QStringLiteral("SELECT MainMeasUnitNo FROM TAF068 WHERE PrdWithinNo = ?"), {Variant(product)});
    if (!unit->next()) throw EDatabaseError(QStringLiteral("商品“%1”不存在。").arg(product));
    const Variant productUnit = unit->value(0);
    // Lines with a product keep it; the unit as read tells two units of one name apart.
    sql.execute(QStringLiteral("UPDATE TBA011 SET PrdWithinNo = ?, MainMeasUnitNo = ? WHERE BlKindNo = 'TBA010' AND PrdTempName = ? "
                               "AND COALESCE(MainMeasUnitNo, '') = ? AND COALESCE(PrdWithinNo, '') = ''"),
                {Variant(product), productUnit, Variant(textParam(call, "@PrdTempName")), Variant(textParam(call, "@ReadUnitNo").trimmed())});
    call.setReturnValue(0);
    return nullptr;
}

// The component lines of a finished-goods request as its form shows them, one
// row a component: without a product, each with its quantity over the whole
// request and 1 a set; with a product (and the row mark of its first line),
// each component of that line with its quantity over every line of the
// product and what one set takes of it.
std::unique_ptr<db::Cursor> storedComponents(const ProcedureCall& call)
{
    const QString bill = textParam(call, "@BlNo").trimmed();
    const QString product = textParam(call, "@QPrdLU2").trimmed();
    const QString names = QStringLiteral(
        "SELECT G.PrdWithinNo, P.PrdCode, P.PrdNm, P.FactNo, G.MainMeasUnitNo, U.MeasUnitName, %1 AS Num, %2 AS RationNum, "
        "G.CTableRowMark FROM (SELECT PrdWithinNo, MainMeasUnitNo, SUM(Num) AS Num, SUM(RationNum) AS RationNum, MIN(CTableRowMark) "
        "AS CTableRowMark, MIN(RowNo) AS FirstRow FROM TBA011 WHERE BlKindNo = 'TBA010_1' AND BlNo = ? %3 GROUP BY PrdWithinNo, "
        "MainMeasUnitNo) G %4 LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = G.PrdWithinNo LEFT OUTER JOIN TAF184 U ON "
        "U.MeasUnitNo = G.MainMeasUnitNo ORDER BY G.FirstRow");
    ProcSql sql(call.connection());
    std::unique_ptr<db::Cursor> rows;
    if (product.isEmpty()) {
        rows = sql.open(names.arg(QStringLiteral("G.Num"), QStringLiteral("1.0"), QString(), QString()), {Variant(bill)});
    } else {
        // The lines of the product's first line, each counted over every line of the product.
        const QString over = QStringLiteral(
            "LEFT OUTER JOIN (SELECT A.PrdWithinNo, SUM(A.Num) AS Num FROM TBA011 A JOIN TBA012 F ON F.BlKindNo = A.BlKindNo AND "
            "F.BlNo = A.BlNo AND F.RowMark = A.CTableRowMark WHERE A.BlKindNo = 'TBA010_1' AND A.BlNo = ? AND F.PrdWithinNo = ? "
            "GROUP BY A.PrdWithinNo) S ON S.PrdWithinNo = G.PrdWithinNo");
        rows = sql.open(names.arg(QStringLiteral("COALESCE(S.Num, 0)"), QStringLiteral("G.RationNum"), QStringLiteral("AND CTableRowMark = ?"), over),
                        {Variant(bill), Variant(intParam(call, "@CTableRowMark")), Variant(bill), Variant(product)});
    }
    auto out = std::make_unique<RowsCursor>(std::vector<db::ColumnInfo>{
        column("RowNo", ftInteger), column("BlKindNo", ftString, 30), column("BlNo", ftString, 30), column("PrdWithinNo", ftString, 20),
        column("PrdCode", ftString, 50), column("PrdNm", ftString, 500), column("FactNo", ftString, 50),
        column("MainMeasUnitNo", ftString, 20), column("MeasUnitName", ftString, 50), column("Num", ftFloat), column("RationNum", ftFloat),
        column("CTableRowMark", ftInteger)});
    int row = 0;
    while (rows->next()) {
        std::vector<Variant> values{Variant(++row), Variant(QStringLiteral("TBA010_1")), Variant(bill)};
        for (int i = 0; i < 6; ++i) values.push_back(rows->value(i));
        // Quantities as numbers whatever type the backend gives a sum; a quantity per set may stay empty.
        values.emplace_back(rows->isNull(6) ? 0.0 : rows->getDouble(6));
        if (rows->isNull(7)) values.push_back(Variant::null());
        else values.emplace_back(rows->getDouble(7));
        values.push_back(rows->value(8));
        out->addRow(std::move(values));
    }
    return out;
}

} // namespace

std::vector<ProcedureDefinition> requisitionProcedures()
{
    return {{QStringLiteral("SetFormalProductName"),
             {returnValue(), input("@PrdTempName", ftString, 50), input("@ReadUnitNo", ftString, 20), input("@PrdWithinNo", ftString, 20)},
             setFormalProductName},
            {QStringLiteral("RAF012"), {returnValue(), input("@BlNo", ftString, 30), input("@QPrdLU2", ftString, 20), input("@CTableRowMark", ftInteger)},
             storedComponents}};
}

} // namespace orvia::procedures
