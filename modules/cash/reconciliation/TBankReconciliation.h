#pragma once
// One account's month of bank reconciliation, without widgets: the bank's
// records of the month (TCB013 rows with a direction) beside what the system
// booked on the account (VCB014), the marks of the records either side has
// without a counterpart, the opening, debit, credit and closing figures of
// both sides, and the save of the marks as the month's reconciliation.
//
// Marks are kept by whole key (a bank record's ID, a system row's ID), apart
// from the rows, so a filter that hides rows hides no mark; the save writes
// every mark in one call of "SaveReconciliation;1". Amounts are compared as
// exact decimals.

#include "framework/data/ado/TCustomADODataSet.h"
#include "platform/core/Currency.h"
#include "platform/core/DateTime.h"
#include "platform/core/Variant.h"

#include <QSet>
#include <QString>
#include <memory>
#include <utility>
#include <vector>

namespace orvia {
class TADOConnection;
} // namespace orvia

namespace orvia::modules::cash {

// The company, account and month a reconciliation covers.
struct ReconciliationPeriod {
    QString company;
    QString account;
    int year = 0;
    int month = 0;

    // Raises with the user's message when the company, the account or the month is missing.
    void check() const;
    // "2005-1": the year and the month without a leading zero, as the month is stored.
    QString yearMonth() const;
    // The month as [start, end): its first day and the first day of the next month.
    DateTime start() const;
    DateTime end() const;
    // The condition of the month on a date column, with its values bound
    // (":Com", ":Account", ":Start", ":End").
    QString condition(const QString& dateColumn, std::vector<std::pair<QString, Variant>>& args) const;
};

struct ReconciliationFigures {
    Currency opening;
    Currency debit;  // "借"
    Currency credit; // "贷"
    Currency closing;
};

class TBankReconciliation {
public:
    explicit TBankReconciliation(TADOConnection& connection);
    ~TBankReconciliation();

    // Reads both sides of the month; the marks are cleared.
    void Load(const ReconciliationPeriod& period);
    const ReconciliationPeriod& Period() const { return m_period; }
    // The month FindReconciliation asks for, before its rows are read.
    void SetPeriod(const ReconciliationPeriod& period)
    {
        period.check();
        m_period = period;
    }
    // Each side's rows, with a calculated "Hook" that tells whether the row is marked.
    TADODataSet& BankRows() { return *m_bank; }
    TADODataSet& SystemRows() { return *m_system; }
    bool IsEmpty() const;

    // The month's saved reconciliation number, 0 when it has none.
    int FindReconciliation();
    // Marks the rows of every amount whose totals differ between the sides or
    // that one side lacks (the number of records of an amount must agree).
    void AutoMatch();
    // Marks the rows the month's saved items name (exact keys).
    void LoadSavedReconciliation();

    bool BankMarked(int64_t id) const { return m_bankMarks.contains(id); }
    bool SystemMarked(const QString& id) const { return m_systemMarks.contains(id); }
    void ToggleBank(int64_t id);
    void ToggleSystem(const QString& id);
    const QSet<int64_t>& BankMarks() const { return m_bankMarks; }
    const QSet<QString>& SystemMarks() const { return m_systemMarks; }

    // "显示差异": each side shows only its marked rows.
    void ShowDifferences(bool on);
    bool ShowingDifferences() const { return m_differences; }

    ReconciliationFigures BankFigures() const { return m_bankFigures; }
    ReconciliationFigures SystemFigures() const { return m_systemFigures; }

    // Stores every mark as the month's items; answers the reconciliation number.
    int Save();

private:
    void computeFigures();
    void applyFilters();

    TADOConnection& m_connection;
    ReconciliationPeriod m_period;
    std::unique_ptr<TADODataSet> m_bank;
    std::unique_ptr<TADODataSet> m_system;
    bool m_loaded = false;
    QSet<int64_t> m_bankMarks;
    QSet<QString> m_systemMarks;
    bool m_differences = false;
    ReconciliationFigures m_bankFigures;
    ReconciliationFigures m_systemFigures;
};

} // namespace orvia::modules::cash
