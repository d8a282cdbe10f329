#pragma once
// Keeps quantity, unit price and amount of a detail grid's rows consistent
// while the user types: a change of one recomputes the others, all three
// are written rounded to cents (ties to the even cent), on exact currency. An
// amount typed into the amount column that does not divide into a unit price
// of whole cents is refused, and the user is shown how to split the row.

#include "platform/core/Currency.h"
#include "platform/db/Event.h"

#include <QMetaObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace orvia {

class TDBGrid;
class TField;

class TTxSumFieldCalc {
public:
    // The field list: quantity, unit price, amount and key field names
    // ("Num,Price,TxSum,PrdWithinNo"); a fifth name is ignored. The fields
    // must exist in the grid's dataset.
    TTxSumFieldCalc(TDBGrid* grid, const QString& fieldList);
    ~TTxSumFieldCalc();
    TTxSumFieldCalc(const TTxSumFieldCalc&) = delete;
    TTxSumFieldCalc& operator=(const TTxSumFieldCalc&) = delete;

    // Recomputes the row after `field` changed (code that sets a value calls it too).
    void CalcField(TField& field);
    // Run first; clearing the flag stops the recalculation.
    std::function<void(TField& field, bool& proceed)> BeforeCalc;

    // The split proposed for a refused amount, empty when none can be made.
    static QString SplitProposal(Currency quantity, Currency amount);
    // Whether the amount divides into a unit price of whole cents.
    static bool DividesIntoCents(Currency quantity, Currency amount);

private:
    void validateAmount(TField& amount);
    void columnEntered();

    TDBGrid* m_grid;
    QStringList m_names;
    QString m_refusedKey;
    QString m_proposal; // the split last proposed, the grid's hint on that row
    bool m_writing = false;
    std::vector<Event<TField&>::Connection> m_links;
    std::vector<QMetaObject::Connection> m_qtLinks;
};

} // namespace orvia
