#pragma once
// Routines the purchase, sales and stock bills share about rebates and tax:
// whether rebates are in use (some rebate kind exists and the rebate object
// 1513 is enabled), a company's tax rate, and the rebate balance a company has
// with a supplier, over all brand classes or for one, as the granted rebates
// (rebate bills and the rebate rows of receipt returns) less what receipts took;
// and the same of a customer: sales rebate bills and the rebate rows of sales
// returns less what deliveries spent.

#include "platform/core/Currency.h"
#include "platform/core/DateTime.h"
#include "platform/core/Variant.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

namespace orvia {

class TADOConnection;
class TDataSet;

// Whether the rebate-kind table holds any row.
bool RebateKindsExist(TADOConnection& connection);
// Whether the rebate object (1513) is in the data module's list of enabled objects.
bool IsRebateFunctionOn();
// The company's tax rate; 0 for a company without one or without a row.
double GetCompanyTaxRate(TADOConnection& connection, const QString& company);
// Whose rebates a balance counts: a supplier's (purchasing) or a customer's (sales).
enum class RebateParty { Supplier, Customer };

// The balance of the company with the supplier (or customer), of one brand class
// when one is given; 0 when company or unit is empty.
Currency GetRebateBalance(TADOConnection& connection, const QString& company, const QString& supplier,
                          const QString& brandClass = {}, RebateParty party = RebateParty::Supplier);

// The planned prices with tax "CalTxPlanPrice;1" gives for the depots and products (lists of plain
// values) on a day, keyed "product<TAB>depot".
QHash<QString, double> OpenPlanPrices(TADOConnection& connection, const QStringList& depots, const QStringList& products,
                                      const DateTime& day);
// The planned prices of the lines' products (`keyField`) in the depot on the day, by product; nothing
// (the caller keeps what it has) while the lines do not show "TxPlanPrice".
std::optional<QHash<QString, double>> CalcTxPlanPrices(TADOConnection& connection, const QString& depot, TDataSet& lines,
                                                       const QString& keyField, const DateTime& day);
// The planned prices of one product in the depots (`keyField`) of the rows the data set's filter
// lets through, each depot once, by depot.
QHash<QString, double> CalcTxPlanPricesFiltered(TADOConnection& connection, const QString& product, TDataSet& rows,
                                                const QString& keyField, const DateTime& day);
// The first planned price "CalTxPlanPrice;1" gives for the two lists as they are given; 0 for none.
double GetTxPlanPrice(TADOConnection& connection, const QString& depots, const QString& products, const DateTime& day);

// The company's cost-calculation marks ("Cost_GetCalCostMark;1"): whether it costs per depot
// (mark1), its day mark ("M" monthly weighted, "D" moving average; text1), whether adjustment bills
// take part (mark2) and their kind (text2).
struct TCalCostMarks {
    bool mark1 = false;
    QString text1;
    bool mark2 = false;
    QString text2;
};
TCalCostMarks GetCalCostMark(TADOConnection& connection, const QString& company, const TCalCostMarks& given = {});

// Whether a row of the lines may change `field`: rows whose mark (`markField`) is "1" keep their
// quantity ("Num"), the others their price ("Price"); a row mark not among the lines allows all.
bool CanEditRowValue(TDataSet& lines, const QString& markField, const QString& field, int rowMark);
// Whether a bill made from the source order may be made by another company than the order's: a
// sales or purchase order marked cross-company (StrideComOrderMark); false for any other source.
bool IsCrossCompanySource(TADOConnection& connection, const QString& sourceKind, const Variant& sourceNo);

} // namespace orvia
