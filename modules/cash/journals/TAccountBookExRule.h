#pragma once
// The journal of one company account: the opening balance at the start of the
// period, every movement in settlement-date order with the balance after it,
// and between them the day sub-totals (detail journal only), month totals and
// the year's cumulative totals; the day journal holds one row per day with
// movements. The rows come from VCB00_ALL_127 in two statements per build (the
// movements and the opening balance), values bound as parameters; nothing is
// written. The bank and the cash journal each own one.

#include "platform/core/Currency.h"
#include "platform/core/DateTime.h"
#include "platform/db/ClientDataSet.h"

#include <QDate>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace orvia {
class TADOConnection;
class TADODataSet;
class TDataSet;
} // namespace orvia

namespace orvia::modules::cash {

// The row kinds of a journal (TotType).
namespace BookRowKinds {
inline constexpr int Movement = 0;
inline constexpr int DayTotal = 1;
inline constexpr int MonthTotal = 2;
inline constexpr int YearTotal = 3;
inline constexpr int Opening = 4;
} // namespace BookRowKinds

// What a build reads. An empty account reads no movement.
struct BookConditions {
    QString company; // fetched for the forms; the account decides
    QString account;
    QString billKind;
    QString billNo;
    QString squareManType;
    QString squareMan;
    // The settlement dates [from, to): from its first moment up to, not
    // including, the moment `to`; a date of serial 0 or less leaves that end open.
    DateTime from;
    DateTime to;
    // Negative: any state; 0 not confirmed; 1 confirmed.
    int affState = -1;
    // Each amount of merged and split bills once, as the account's books count them.
    bool singleCount = true;
    QString dutyCenter;
    bool operator==(const BookConditions&) const = default;
};

class TAccountBookExRule {
public:
    explicit TAccountBookExRule(TADOConnection& connection);
    ~TAccountBookExRule();
    TAccountBookExRule(const TAccountBookExRule&) = delete;
    TAccountBookExRule& operator=(const TAccountBookExRule&) = delete;

    // Asked once at the start of every build; without it the last conditions stay.
    std::function<void(BookConditions&)> OnGetConditions;

    // Rebuild the journals in place (their fields are made by the first build);
    // the rows stand in the order of their SortID, the opening first.
    TClientDataSet& BuildDetailBook();
    TClientDataSet& BuildDayBook();
    TClientDataSet& DetailDtSet() { return m_detail; }
    TClientDataSet& DayDtSet() { return m_day; }
    const BookConditions& Conditions() const { return m_conditions; }
    Currency OpeningBalance() const { return m_opening; }

    // The sum of the field over the movement rows the dataset shows (its filter respected).
    static Currency SumBillRows(TDataSet& rows, const QString& field);
    // On the day journal: all rows, or only the day rows.
    void SetTotalRowsShown(bool shown);

    // The opening balance of the account before `from` under the books' count
    // (the confirmed movements only when `affState` is 0 or above).
    static Currency AccountOpening(TADOConnection& connection, const QString& account, DateTime from, int affState);

private:
    enum class Kind { Detail, Day };
    // One row of a journal as its totals see it.
    struct Step {
        QDate day;
        Currency in, out;
    };
    // Fills the journal from its rows in order: `copy(i)` writes the i-th
    // row's own columns into the appended row, the rest is the builder's.
    void fill(TClientDataSet& target, Kind kind, const std::vector<Step>& steps, const std::function<void(size_t)>& copy);
    QString condition(std::vector<std::pair<QString, Variant>>& args) const;
    void askConditions();

    TADOConnection& m_connection;
    BookConditions m_conditions;
    std::unique_ptr<TADODataSet> m_detailQuery;
    std::unique_ptr<TADODataSet> m_dayQuery;
    TClientDataSet m_detail;
    TClientDataSet m_day;
    Currency m_opening;
    // The day journal built right after the detail under the same conditions
    // takes the detail's opening balance and sums its days from the detail's
    // rows rather than reading both again.
    std::optional<BookConditions> m_openingOf;
    std::vector<Step> m_daysOfDetail;
};

} // namespace orvia::modules::cash
