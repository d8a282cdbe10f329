/*
 * Fills one book with the tables, view, chooser codes and captions of sales rebates and hands it
 * to the purchase rebate form.
 */
#include "modules/sales/rebates/TTBB007Form.h"

namespace orvia::modules::sales {

purchasing::TRebateBook TTBB007Form::SalesBook()
{
    purchasing::TRebateBook b;
    b.kind = QStringLiteral("TBB007");
    b.masterTable = QStringLiteral("TBB007");
    b.detailTable = QStringLiteral("TBB008");
    b.listView = QStringLiteral("VBB007");
    b.partyCaption = QStringLiteral("客户");
    b.partyDispatch = QStringLiteral("TAF071_2");
    b.rebateKinds = QStringLiteral("TAF108_01");
    b.rebateKindTree = QStringLiteral("TAF108_06");
    b.name = QStringLiteral("TBB007Form");
    b.title = QStringLiteral("销售返款单");
    b.contract = true;
    b.rowDaysFromBill = true;
    return b;
}

// SalesBook is static because the base is built from its result before this object's own part
// exists.
TTBB007Form::TTBB007Form(QWidget* parent) : TTBA006Form(SalesBook(), parent) {}

} // namespace orvia::modules::sales
