#pragma once
// Splits a fixed total over the rows of a dataset in which every row carries
// an amount and a percentage of the total: a new row takes what is left of
// the total and of 100 %, a changed percentage gives the row's amount and a
// changed amount its percentage (two decimals, a half to the even
// neighbour). A change that would carry the rows past the total or past
// 100 % is refused: the message is shown and the field gets its old value.

#include "platform/core/Currency.h"
#include "platform/core/Variant.h"
#include "platform/db/Event.h"

#include <QString>

#include <functional>
#include <vector>

namespace orvia {
class TDataSet;
class TField;
} // namespace orvia

namespace orvia::modules::cash {

class TSplitSumCalc {
public:
    TSplitSumCalc(TDataSet& rows, Currency total, QString amountField, QString ratioField);

    Currency Total;
    // Shows a refusal ("比例合计不能大于100％", "金额合计不能大于总金额").
    std::function<void(const QString&)> Refuse;

    // The column's sum over every row, the current one as it is being typed.
    double SumColumn(const QString& field) const;
    Currency SumAmounts() const;

private:
    int currentRow() const;
    void newRow();
    void rowEntered();
    void ratioChanged();
    void amountChanged();
    void setQuietly(const QString& field, const Variant& value);

    TDataSet& m_rows;
    QString m_amount, m_ratio;
    Currency m_oldAmount;
    double m_oldRatio = 0;
    bool m_busy = false;
    std::vector<Event<TDataSet&>::Connection> m_rowEvents;
    std::vector<Event<TField&>::Connection> m_fieldEvents;
};

// A value rounded to two decimals, a half going to the even neighbour.
double RoundHalfEven2(double value);

} // namespace orvia::modules::cash
