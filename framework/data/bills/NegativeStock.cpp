/*
 * Checks whether a bill would take more from a depot than it holds, and runs the stock
 * recalculation for a bill. ApplyNegativeStockControl is the entry for saving: it asks the
 * function switch, lets FindNegativeStockProducts compare quantities, and then refuses the bill,
 * marks it as waiting or marks it as started. The two recalculation functions at the end are
 * independent of that check and hand the work to a stored procedure or to TTimeCalculate.
 */
#include "framework/data/bills/NegativeStock.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/bills/TTimeCalculate.h"
#include "framework/data/datamodules/FunctionSwitches.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

#include <QRegularExpression>

#include <algorithm>
#include <vector>

namespace orvia::bills {

namespace {

// Sets both fields together so they cannot disagree, and posts at once. Edit is called just from
// browse state, so a row already being inserted or edited goes on as it is.
void setWaiting(TDataSet& master, bool waiting)
{
    if (master.State() == dsBrowse) master.Edit();
    master.FieldByName(QStringLiteral("BlProcStateNo")).SetValue(waiting ? QStringLiteral("MAK") : QStringLiteral("STA"));
    master.FieldByName(QStringLiteral("PutInMark")).SetValue(waiting ? QStringLiteral("1") : QStringLiteral("0"));
    master.Post();
}

QString quantityText(double q)
{
    // Four decimals with the trailing zeros cut: -2.5000 becomes -2.5 and 10.0000 becomes 10.
    return QString::number(q, 'f', 4).remove(QRegularExpression(QStringLiteral("\\.?0+$")));
}

} // namespace

// Returns true exactly when message holds a list; in the other cases message is empty.
bool FindNegativeStockProducts(TADOConnection& connection, const QString& company, const QString& depot, TDataSet& lines,
                               const QString& numField, QString& message)
{
    message.clear();
    if (depot.trimmed().isEmpty() || !lines.Active()) return false;
    auto mark = openRows(connection, QStringLiteral("SELECT MinusStockMark FROM TAF062 WHERE DepotNo = :Depot"),
                         {{QStringLiteral("Depot"), Variant(depot)}});
    // A depot with this mark at 1 is exempt from the check; a depot that is not found is checked.
    if (!mark->IsEmpty() && mark->Fields(0).AsInteger() == 1) return false;
    // Rows of one product take from one stock: their quantities count together.
    std::vector<std::pair<QString, double>> wanted;
    TDataSet rows;
    rows.Clone(lines);
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const QString product = rows.FieldByName(QStringLiteral("PrdWithinNo")).AsString().trimmed();
        if (product.isEmpty()) continue;
        const double num = rows.FieldByName(numField).Value().toDoubleOr(0.0);
        // Keeps the products in line order, which is also the order of the message.
        const auto at = std::find_if(wanted.begin(), wanted.end(), [&](const auto& w) { return w.first == product; });
        if (at == wanted.end()) wanted.emplace_back(product, num);
        else at->second += num;
    }
    QStringList found;
    for (const auto& [product, num] : wanted) {
        // The left join tells two cases apart: a known product without a stock row gives a null
        // quantity, an unknown product gives no row at all.
        auto stock = openRows(connection,
                              QStringLiteral("SELECT S.SepDepotStNum, P.PrdNm FROM TAF068 P LEFT JOIN TBC017 S ON S.PrdWithinNo = "
                                             "P.PrdWithinNo AND S.DepotNo = :Depot AND S.ComNo = :Com WHERE P.PrdWithinNo = :Product"),
                              {{QStringLiteral("Depot"), Variant(depot)}, {QStringLiteral("Com"), Variant(company)},
                               {QStringLiteral("Product"), Variant(product)}});
        // A product the set does not know is not listed.
        if (stock->IsEmpty()) continue;
        const TField& held = stock->Fields(0);
        // Taking exactly what is held is allowed. With 3 held, two rows of 2 ask for 4 and leave
        // -1; with no stock row they leave -4.
        if (!held.IsNull() && num <= held.AsFloat()) continue;
        const double left = held.IsNull() ? -num : held.AsFloat() - num;
        found << stock->Fields(1).AsString().trimmed() + QStringLiteral(" 负库存数量:") + quantityText(left);
    }
    if (found.isEmpty()) return false;
    message = QStringLiteral("以下商品存在负库存\r") + found.join(u'\r');
    return true;
}

// Makes the same test by which ApplyNegativeStockControl chooses a warning over an exception.
bool IsNegativeStockWarnOnly(TADOConnection& connection)
{
    return IsFunctionInUse(QStringLiteral("39"), &connection) && GetFunctionStartType(QStringLiteral("39"), &connection) == 1;
}

void ApplyNegativeStockControl(TADOConnection& connection, TDataSet& master, TDataSet& lines, const QString& depot,
                               const QString& numField, const std::function<void(const QString&)>& warn)
{
    QString list;
    // With the switch off the stock is not queried at all, and the bill goes straight to the last
    // line.
    if (IsFunctionInUse(QStringLiteral("39"), &connection) &&
        FindNegativeStockProducts(connection, master.FieldByName(QStringLiteral("ComNo")).AsString().trimmed(), depot, lines,
                                  numField, list)) {
        // Thrown before the master is touched, so a refused bill keeps its states.
        if (GetFunctionStartType(QStringLiteral("39"), &connection) != 1) throw EDatabaseError(list);
        setWaiting(master, true);
        // The waiting state is already posted when the callback runs; an empty callback is
        // allowed.
        if (warn) warn(list);
        return;
    }
    // Also takes a bill out of waiting once its stock suffices.
    setWaiting(master, false);
}

void RunStockRecalc(TADOConnection& connection, const QString& blKindNo, const QString& blNo, const QString& handleNo,
                    QString& report, bool checkMinStock)
{
    report.clear();
    auto proc = callProcedure(connection, QStringLiteral("RBC007_Calculate"),
                              {{QStringLiteral("@BlKindNo"), Variant(blKindNo)},
                               {QStringLiteral("@BlNo"), Variant(blNo)},
                               {QStringLiteral("@HandleNo"), Variant(handleNo)},
                               {QStringLiteral("@CheckMinStockMark"), Variant(checkMinStock ? 1 : 0)}});
    // The procedure hands its findings back in this output parameter; when it is empty, report
    // stays cleared.
    const Variant text = proc->Parameters().ParamByName(QStringLiteral("@StockMarkReport")).Value;
    if (!text.isEmpty()) report = text.toStringOr(QString());
}

bool RecalcBillStockTimes(TCustomADODataSet& master, TDataSet& detail)
{
    TTimeCalculate(&detail, &master).CalcForDelete();
    return false;
}

} // namespace orvia::bills
