/*
 * Builds one SELECT over TAF075 that left-joins three totals, each already grouped by category, so
 * a category without products still gets its row. The condition is inserted as SQL text, and an
 * empty one becomes 1 = 1.
 */
#include "modules/products/categories/CategoryListSql.h"

namespace orvia::modules::products {

QString CategoryListSql(const QString& where)
{
    const QString filled = QStringLiteral("(A.BrdClsNo IS NOT NULL) AND (A.BrdClsNo <> '')");
    // Grouping before the join keeps the totals from multiplying each other. SplNum counts links:
    // one supplier linked to two products of a category counts 2. A stock sum of 0 turns into
    // NULL, like a missing one. Each subquery must call TAF068 A, because the shared filter uses
    // that alias.
    return QStringLiteral("SELECT C.BrdClsNo AS ID2, C.BrdClsNo, C.BrdClsName, C.BrdClsCode, C.BrdClsCode || ' ' || C.BrdClsName AS BrdCls, "
                          "C.BrdNo, C.ClsNo, C.ListSn, C.StopUseState, C.PlanMark, P.PrdNum, S.SplNum, "
                          "CASE WHEN D.DepotNum = 0 THEN NULL ELSE D.DepotNum END AS DepotNum FROM TAF075 C "
                          "LEFT OUTER JOIN (SELECT A.BrdClsNo, COUNT(A.PrdWithinNo) AS PrdNum FROM TAF068 A WHERE %1 GROUP BY A.BrdClsNo) P "
                          "ON P.BrdClsNo = C.BrdClsNo "
                          "LEFT OUTER JOIN (SELECT A.BrdClsNo, COUNT(L.SplNo) AS SplNum FROM TAF090 L JOIN TAF068 A ON A.PrdWithinNo = L.PrdWithinNo "
                          "WHERE %1 GROUP BY A.BrdClsNo) S ON S.BrdClsNo = C.BrdClsNo "
                          "LEFT OUTER JOIN (SELECT A.BrdClsNo, SUM(COALESCE(T.SepDepotStNum, 0)) AS DepotNum FROM TBC017 T "
                          "JOIN TAF068 A ON A.PrdWithinNo = T.PrdWithinNo WHERE %1 GROUP BY A.BrdClsNo) D ON D.BrdClsNo = C.BrdClsNo "
                          "WHERE %2 ORDER BY C.BrdClsName")
        .arg(filled, where.isEmpty() ? QStringLiteral("1 = 1") : where);
}

} // namespace orvia::modules::products
