/*
 * Returns the declaration of the kit table and two views: a plain list, and a tax rate worked out
 * from the kit's lines in TAF079, not from WholePrdPrc.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAF078()
{
    // In VAF078_1 a line of 2 at 56.50 with rate 0.13 gives TxSum 113.00 and UnTxSum 100.00, so
    // the rate is 0.13. A missing rate counts as 0. A rate of -1 would make the divisor 0, so that
    // line adds 0 to UnTxSum. A kit without lines, or with an untaxed sum of 0, gets a NULL rate.
    return R"(
table TAF078  product kits: a named set of products with its price
  WholePrdNo          text(20) key
  WholePrdName        text(100)
  WholePrdCode        text(20)
  WholePrdPrc         money default 0
  Memo                text(500)

view VAF078  the product kits
  WholePrdNo          text(20)
  WholePrdName        text(100)
  WholePrdCode        text(20)
  WholePrdPrc         money
  Memo                text(500)
  as
    SELECT WholePrdNo, WholePrdName, WholePrdCode, WholePrdPrc, Memo FROM TAF078

view VAF078_1  a kit's tax rate: its components' tax over their untaxed amount at the reference prices
  PrdWithinNo         text(20)
  TxSum               money
  UnTxSum             money
  Tax                 money
  Taxrate             decimal(18,4)
  as
    SELECT K.WholePrdNo AS PrdWithinNo, S.TxSum, S.UnTxSum, S.TxSum - S.UnTxSum AS Tax,
           CASE WHEN S.UnTxSum IS NULL OR S.UnTxSum = 0 THEN NULL ELSE (S.TxSum - S.UnTxSum) / S.UnTxSum END AS Taxrate
    FROM TAF078 K
    LEFT OUTER JOIN (
        SELECT L.WholePrdNo, SUM(ROUND(L.Num * L.PrdConsultPrc, 2)) AS TxSum,
               SUM(CASE WHEN ISNULL(P.Taxrate, 0) = -1 THEN 0
                        ELSE ROUND(ROUND(L.Num * L.PrdConsultPrc, 2) / (1 + ISNULL(P.Taxrate, 0)), 2) END) AS UnTxSum
        FROM TAF079 L
        LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = L.PrdWithinNo
        GROUP BY L.WholePrdNo) S ON S.WholePrdNo = K.WholePrdNo
)";
}

} // namespace orvia::schema::account
