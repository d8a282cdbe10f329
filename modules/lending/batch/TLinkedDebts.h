#pragma once
// What one company of the group owes the others on linked lend-outs, read
// for the batch window: its depots and the stock each holds of every product
// it owes, the lending companies, and the open lines of their approved
// linked lend-outs to it (what is neither back nor sold yet), in the order
// of their bills. From these it works out the lines of the bills the window
// prepares: a sale of the open lines, a return of as much as a depot holds,
// a receipt of what the depot lacks.

#include "framework/data/ado/TADOConnection.h"
#include "platform/core/Variant.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace orvia::modules::lending {

struct TOwedLine {
    QString lender, product, billNo;
    int rowMark = 0;
    Variant price;
    double open = 0;
    double unitCost = 0; // what one lent unit cost the lending depot
};

struct TCodeName {
    QString code, name;
};

class TLinkedDebts {
public:
    void Load(TADOConnection& connection, const QString& borrower);

    const QString& Borrower() const { return m_borrower; }
    const std::vector<TCodeName>& Depots() const { return m_depots; }
    const std::vector<TCodeName>& Lenders() const { return m_lenders; }
    // The products owed to any lender, in the order of their first open line.
    const QStringList& Products() const { return m_products; }
    QString ProductName(const QString& product) const;
    double Stock(const QString& product, const QString& depot) const;
    double Owed(const QString& product, const QString& lender) const;
    double OwedInAll(const QString& product) const;
    // The open lines of the lender's lend-outs of the product, in bill order.
    std::vector<TOwedLine> OpenLines(const QString& lender, const QString& product) const;

    // A return into the lender's books of what the depot holds: per product the open lines taken in order, each
    // with the smaller of what is left of the depot's stock and the line's open quantity.
    std::vector<std::pair<TOwedLine, double>> ReturnLines(const QString& lender, const QString& depot, const QStringList& products) const;
    // A receipt of what the depot lacks of each product to give back all it owes: (product, quantity) where it lacks any.
    std::vector<std::pair<QString, double>> Shortfalls(const QString& depot, const QStringList& products) const;

private:
    QString m_borrower;
    std::vector<TCodeName> m_depots, m_lenders;
    QStringList m_products;
    // Hashed: the overview looks up every product of tens of thousands.
    QHash<QString, QString> m_names;
    QHash<std::pair<QString, QString>, double> m_stock; // (product, depot)
    std::vector<TOwedLine> m_lines;
    // The lines of each (lender, product) in bill order, and what each owes.
    QHash<std::pair<QString, QString>, std::vector<size_t>> m_linesOf;
    QHash<std::pair<QString, QString>, double> m_owed;
    QHash<QString, double> m_owedInAll;
};

} // namespace orvia::modules::lending
