/*
 * Builds a single query that compares each bought product's stock with its minimum and lists the
 * products that fall short. Statement joins four sums per product, one call of addSum each, and
 * the two checkboxes decide whether two of them count in the difference. RowsRead labels the
 * result and hides the sums left out of it, and TicksChanged holds the OK button back until a row
 * is ticked. ChosenCompany gives Statement the company to restrict the sums to.
 */
#include "modules/purchasing/picking/TTBA013_DepotImportForm.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "modules/purchasing/common/PurchaseFormParts.h"
#include "platform/db/Field.h"

#include <QAction>
#include <QCheckBox>
#include <QFormLayout>

namespace orvia::modules::purchasing {

namespace {

// One sum per product of the company's rows (all companies' without one).
void addSum(TSqlCondition& c, const QString& alias, const QString& select, const QString& company,
            const QString& companyColumn = QStringLiteral("M.ComNo"))
{
    // The select passed in must end inside a WHERE clause, because a further condition may be
    // added with AND; that is why the stock sum carries 1=1. The join keeps products without rows,
    // whose sum is then null and is read as 0 through COALESCE.
    c.sql(QStringLiteral(" LEFT OUTER JOIN (") + select);
    if (!company.isEmpty()) c.sql(QStringLiteral(" AND ") + companyColumn + QStringLiteral(" = ")).value(company);
    c.sql(QStringLiteral(" GROUP BY L.PrdWithinNo) %1 ON %1.PrdWithinNo = P.PrdWithinNo").arg(alias));
}

} // namespace

TTBA013_DepotImportForm::TTBA013_DepotImportForm(TADOConnection& connection, QWidget* parent) : TReplenishDialog(connection, parent)
{
    setObjectName(QStringLiteral("TBA013_DepotImportForm"));
    setWindowTitle(QStringLiteral("按库存量补货"));
    ActionQuery->setText(QStringLiteral("库存查询"));
    TitleTicksAll = true;
    WaitText = QStringLiteral("正在查询数据,请稍侯......");
    auto* rows = new QFormLayout(panCondition);
    ComBox = AddLookupRow(*rows, QStringLiteral("公司: "), QStringLiteral("ComBox"), QStringLiteral("TAF022"));
    StockClsNoCombox = AddLookupRow(*rows, QStringLiteral("采购分类: "), QStringLiteral("StockClsNoCombox"), QStringLiteral("TAF086"));
    JHCheckbox = new QCheckBox(QStringLiteral("考虑待计划量"), panCondition);
    JHCheckbox->setObjectName(QStringLiteral("JHCheckbox"));
    JHCheckbox->setChecked(true);
    CGCheckBox = new QCheckBox(QStringLiteral("考虑待采购量"), panCondition);
    CGCheckBox->setObjectName(QStringLiteral("CGCheckBox"));
    CGCheckBox->setChecked(true);
    rows->addRow(JHCheckbox, CGCheckBox);
}

void TTBA013_DepotImportForm::FormCreate()
{
    TReplenishDialog::FormCreate();
    ComBox->SelectFirstLimitID();
}

QString TTBA013_DepotImportForm::ChosenCompany() const
{
    const QString company = ComBox->Value().trimmed();
    // The multi-choice key counts as no company, so Statement writes no company condition for it.
    return company == TvqLookUpComboBox2::MultiChoiceKey ? QString() : company;
}

TSqlCondition TTBA013_DepotImportForm::Statement(bool empty)
{
    TSqlCondition c(QStringLiteral("Dpt"));
    const QString company = ChosenCompany();
    const bool planning = JHCheckbox->isChecked(), buying = CGCheckBox->isChecked();
    // Below 0 means short. With stock 10, minimum 20, 4 on order, 3 requested and 2 planned the
    // result is 10 - 20 + 4 - 3 - 2 = -11; with both boxes cleared it is -6. JHCheckbox governs
    // the QG sum and CGCheckBox the JH sum, while CG is counted in either case.
    QString shortfall = QStringLiteral("COALESCE(ST.Num, 0) - COALESCE(P.MinStock, 0) + COALESCE(CG.Num, 0)");
    if (planning) shortfall += QStringLiteral(" - COALESCE(QG.Num, 0)");
    if (buying) shortfall += QStringLiteral(" - COALESCE(JH.Num, 0)");
    c.sql(QStringLiteral("SELECT * FROM (SELECT P.PrdWithinNo AS prdwithinno, P.PrdNm, P.StockClsNo, "
                         "COALESCE(CG.ComNo, JH.ComNo, ST.ComNo, QG.ComNo) AS Comno, COALESCE(ST.Num, 0) AS sumSepDepotStNum, "
                         "COALESCE(P.MinStock, 0) AS MinStock, COALESCE(QG.Num, 0) AS QGNum, COALESCE(JH.Num, 0) AS JHNotNum, "
                         "COALESCE(CG.Num, 0) AS CGAtNum, %1 AS DifferenNum FROM VAF068 P")
              .arg(shortfall));
    // Stock; requisition lines no plan took yet; what active plans and orders have not yet turned over.
    addSum(c, QStringLiteral("ST"),
           QStringLiteral("SELECT L.PrdWithinNo, MIN(L.ComNo) AS ComNo, SUM(L.SepDepotStNum) AS Num FROM TBC017 L "
                          "WHERE 1=1"),
           company, QStringLiteral("L.ComNo"));
    // A requisition line drops out once a TBA019 row names its kind, number and row mark, as the
    // requisition import writes for each picked line.
    addSum(c, QStringLiteral("QG"),
           QStringLiteral("SELECT L.PrdWithinNo, MIN(M.ComNo) AS ComNo, SUM(L.Num) AS Num FROM TBA011 L JOIN TBA010 M ON "
                          "M.BlKindNo = L.BlKindNo AND M.BlNo = L.BlNo WHERE M.BlActStateNo = 'Active' AND NOT EXISTS (SELECT 1 "
                          "FROM TBA019 T WHERE T.BlKindNo = L.BlKindNo AND T.BlNo = L.BlNo AND T.TBA010RowMark = L.RowMark)"),
           company);
    // A line of 10 with 4 turned over counts 6; a null AddupTurnNum counts as nothing turned over.
    addSum(c, QStringLiteral("JH"),
           QStringLiteral("SELECT L.PrdWithinNo, MIN(M.ComNo) AS ComNo, SUM(L.Num - COALESCE(L.AddupTurnNum, 0)) AS Num FROM TBA014 L "
                          "JOIN TBA013 M ON M.BlKindNo = L.BlKindNo AND M.BlNo = L.BlNo WHERE M.BlActStateNo = 'Active'"),
           company);
    addSum(c, QStringLiteral("CG"),
           QStringLiteral("SELECT L.PrdWithinNo, MIN(M.ComNo) AS ComNo, SUM(L.Num - COALESCE(L.AddupTurnNum, 0)) AS Num FROM TBA002 L "
                          "JOIN TBA001 M ON M.BlKindNo = L.BlKindNo AND M.BlNo = L.BlNo WHERE M.BlActStateNo = 'Active'"),
           company);
    // A product the company never stocked, ordered, planned or requested is not its shortfall.
    c.sql(QStringLiteral(" WHERE P.HomemadeMark = 0 AND (ST.PrdWithinNo IS NOT NULL OR QG.PrdWithinNo IS NOT NULL OR "
                         "JH.PrdWithinNo IS NOT NULL OR CG.PrdWithinNo IS NOT NULL)) T5 WHERE "));
    // The false condition gives the full set of columns with no rows.
    if (empty) return c.sql(QStringLiteral("1=2"));
    // A product whose difference is exactly 0 is covered and not listed.
    c.sql(QStringLiteral("T5.DifferenNum < 0"));
    if (!company.isEmpty()) c.sql(QStringLiteral(" AND T5.Comno = ")).value(company);
    const QString stockClass = StockClsNoCombox->Value().trimmed();
    if (!stockClass.isEmpty() && stockClass != TvqLookUpComboBox2::MultiChoiceKey)
        c.sql(QStringLiteral(" AND T5.StockClsNo = ")).value(stockClass);
    return c.sql(QStringLiteral(" ORDER BY T5.prdwithinno"));
}

void TTBA013_DepotImportForm::RowsRead()
{
    ShowFields({{"PrdNm", "商品"}, {"sumSepDepotStNum", "库存数量(+)"}, {"MinStock", "最低存量(-)"}, {"QGNum", "待计划量(-)"},
                {"JHNotNum", "待采购量(-)"}, {"CGAtNum", "在途量(+)"}, {"DifferenNum", "差异量"}});
    // The query delivers both sums whatever the boxes say, so a column left out of the difference
    // is hidden to keep the visible figures adding up.
    Rows.FieldByName(QStringLiteral("QGNum")).SetVisible(JHCheckbox->isChecked());
    Rows.FieldByName(QStringLiteral("JHNotNum")).SetVisible(CGCheckBox->isChecked());
}

void TTBA013_DepotImportForm::TicksChanged()
{
    ActionOK->setEnabled(Rows.Active() && !Rows.IsEmpty() && TickedCount() > 0);
}

} // namespace orvia::modules::purchasing
