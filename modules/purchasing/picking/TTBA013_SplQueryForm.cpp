/*
 * Lists what one supplier offers, with the quantities already planned from that supplier, so the
 * user can tick products and type how much to plan. Statement builds the query for the supplier
 * chosen in SplNo, and RowsRead then labels the columns and opens PlanNum for typing.
 */
#include "modules/purchasing/picking/TTBA013_SplQueryForm.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "modules/purchasing/common/PurchaseFormParts.h"
#include "platform/db/Field.h"

#include <QFormLayout>

namespace orvia::modules::purchasing {

TTBA013_SplQueryForm::TTBA013_SplQueryForm(TADOConnection& connection, QWidget* parent) : TReplenishDialog(connection, parent)
{
    setObjectName(QStringLiteral("TBA013_SplQueryForm"));
    setWindowTitle(QStringLiteral("按供应商补货"));
    auto* rows = new QFormLayout(panCondition);
    SplNo = AddLookupRow(*rows, QStringLiteral("供应商:"), QStringLiteral("SplNo"), QStringLiteral("TAF071_3"));
}

void TTBA013_SplQueryForm::FormCreate()
{
    TReplenishDialog::FormCreate();
    SplNo->SelectFirstLimitID();
}

TSqlCondition TTBA013_SplQueryForm::Statement(bool empty)
{
    TSqlCondition c(QStringLiteral("Spl"));
    // Plan lines are summed by product and supplier before the join, so several of them don't
    // multiply an offer's row; an offer without plans shows 0. NNum is what was planned less what
    // was turned over, 10 and 4 giving 6.
    c.sql(QStringLiteral(
        "SELECT T.SplNo, T.PrdWithinNo, P.PrdNm, T.Prc, T.EconomyBatch, COALESCE(S.NUM, 0) AS NUM, "
        "COALESCE(S.AddupTurnNum, 0) AS AddupTurnNum, COALESCE(S.NUM, 0) - COALESCE(S.AddupTurnNum, 0) AS NNum, 1 AS PlanNum "
        "FROM TAF090 T LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = T.PrdWithinNo "
        "LEFT OUTER JOIN (SELECT PrdWithinNo, SquareManNo, SUM(Num) AS NUM, SUM(AddupTurnNum) AS AddupTurnNum FROM TBA014 "
        "GROUP BY PrdWithinNo, SquareManNo) S ON S.PrdWithinNo = T.PrdWithinNo AND S.SquareManNo = T.SplNo WHERE T.SplNo = "));
    // The dialog opens on a supplier no one is, so that it starts empty.
    c.value(empty ? QStringLiteral("-100000") : SplNo->Value());
    return c.sql(QStringLiteral(" ORDER BY NUM DESC, T.PrdWithinNo"));
}

void TTBA013_SplQueryForm::RowsRead()
{
    ShowFields({{"PrdNm", "商品名称"}, {"Prc", "参考价格"}, {"NNum", "已计划数量"}, {"EconomyBatch", "经济批量"}, {"PlanNum", "计划数量"}});
    Rows.FieldByName(QStringLiteral("PlanNum")).SetReadOnly(false);
}

} // namespace orvia::modules::purchasing
