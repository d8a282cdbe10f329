#pragma once
// The balance steps the voucher reports share (subject balances, current
// accounts): over the report's group tree, each group of voucher rows runs
// the rows' signed effects down from its opening row into a debit or credit
// balance; every group opens on its first row's opening and closes on its
// last row's balance; a group of groups adds up its children, but a group of
// months opens on its first month and closes on its last; groups without
// what is asked hide; and the debit and credit of a group of groups net
// into one side.

#include <QString>

namespace orvia {
class TAggregateList;
class TDataSet;
class TRecordNode;
} // namespace orvia

namespace orvia::modules::statements {

class TVoucherBalanceSteps {
public:
    TVoucherBalanceSteps(TDataSet& rows, const TAggregateList& aggregates) : m_rows(rows), m_aggregates(aggregates) {}

    // Each group of rows: a running total of EndLendSum from 0, each row
    // left with the total on its side (EndLendSum debit, EndLoadSum credit).
    // Run once per query: the rows arrive with their effects.
    void RunningBalance(TRecordNode& root);
    // The groups' opening (BeginLendSum/BeginLoadSum) and closing
    // (EndLendSum/EndLoadSum) balances; months are the groups of the fields
    // of `monthField` (a comma list: the month's number and its name).
    void GroupBalances(TRecordNode& root, const QString& monthField);
    // The year's movement (YearLendSum/YearLoadSum) of the groups of groups: a group of
    // months takes its last month's, which the rows already carry from the year's start;
    // any other adds up its children. Groups of rows keep their sums.
    void YearToDateSums(TRecordNode& root, const QString& monthField);
    // Groups of rows whose two values are both 0 hide (no groups: nothing hides).
    void HideZeroGroups(TRecordNode& root, const QString& first, const QString& second);
    // A group of groups with both a debit and a credit keeps their
    // difference on its side, and so on down; one with either at 0 stays as
    // it is, and so does everything below it.
    void NetDebitCredit(TRecordNode& node, const QString& debit, const QString& credit);

private:
    int index(const QString& field) const;
    static bool OfMonths(TRecordNode& group, const QString& monthField);
    void balancesOf(TRecordNode& group, const QString& monthField, int beginDebit, int beginCredit, int endDebit, int endCredit);
    TDataSet& m_rows;
    const TAggregateList& m_aggregates;
};

} // namespace orvia::modules::statements
