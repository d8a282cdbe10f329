/*
 * Reads a borrowing company's depots, lenders, open lend-out lines and stock in one Load, then
 * answers every question from memory. While reading the lines it builds the totals and an index by
 * lender and product, so lookups need neither a query nor a scan. The answers stay as they were at
 * the last Load, and callers must load again after a bill changes the debts or the stock.
 * ReturnLines and Shortfalls combine these lookups without changing them.
 */
#include "modules/lending/batch/TLinkedDebts.h"

#include "framework/data/bills/BillSql.h"
#include "platform/db/Field.h"


namespace orvia::modules::lending {

namespace {

QString text(const TField& f) { return f.IsNull() ? QString() : f.AsString().trimmed(); }

} // namespace

void TLinkedDebts::Load(TADOConnection& connection, const QString& borrower)
{
    // All earlier results are dropped before the borrower is tested, so a blank borrower leaves an
    // empty object and not the previous company's debts.
    m_borrower = borrower.trimmed();
    m_depots.clear();
    m_lenders.clear();
    m_products.clear();
    m_names.clear();
    m_stock.clear();
    m_lines.clear();
    m_linesOf.clear();
    m_owed.clear();
    m_owedInAll.clear();
    if (m_borrower.isEmpty()) return;
    const bills::SqlArgs company{{QStringLiteral("Com"), Variant(m_borrower)}};
    auto depots = bills::openRows(connection, QStringLiteral("SELECT DepotNo, DepotName FROM TAF062 WHERE AscrpComNo = :Com ORDER BY DepotCode, DepotNo"),
                                  company);
    for (depots->First(); !depots->Eof(); depots->Next()) m_depots.push_back({text(depots->Fields(0)), text(depots->Fields(1))});
    auto lenders = bills::openRows(connection, QStringLiteral("SELECT ComNo, ComNm FROM TAF022 WHERE ComNo <> :Com ORDER BY ComCode, ComNo"), company);
    for (lenders->First(); !lenders->Eof(); lenders->Next()) m_lenders.push_back({text(lenders->Fields(0)), text(lenders->Fields(1))});
    // Only approved lines with something still open are read. A line of 10 lent at a cost of 50,
    // with 4 already turned, has 6 open at a unit cost of 5: the cost is spread over the lent
    // quantity, not over the open one. The CASE keeps a zero quantity from dividing.
    auto lines = bills::openRows(
        connection,
        QStringLiteral("SELECT M.ComNo, L.PrdWithinNo, L.BlNo, L.RowMark, L.Price, L.Num - COALESCE(L.AddupTurnNum, 0) AS OpenNum, P.PrdNm, "
                       "CASE WHEN L.Num = 0 THEN 0 ELSE COALESCE(L.BlnCost, 0) / L.Num END AS UnitCost "
                       "FROM TBC009 M INNER JOIN TBC010 L ON L.BlKindNo = M.BlKindNo AND L.BlNo = M.BlNo LEFT OUTER JOIN TAF068 P ON "
                       "P.PrdWithinNo = L.PrdWithinNo WHERE M.BlKindNo = 'TBC009_5' AND M.BlProcStateNo = 'REA' AND M.CAUnitNo = :Com AND "
                       "L.Num - COALESCE(L.AddupTurnNum, 0) > 0 ORDER BY M.BlNo, L.RowNo, L.RowMark"),
        company);
    for (lines->First(); !lines->Eof(); lines->Next()) {
        // Columns are read by position, so this must match the SELECT list; column 6, the product
        // name, is taken separately below.
        TOwedLine line{text(lines->Fields(0)), text(lines->Fields(1)), text(lines->Fields(2)), lines->Fields(3).AsInteger(),
                       lines->Fields(4).Value(), lines->Fields(5).Value().toDoubleOr(0.0), lines->Fields(7).Value().toDoubleOr(0.0)};
        if (!m_names.contains(line.product)) {
            m_names.insert(line.product, text(lines->Fields(6)));
            m_products << line.product;
        }
        // The current size is the index this line is about to get, so it has to be taken before
        // the push_back. That call also moves the line away, which is why it comes last.
        m_linesOf[{line.lender, line.product}].push_back(m_lines.size());
        m_owed[{line.lender, line.product}] += line.open;
        m_owedInAll[line.product] += line.open;
        m_lines.push_back(std::move(line));
    }
    // Covers every product the company has stock rows for, owed or not. Several rows of one
    // product and depot are summed.
    auto stock = bills::openRows(connection,
                                 QStringLiteral("SELECT PrdWithinNo, DepotNo, SUM(COALESCE(SepDepotStNum, 0)) FROM TBC017 WHERE ComNo = :Com "
                                                "GROUP BY PrdWithinNo, DepotNo"),
                                 company);
    for (stock->First(); !stock->Eof(); stock->Next())
        m_stock[{text(stock->Fields(0)), text(stock->Fields(1))}] = stock->Fields(2).Value().toDoubleOr(0.0);
}

QString TLinkedDebts::ProductName(const QString& product) const
{
    return m_names.value(product);
}

// A pair without a stock row counts as 0, the same as an empty depot.
double TLinkedDebts::Stock(const QString& product, const QString& depot) const
{
    return m_stock.value({product, depot}, 0.0);
}

double TLinkedDebts::Owed(const QString& product, const QString& lender) const
{
    return m_owed.value({lender, product}, 0.0);
}

double TLinkedDebts::OwedInAll(const QString& product) const
{
    return m_owedInAll.value(product, 0.0);
}

std::vector<TOwedLine> TLinkedDebts::OpenLines(const QString& lender, const QString& product) const
{
    std::vector<TOwedLine> out;
    if (const auto it = m_linesOf.find({lender, product}); it != m_linesOf.end())
        for (const size_t at : it.value()) out.push_back(m_lines[at]);
    return out;
}

std::vector<std::pair<TOwedLine, double>> TLinkedDebts::ReturnLines(const QString& lender, const QString& depot,
                                                                     const QStringList& products) const
{
    std::vector<std::pair<TOwedLine, double>> out;
    for (const QString& product : products) {
        // The stock is shared out per product: with 8 in the depot and open lines of 5 and 6, the
        // first returns 5 and the second 3, and a third gets no line. Zero or negative stock
        // returns nothing.
        double available = Stock(product, depot);
        for (const TOwedLine& line : OpenLines(lender, product)) {
            if (available <= 0) break;
            const double num = std::min(available, line.open);
            out.push_back({line, num});
            available -= num;
        }
    }
    return out;
}

std::vector<std::pair<QString, double>> TLinkedDebts::Shortfalls(const QString& depot, const QStringList& products) const
{
    std::vector<std::pair<QString, double>> out;
    // Compares the stock with the debt to all lenders together: 12 owed and 8 in stock lack 4,
    // while a stock of -2 lacks 14. A product that is covered is left out.
    for (const QString& product : products)
        if (const double lacking = OwedInAll(product) - Stock(product, depot); lacking > 0) out.push_back({product, lacking});
    return out;
}

} // namespace orvia::modules::lending
