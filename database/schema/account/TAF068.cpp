/*
 * Describes the products and the views that other parts of the schema read them through. The table
 * stores numbers and marks; VAF068 resolves them into names through the category, class, brand,
 * series, unit and employee tables, and VAF068_01 builds on that view to show stock per depot.
 * Smaller views carry just what a bill line, a company's tax rate, an import or production needs.
 * A renamed or dropped column in VAF068 therefore also breaks VAF068_01. Only VAF068_4 restricts
 * the products by a mark; the others leave out no product for being out of use.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// In VAF068 the category's class wins over the product's own: with class 0102 on the category and
// PrdClsNo 0300 the result is 0102, and without a category it is 0300. ClsNoEx shows that number
// even if TAF067 has no such class, while ClsNo is then NULL. Brand and PlanMark come through the
// category alone, so a product without one has PlanMark NULL, yet PlanMarkNm reads 否 through the
// ELSE. TAF088 must hold at most one row per product, or the product is listed, and its stock in
// VAF068_01 summed, more than once.
const char* TAF068()
{
    // VAF068_01 does not group by company: 5 and 3 pieces of two companies in the same depot and
    // storage place give one row of 8. VAF068_2 pairs products with companies, so 200 products and
    // 3 companies make 600 rows. It takes the company's rate if that is not NULL and switch 90 is
    // on; a user setting of 0 beats a StopUseState of 1, but only where OutStartState and
    // IfUserCfg are both 1. VAF068_4 sums the work time in a subselect so steps do not multiply
    // products, and tests the serial rule's StopUseState in the join so products without one stay.
    return R"(
table TAF068  products: one row per product, named by its number everywhere
  owner 1522, 1523
  writer 1527/203 which auxiliary materials are counted in stock-taking
  writer 2842/201 the opening-stock import makes the products its sheets name
  PrdWithinNo         text(20) key
  PrdCode             text(50)
  PrdNm               text(500)
  PrdSpec             memo
  FactNo              text(50)
  MainMeasUnitNo      text(20)
  AssistMeasUnitNo    text(20)
  ConvQuan            float
  Taxrate             decimal(18,4) default 0
  BrdClsNo            text(20)
  PrdClsNo            text(20)
  PrdCatenaNo         text(20)
  EquipmentNo         text(20)
  RecManNo            text(20)
  RelevancyNo         text(20)
  StockCyc            int
  MinStock            float
  TiptopStock         float
  ConsultCost         money
  MinSalePrc          money
  SaleAPrc            money
  PrdWeight           float
  PrdLength           float
  PrdWidth            float
  PrdHeight           float
  HomemadeMark        bit default 0
  CheckMark           bit default 0
  PrdCompleteCheckMark bit default 0
  FinishedProductMark bit default 0
  PartsMark           bit default 0
  MaterialMark        bit default 0
  AssistMaterialMark  bit default 0
  AssistMaterialCheckMark bit default 0
  OutsourcingMark     bit default 0
  ConsignMachiningMark bit default 0
  ListNoManageMark    bit default 0
  ListNoGroup         int
  SingleBatchMark     bit default 0
  ListSn              int
  StopUseState        bit default 1
  unique PrdCode
  index BrdClsNo
  index PrdCatenaNo
  index PrdClsNo

view VAF068  the product list: each product with its category, brand, class path, series, units and operator
  PrdWithinNo         text(20)
  PrdNm               text(500)
  PrdCode             text(50)
  BrdClsNo            text(20)
  BrdClsName          text(100)
  PrdCatenaNo         text(20)
  PrdCatenaName       text(100)
  ClsNo               text(20)
  ClsNoEx             text(20)  "类别编码"
  ClsName             text(100)
  NoPath              text(500)
  PrdBrdNo            text(20)
  PrdBrdNm            text(100)
  StopUseState        bit
  MainMeasUnitNo      text(20)
  MainMeasUnitName    text(50)
  AssistMeasUnitNo    text(20)
  AssistMeasUnitName  text(50)
  Taxrate             decimal(18,4)
  RecManNo            text(20)
  RecManNm            text(50)
  FactNo              text(50)
  ListSn              int
  OutsourcingMark     bit
  OutsourcingMarkNm   text(4)  "外购"
  HomemadeMark        bit
  HomemadeMarkNm      text(4)  "自制"
  ConsignMachiningMark bit
  ConsignMachiningMarkNm text(4)  "委外加工"
  FinishedProductMark bit
  FinishedProductMarkNm text(4)  "产成品"
  PartsMark           bit
  PartsMarkNm         text(4)  "部件"
  MaterialMark        bit
  MaterialMarkNm      text(4)  "材料"
  AssistMaterialMark  bit
  AssistMaterialMarkNm text(4)  "辅料"
  ListNoManageMark    bit
  ListNoManageMarkNm  text(4)  "序列号管理"
  ListNoGroup         int
  CheckMark           bit
  CheckMarkNm         text(4)  "检验"
  PrdCompleteCheckMark bit
  PrdCompleteCheckMarkNm text(4)  "完工检验"
  PlanMark            bit
  PlanMarkNm          text(4)  "计划"
  ConvQuan            float
  MinStock            float
  TiptopStock         float
  StockCyc            int
  ConsultCost         money
  MinSalePrc          money
  PrdWeight           float
  PrdLength           float
  PrdWidth            float
  PrdHeight           float
  SingleBatchMark     bit
  EquipmentNo         text(20)
  StockClsNo          text(20)
  StockClsName        text(100)
  PrdSpec             memo
  as
    SELECT P.PrdWithinNo, P.PrdNm, P.PrdCode, P.BrdClsNo, C.BrdClsName, P.PrdCatenaNo, S.PrdCatenaName,
           K.ClsNo, ISNULL(C.ClsNo, P.PrdClsNo) AS ClsNoEx, K.ClsName, K.NoPath, B.PrdBrdNo, B.PrdBrdNm,
           P.StopUseState, P.MainMeasUnitNo, U1.MeasUnitName AS MainMeasUnitName,
           P.AssistMeasUnitNo, U2.MeasUnitName AS AssistMeasUnitName, P.Taxrate, P.RecManNo, E.EmpNm AS RecManNm,
           P.FactNo, P.ListSn,
           P.OutsourcingMark, CASE WHEN P.OutsourcingMark = 1 THEN '是' ELSE '否' END AS OutsourcingMarkNm,
           P.HomemadeMark, CASE WHEN P.HomemadeMark = 1 THEN '是' ELSE '否' END AS HomemadeMarkNm,
           P.ConsignMachiningMark, CASE WHEN P.ConsignMachiningMark = 1 THEN '是' ELSE '否' END AS ConsignMachiningMarkNm,
           P.FinishedProductMark, CASE WHEN P.FinishedProductMark = 1 THEN '是' ELSE '否' END AS FinishedProductMarkNm,
           P.PartsMark, CASE WHEN P.PartsMark = 1 THEN '是' ELSE '否' END AS PartsMarkNm,
           P.MaterialMark, CASE WHEN P.MaterialMark = 1 THEN '是' ELSE '否' END AS MaterialMarkNm,
           P.AssistMaterialMark, CASE WHEN P.AssistMaterialMark = 1 THEN '是' ELSE '否' END AS AssistMaterialMarkNm,
           P.ListNoManageMark, CASE WHEN P.ListNoManageMark = 1 THEN '是' ELSE '否' END AS ListNoManageMarkNm,
           P.ListNoGroup,
           P.CheckMark, CASE WHEN P.CheckMark = 1 THEN '是' ELSE '否' END AS CheckMarkNm,
           P.PrdCompleteCheckMark, CASE WHEN P.PrdCompleteCheckMark = 1 THEN '是' ELSE '否' END AS PrdCompleteCheckMarkNm,
           C.PlanMark, CASE WHEN C.PlanMark = 1 THEN '是' ELSE '否' END AS PlanMarkNm,
           P.ConvQuan, P.MinStock, P.TiptopStock, P.StockCyc, P.ConsultCost, P.MinSalePrc,
           P.PrdWeight, P.PrdLength, P.PrdWidth, P.PrdHeight, P.SingleBatchMark, P.EquipmentNo,
           G.StockClsNo, SC.StockClsName, P.PrdSpec
    FROM TAF068 P
    LEFT OUTER JOIN TAF075 C ON C.BrdClsNo = P.BrdClsNo
    LEFT OUTER JOIN TAF067 K ON K.ClsNo = ISNULL(C.ClsNo, P.PrdClsNo)
    LEFT OUTER JOIN TAF064 B ON B.PrdBrdNo = C.BrdNo
    LEFT OUTER JOIN TAF065 S ON S.PrdCatenaNo = P.PrdCatenaNo
    LEFT OUTER JOIN TAF184 U1 ON U1.MeasUnitNo = P.MainMeasUnitNo
    LEFT OUTER JOIN TAF184 U2 ON U2.MeasUnitNo = P.AssistMeasUnitNo
    LEFT OUTER JOIN TAF074 E ON E.EmpNo = P.RecManNo
    LEFT OUTER JOIN TAF088 G ON G.PrdWithinNo = P.PrdWithinNo
    LEFT OUTER JOIN TAF086 SC ON SC.StockClsNo = G.StockClsNo

view VAF068_01  the stock of each product per depot and the storage place its company keeps it in
  PrdWithinNo         text(20)
  PrdCode             text(50)
  PrdNm               text(500)
  MainMeasUnitName    text(50)
  DepotName           text(100)
  DepositaryName      text(100)
  StNum               float  "库存数量"
  BrdClsNo            text(20)
  PrdCatenaNo         text(20)
  ClsNo               text(20)
  PrdBrdNo            text(20)
  StockClsNo          text(20)
  NoPath              text(500)
  DepotNo             text(20)
  DepositaryNo        text(20)
  HomemadeMark        bit
  KWNoPath            text(500)  "库位路径"
  as
    SELECT V.PrdWithinNo, V.PrdCode, V.PrdNm, V.MainMeasUnitName, D.DepotName, K.DepositaryName,
           SUM(S.SepDepotStNum) AS StNum, V.BrdClsNo, V.PrdCatenaNo, V.ClsNo, V.PrdBrdNo, V.StockClsNo, V.NoPath,
           S.DepotNo, L.DepositaryNo, V.HomemadeMark, K.NoPath AS KWNoPath
    FROM TBC017 S
    JOIN VAF068 V ON V.PrdWithinNo = S.PrdWithinNo
    LEFT OUTER JOIN TAF062 D ON D.DepotNo = S.DepotNo
    LEFT OUTER JOIN TBC038 L ON L.ComNo = S.ComNo AND L.DepotNo = S.DepotNo AND L.PrdWithinNo = S.PrdWithinNo
    LEFT OUTER JOIN TAF063 K ON K.DepositaryNo = L.DepositaryNo
    GROUP BY V.PrdWithinNo, V.PrdCode, V.PrdNm, V.MainMeasUnitName, D.DepotName, K.DepositaryName, V.BrdClsNo,
             V.PrdCatenaNo, V.ClsNo, V.PrdBrdNo, V.StockClsNo, V.NoPath, S.DepotNo, L.DepositaryNo, V.HomemadeMark, K.NoPath

view VAF068_3  what a bill line takes from its product: units and tax rate
  PrdWithinNo         text(20)
  PrdCode             text(50)
  PrdNm               text(500)
  MainMeasUnitNo      text(20)
  MainMeasUnitName    text(50)
  AssistMeasUnitNo    text(20)
  Taxrate             decimal(18,4)
  StopUseState        bit
  as
    SELECT P.PrdWithinNo, P.PrdCode, P.PrdNm, P.MainMeasUnitNo, U.MeasUnitName AS MainMeasUnitName, P.AssistMeasUnitNo,
           P.Taxrate, P.StopUseState
    FROM TAF068 P
    LEFT OUTER JOIN TAF184 U ON U.MeasUnitNo = P.MainMeasUnitNo

view VAF068_2  what a product is in each company: units, and the company's tax rate where switch 90 puts it first
  ComNo               text(20)
  PrdWithinNo         text(20)
  PrdCode             text(50)
  PrdNm               text(500)
  MainMeasUnitNo      text(20)
  AssistMeasUnitNo    text(20)
  Taxrate             decimal(18,4)
  StopUseState        bit
  as
    SELECT C.ComNo, P.PrdWithinNo, P.PrdCode, P.PrdNm, P.MainMeasUnitNo, P.AssistMeasUnitNo,
           CASE WHEN C.Taxrate IS NOT NULL AND EXISTS (
                    SELECT 1 FROM TAS115 S WHERE S.FunctionNo = '90' AND
                        (CASE WHEN S.OutStartState = 1 AND ISNULL(S.IfUserCfg, 0) = 1
                              THEN ISNULL(S.UserIfStart, ISNULL(S.StopUseState, 0)) ELSE ISNULL(S.StopUseState, 0) END) <> 0)
                THEN C.Taxrate ELSE P.Taxrate END AS Taxrate,
           P.StopUseState
    FROM TAF068 P
    CROSS JOIN TAF022 C

view VAF068_Import  the products to take over
  PrdWithinNo         text(20)
  PrdNm               text(200)
  PrdCode             text(50)
  MainMeasUnitName    text(50)
  StopUseState        bit
  as
    SELECT P.PrdWithinNo, P.PrdNm, P.PrdCode, U.MeasUnitName AS MainMeasUnitName, P.StopUseState
    FROM TAF068 P LEFT OUTER JOIN TAF184 U ON U.MeasUnitNo = P.MainMeasUnitNo

view VAF068_4  the finished products with their production flags, bill of materials, routing and serial rule in use
  PrdWithinNo         text(20)
  PrdCode             text(50)                      "产品编码"
  PrdNm               text(500)                     "产品名称"
  BOMNo               text(20)
  BOMLayerNum         int                           "BOM层次"
  TechnicsNo          text(20)
  TechnicsName        text(50)                      "工艺名称"
  SumStandardWorkTime decimal(18,4)                 "总工时"
  ListPrefix          text(20)
  PrdSnDigit          int
  NowMostSn           text(50)
  FinishedProductMark bit
  FinishedProductMarkNm text(4)                     "产成品"
  PartsMark           bit
  PartsMarkNm         text(4)                       "部件标识"
  HomemadeMark        bit
  HomemadeMarkNm      text(4)                       "自制标识"
  OutsourcingMark     bit
  OutsourcingMarkNm   text(4)                       "外购标识"
  ConsignMachiningMark bit
  ConsignMachiningMarkNm text(4)                    "委外标识"
  SingleBatchMark     bit
  SingleBatchMarkNm   text(4)                       "批量随工"
  PrdCompleteCheckMark bit
  PrdCompleteCheckMarkNm text(4)                    "完工检验"
  Memo                text(500)                     "备注"
  as
    SELECT P.PrdWithinNo, P.PrdCode, P.PrdNm, B.BOMNo, B.BOMLayerNum, T.TechnicsNo, T.TechnicsName,
           (SELECT SUM(S.StandardWorkTime) FROM TEA003 S WHERE S.TechnicsNo = T.TechnicsNo) AS SumStandardWorkTime,
           R.ListPrefix, R.PrdSnDigit, R.NowMostSn,
           P.FinishedProductMark, CASE WHEN P.FinishedProductMark = 1 THEN '是' ELSE '否' END AS FinishedProductMarkNm,
           P.PartsMark, CASE WHEN P.PartsMark = 1 THEN '是' ELSE '否' END AS PartsMarkNm,
           P.HomemadeMark, CASE WHEN P.HomemadeMark = 1 THEN '是' ELSE '否' END AS HomemadeMarkNm,
           P.OutsourcingMark, CASE WHEN P.OutsourcingMark = 1 THEN '是' ELSE '否' END AS OutsourcingMarkNm,
           P.ConsignMachiningMark, CASE WHEN P.ConsignMachiningMark = 1 THEN '是' ELSE '否' END AS ConsignMachiningMarkNm,
           P.SingleBatchMark, CASE WHEN P.SingleBatchMark = 1 THEN '是' ELSE '否' END AS SingleBatchMarkNm,
           P.PrdCompleteCheckMark, CASE WHEN P.PrdCompleteCheckMark = 1 THEN '是' ELSE '否' END AS PrdCompleteCheckMarkNm,
           B.Memo
    FROM TAF068 P
    LEFT OUTER JOIN TEA011 B ON B.PrdWithinNo = P.PrdWithinNo
    LEFT OUTER JOIN TEA002 T ON T.PrdWithinNo = P.PrdWithinNo
    LEFT OUTER JOIN TEA013 R ON R.PrdWithinNo = P.PrdWithinNo AND R.StopUseState = 1
    WHERE P.FinishedProductMark = 1
)";
}

} // namespace orvia::schema::account
