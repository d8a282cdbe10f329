/*
 * Sets the bank's records of one account and month beside the system's own entries and keeps track
 * of which rows are marked as differences. Load comes first: it fixes the period, fills both
 * datasets and computes the figures. AutoMatch, LoadSavedReconciliation and the toggles then
 * change two sets of marked IDs, and these sets alone decide the Hook column, the differences view
 * and what Save sends. The marks live in memory until Save hands them to the server under company,
 * account and month.
 */
#include "modules/cash/reconciliation/TBankReconciliation.h"

#include "framework/data/bills/BillSql.h"
#include "modules/cash/journals/TAccountBookExRule.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

#include <QDate>
#include <QHash>

namespace orvia::modules::cash {

namespace {

using Args = std::vector<std::pair<QString, Variant>>;

// In both sets of figures a debit raises the balance and a credit lowers it.
const QString Debit = QStringLiteral("借");
const QString Credit = QStringLiteral("贷");

// A missing amount counts as zero, so it does not disturb the totals.
Currency money(const TField& field) { return field.IsNull() ? Currency() : field.AsCurrency(); }

// The text is set before the values, because the parameters are looked up by the names that occur
// in it. Every name in args must therefore appear in the text.
void reopen(TADODataSet& rows, const QString& text, const Args& args)
{
    rows.Close();
    rows.SetCommandText(text);
    for (const auto& [name, value] : args) rows.Parameters().ParamByName(name).SetValue(value);
    rows.Open();
}

// Both texts end before WHERE, so that the constructor and Load can each add their own condition.
const QString BankText = QStringLiteral("SELECT * FROM TCB013");
// The columns by name: a view's "*" on SQLite types its columns by the first row's values.
const QString SystemText = QStringLiteral("SELECT ID, OperationDt, GathPayKindNo, SquareSum, SquareManName, AccountNo, ComNo, BlKindNo, BlNo, "
                                          "BankSquareNo, SquareManNo, SquareManTypeNo FROM VCB014");

// Walks every row of the dataset, its filter off meanwhile, and goes back to the row it stood on.
template <class Visit>
void everyRow(TADODataSet& rows, Visit visit)
{
    if (!rows.Active()) return;
    const bool filtered = rows.Filtered();
    rows.DisableControls();
    // With the differences view on, unmarked rows are hidden; totals, matching and saving would
    // miss them if the filter stayed. The visitor gets no argument and reads the dataset's current
    // row.
    rows.SetFiltered(false);
    for (rows.First(); !rows.Eof(); rows.Next()) visit();
    rows.SetFiltered(filtered);
    rows.First();
    rows.EnableControls();
}

} // namespace

// Throws on the first missing or impossible value. The month range also protects start and end,
// which build dates from year and month without testing them.
void ReconciliationPeriod::check() const
{
    if (company.trimmed().isEmpty()) throw Exception(QStringLiteral("请选择公司！"));
    if (account.trimmed().isEmpty()) throw Exception(QStringLiteral("请选择账户！"));
    if (year < 1900 || year > 9999 || month < 1 || month > 12) throw Exception(QStringLiteral("请输入对账年份和月份！"));
}

// The month is not padded: March 2024 gives "2024-3". FindReconciliation and Save both use this
// text as a key, so a change of format would make reconciliations already stored impossible to
// find.
QString ReconciliationPeriod::yearMonth() const { return QStringLiteral("%1-%2").arg(year, 4, 10, QLatin1Char('0')).arg(month); }
DateTime ReconciliationPeriod::start() const { return DateTime::fromDate(year, month, 1); }
// The first day of the next month, meant as an exclusive bound; for December 2024 it is 1 January
// 2025.
DateTime ReconciliationPeriod::end() const { return DateTime::fromQDate(QDate(year, month, 1).addMonths(1)); }

// Adds its values to args and returns the matching condition, so both must go into the same query.
// The upper bound is exclusive, so a record of 31 March at 18:00 still belongs to March. The
// column name cannot be a parameter and goes through bills::identifier instead.
QString ReconciliationPeriod::condition(const QString& dateColumn, Args& args) const
{
    check();
    args.emplace_back(QStringLiteral("Com"), Variant(company.trimmed()));
    args.emplace_back(QStringLiteral("Account"), Variant(account.trimmed()));
    args.emplace_back(QStringLiteral("Start"), Variant(start()));
    args.emplace_back(QStringLiteral("End"), Variant(end()));
    return QStringLiteral("ComNo = :Com AND AccountNo = :Account AND %1 >= :Start AND %1 < :End").arg(bills::identifier(dateColumn));
}

// Prepares both datasets so that they are open, with their columns but no rows, before the first
// Load.
TBankReconciliation::TBankReconciliation(TADOConnection& connection)
    : m_connection(connection), m_bank(std::make_unique<TADODataSet>()), m_system(std::make_unique<TADODataSet>())
{
    for (TADODataSet* rows : {m_bank.get(), m_system.get()}) {
        rows->SetConnection(&connection);
        rows->SetLockType(ltBatchOptimistic);
        // Calculated, not stored: the tick shown in a row is worked out from the mark sets. The
        // field is created before the dataset is first opened.
        rows->CreateField(QStringLiteral("Hook"), ftBoolean, 0, fkCalculated).SetDisplayLabel(QStringLiteral(" "));
    }
    // Bank records are marked by a numeric ID, system entries by a text one, hence two sets of
    // different types. The handlers hold this object's address, so it must stay where it is while
    // they are connected.
    m_bank->OnCalcFields.add([this](TDataSet& d) {
        d.FieldByName(QStringLiteral("Hook")).SetValue(Variant(m_bankMarks.contains(d.FieldByName(QStringLiteral("ID")).AsLargeInt())));
    });
    m_system->OnCalcFields.add([this](TDataSet& d) {
        d.FieldByName(QStringLiteral("Hook")).SetValue(Variant(m_systemMarks.contains(d.FieldByName(QStringLiteral("ID")).AsString())));
    });
    reopen(*m_bank, BankText + QStringLiteral(" WHERE 1 = 0"), {});
    reopen(*m_system, SystemText + QStringLiteral(" WHERE 1 = 0"), {});
}

TBankReconciliation::~TBankReconciliation() = default;

bool TBankReconciliation::IsEmpty() const { return m_bank->IsEmpty() && m_system->IsEmpty(); }

// Replaces the rows and drops all marks, including unsaved ones. A saved reconciliation is not
// brought back here; LoadSavedReconciliation does that as a separate step.
void TBankReconciliation::Load(const ReconciliationPeriod& period)
{
    period.check();
    Args bankArgs, systemArgs;
    // Both conditions are built before anything is changed, so a period that fails its check
    // leaves the earlier rows and marks as they were.
    const QString bankWhere = period.condition(QStringLiteral("BankSquareDt"), bankArgs);
    const QString systemWhere = period.condition(QStringLiteral("OperationDt"), systemArgs);
    m_bankMarks.clear();
    m_systemMarks.clear();
    for (TADODataSet* rows : {m_bank.get(), m_system.get()}) rows->SetFiltered(false);
    // The order matters beyond display: computeFigures takes the opening balance from the first
    // row and the closing one from the last.
    reopen(*m_bank, BankText + QStringLiteral(" WHERE GathPayKindNo IS NOT NULL AND ") + bankWhere + QStringLiteral(" ORDER BY BankSquareDt, ID"),
           bankArgs);
    reopen(*m_system, SystemText + QStringLiteral(" WHERE ") + systemWhere + QStringLiteral(" ORDER BY OperationDt, ID"), systemArgs);
    // Has to be set before computeFigures, which reads the account and the start date from it.
    m_period = period;
    m_loaded = true;
    computeFigures();
    applyFilters();
}

// Gives 0 when nothing is saved for the period, which LoadSavedReconciliation treats as no
// reconciliation.
int TBankReconciliation::FindReconciliation()
{
    m_period.check();
    auto found = bills::openRows(m_connection,
                                 QStringLiteral("SELECT BalanceAccountNo FROM TCB014 WHERE ComNo = :Com AND AccountNo = :Account AND YearMonth = :Month"),
                                 {{QStringLiteral("Com"), Variant(m_period.company.trimmed())},
                                  {QStringLiteral("Account"), Variant(m_period.account.trimmed())},
                                  {QStringLiteral("Month"), Variant(m_period.yearMonth())}});
    return found->IsEmpty() ? 0 : found->Fields(0).AsInteger();
}

// Compares totals per amount instead of pairing rows. If the bank has 100, 100 and 50 and the
// system has 100 and 50, the totals for 100 are 200 and 100, so all three rows of 100 are marked,
// while both rows of 50 count as matched. Earlier marks, set by hand or loaded, are replaced.
void TBankReconciliation::AutoMatch()
{
    // The total of each amount on each side, by the amount's exact value.
    QHash<int64_t, Currency> bankTotals, systemTotals;
    everyRow(*m_bank, [&] {
        const Currency amount = money(m_bank->FieldByName(QStringLiteral("BankSquareSum")));
        // The scaled integer serves as the key, so equal amounts fall together without any
        // rounding.
        bankTotals[amount.scaled()] += amount;
    });
    everyRow(*m_system, [&] {
        const Currency amount = money(m_system->FieldByName(QStringLiteral("SquareSum")));
        systemTotals[amount.scaled()] += amount;
    });
    QSet<int64_t> matched;
    // Going through the bank's amounts is enough: one that occurs only in the system never enters
    // the matched set, and its rows are marked below.
    for (auto it = bankTotals.cbegin(); it != bankTotals.cend(); ++it)
        if (auto other = systemTotals.constFind(it.key()); other != systemTotals.cend() && other.value() == it.value()) matched.insert(it.key());
    m_bankMarks.clear();
    m_systemMarks.clear();
    everyRow(*m_bank, [&] {
        if (!matched.contains(money(m_bank->FieldByName(QStringLiteral("BankSquareSum"))).scaled()))
            m_bankMarks.insert(m_bank->FieldByName(QStringLiteral("ID")).AsLargeInt());
    });
    everyRow(*m_system, [&] {
        if (!matched.contains(money(m_system->FieldByName(QStringLiteral("SquareSum"))).scaled()))
            m_systemMarks.insert(m_system->FieldByName(QStringLiteral("ID")).AsString());
    });
    applyFilters();
}

// Rebuilds the marks from the stored lines. Without a saved reconciliation the result is no marks
// at all, not the marks held before.
void TBankReconciliation::LoadSavedReconciliation()
{
    m_bankMarks.clear();
    m_systemMarks.clear();
    if (const int number = FindReconciliation()) {
        auto saved = bills::openRows(m_connection,
                                     QStringLiteral("SELECT BalanceAccountRegNo, BlKindNo, BlNo FROM TCB015 WHERE BalanceAccountNo = :No"),
                                     {{QStringLiteral("No"), Variant(number)}});
        QSet<int64_t> records;
        // Shares its name with the namespace, which still works: before "::" the compiler looks
        // only for namespaces and types.
        QSet<QString> bills;
        // A line with a BalanceAccountRegNo stands for a bank record; one without it stands for a
        // system entry, known by its bill's kind and number.
        for (saved->First(); !saved->Eof(); saved->Next()) {
            if (!saved->Fields(0).IsNull()) records.insert(saved->Fields(0).AsLargeInt());
            else bills.insert(saved->Fields(1).AsString().trimmed() + u'|' + saved->Fields(2).AsString().trimmed());
        }
        // The marks are set only for rows that are loaded, so a stored line whose record is no
        // longer in the list is passed over.
        everyRow(*m_bank, [&] {
            const int64_t id = m_bank->FieldByName(QStringLiteral("ID")).AsLargeInt();
            if (records.contains(id)) m_bankMarks.insert(id);
        });
        everyRow(*m_system, [&] {
            // Joined in the same way as the stored lines above; both sides are trimmed so that
            // padding does not prevent a match.
            const QString bill = m_system->FieldByName(QStringLiteral("BlKindNo")).AsString().trimmed() + u'|' +
                                 m_system->FieldByName(QStringLiteral("BlNo")).AsString().trimmed();
            if (bills.contains(bill)) m_systemMarks.insert(m_system->FieldByName(QStringLiteral("ID")).AsString());
        });
    }
    applyFilters();
}

void TBankReconciliation::ToggleBank(int64_t id)
{
    // remove returns whether the ID was there, so one call both tests and unmarks; only an ID that
    // was absent is inserted.
    if (!m_bankMarks.remove(id)) m_bankMarks.insert(id);
    // In the differences view a row that has just lost its mark disappears from the list.
    applyFilters();
}

void TBankReconciliation::ToggleSystem(const QString& id)
{
    if (!m_systemMarks.remove(id)) m_systemMarks.insert(id);
    applyFilters();
}

void TBankReconciliation::ShowDifferences(bool on)
{
    m_differences = on;
    applyFilters();
}

// Has to follow every change of the marks or of the view, since the filter's result depends on
// both.
void TBankReconciliation::applyFilters()
{
    for (TADODataSet* rows : {m_bank.get(), m_system.get()}) {
        // Cleared first, otherwise each call would add one more handler to those already there.
        rows->OnFilterRecord.clear();
        if (m_differences) {
            if (rows == m_bank.get())
                rows->OnFilterRecord.add([this](TDataSet& d, bool& accept) { accept = m_bankMarks.contains(d.FieldByName(QStringLiteral("ID")).AsLargeInt()); });
            else
                rows->OnFilterRecord.add([this](TDataSet& d, bool& accept) { accept = m_systemMarks.contains(d.FieldByName(QStringLiteral("ID")).AsString()); });
        }
        // Switched off before being set, so that turning it on is a real change and the rows are
        // tested again with the new marks.
        rows->SetFiltered(false);
        rows->SetFiltered(m_differences);
    }
}

// Fills opening, debit, credit and closing for each side. The bank's balances come from its own
// records where they have them; the system's closing is always calculated.
void TBankReconciliation::computeFigures()
{
    m_bankFigures = {};
    bool first = true;
    std::optional<Currency> lastBalance;
    everyRow(*m_bank, [&] {
        const Currency amount = money(m_bank->FieldByName(QStringLiteral("BankSquareSum")));
        const QString side = m_bank->FieldByName(QStringLiteral("GathPayKindNo")).AsString().trimmed();
        const TField& balance = m_bank->FieldByName(QStringLiteral("Balance"));
        // A record's balance already includes its own amount, which is taken back out: a debit of
        // 200 with balance 1200 gives an opening of 1000, and so does a credit of 200 with balance
        // 800. Without a balance on the first record the opening stays at its initial value.
        if (first) {
            // The balance before the first record of the month.
            if (!balance.IsNull()) m_bankFigures.opening = side == Debit ? balance.AsCurrency() - amount : side == Credit ? balance.AsCurrency() + amount : balance.AsCurrency();
            first = false;
        }
        // A row with neither sign adds to neither total.
        if (side == Debit) m_bankFigures.debit += amount;
        else if (side == Credit) m_bankFigures.credit += amount;
        // Overwritten on each row, also with nothing, so only the very last record decides; a
        // balance further up is not used in its place.
        lastBalance = balance.IsNull() ? std::nullopt : std::optional<Currency>(balance.AsCurrency());
    });
    // Without a balance on the last record the closing is calculated: an opening of 1000 with
    // debits of 300 and credits of 100 gives 1200.
    m_bankFigures.closing = lastBalance ? *lastBalance : m_bankFigures.opening + m_bankFigures.debit - m_bankFigures.credit;

    m_systemFigures = {};
    // The system's entries carry no running balance, so the opening is asked from the account book
    // for the first day of the period.
    m_systemFigures.opening = TAccountBookExRule::AccountOpening(m_connection, m_period.account.trimmed(), m_period.start(), 1);
    everyRow(*m_system, [&] {
        const Currency amount = money(m_system->FieldByName(QStringLiteral("SquareSum")));
        const QString side = m_system->FieldByName(QStringLiteral("GathPayKindNo")).AsString().trimmed();
        if (side == Debit) m_systemFigures.debit += amount;
        else if (side == Credit) m_systemFigures.credit += amount;
    });
    m_systemFigures.closing = m_systemFigures.opening + m_systemFigures.debit - m_systemFigures.credit;
}

// Sends the marked rows only, whether or not the differences view is on, and returns the
// procedure's return value. The figures are not sent.
int TBankReconciliation::Save()
{
    m_period.check();
    QStringList records, bills;
    if (m_bank->Active()) {
        // Looked up once and read again for each row, as the field always shows the current one.
        // This needs an open dataset, hence the test above.
        const TField& id = m_bank->FieldByName(QStringLiteral("ID"));
        everyRow(*m_bank, [&] {
            if (const int64_t key = id.AsLargeInt(); m_bankMarks.contains(key)) records << QString::number(key);
        });
    }
    if (m_system->Active()) {
        const TField &id = m_system->FieldByName(QStringLiteral("ID")), &kind = m_system->FieldByName(QStringLiteral("BlKindNo")),
                     &no = m_system->FieldByName(QStringLiteral("BlNo"));
        everyRow(*m_system, [&] {
            // Bank records are sent by ID but system entries as kind|number, the same pair
            // LoadSavedReconciliation uses to find them again.
            if (m_systemMarks.contains(id.AsString())) bills << kind.AsString().trimmed() + u'|' + no.AsString().trimmed();
        });
    }
    auto call = bills::callProcedure(m_connection, QStringLiteral("SaveReconciliation;1"),
                                     {{QStringLiteral("@ComNo"), Variant(m_period.company.trimmed())},
                                      {QStringLiteral("@AccountNo"), Variant(m_period.account.trimmed())},
                                      {QStringLiteral("@YearMonth"), Variant(m_period.yearMonth())},
                                      {QStringLiteral("@BankIds"), Variant(records.join(u','))},
                                      {QStringLiteral("@Bills"), Variant(bills.join(u','))}});
    return call->Parameters().ParamByName(QStringLiteral("@RETURN_VALUE")).Value.toInt();
}

} // namespace orvia::modules::cash
