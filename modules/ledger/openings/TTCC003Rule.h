#pragma once
// The opening balances of a company's subjects. They are filed under the
// opening period, the month before the company's start of accounts; only
// leaf subjects have records, a parent shows what its leaves add up to on its
// own side. A save writes the leaves in one transaction, updating a record
// that is there and adding one only for a leaf with figures, and fails while
// the month of the start of accounts is closed. The trial balance sets what
// the debit side holds (assets, costs, profit and loss) against the credit
// side (liabilities, equity), each balance signed by its subject's side.

#include "platform/core/Currency.h"
#include "platform/db/DataSet.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace orvia {
class TADOConnection;
}

namespace orvia::modules::ledger {

struct OpeningPeriod {
    int Year = 0;
    int Month = 0;
    bool Known() const { return Year > 0; }
};

// A line of an openings sheet: a subject's code and the figures given.
struct SubjectOpeningLine {
    QString Code;
    std::optional<Currency> End, Debit, Credit;
    bool Empty() const { return !End && !Debit && !Credit; }
};

struct OpeningTrialBalance {
    Currency Left, Right;
    bool Balanced() const { return Left == Right; }
};

class TTCC003Rule {
public:
    explicit TTCC003Rule(TADOConnection& connection) : m_connection(connection) {}

    OpeningPeriod PeriodOf(const QString& comNo) const;
    // One row per subject in code order (SubjectNo, ParentSubjectNo, SubjectCode,
    // SubjectName, JDOrientation, Direction, Leaf, EndBalance, CPDebitpSum,
    // CPLendpSum, StartBalance, Parties), the leaves with their stored figures
    // and the parents rolled up; a leaf kept per party (Parties) is written by
    // its parties only.
    void Load(const QString& comNo, TDataSet& rows) const;
    // The parents' figures from their leaves, and every row's year-start balance.
    static void RollUp(TDataSet& rows);
    // Writes the leaves' figures in one transaction.
    void Save(const QString& comNo, TDataSet& rows, const QString& handlerNo);
    // The openings of a sheet replace the company's in one transaction: each
    // leaf kept without parties takes its line's figures (a leaf the sheet
    // leaves out keeps its record with no figures), a subject kept per party
    // keeps its parties' totals. Gives the codes not taken: unknown, parent
    // or current-account subjects, each once.
    QStringList ImportSubjectOpenings(const QString& comNo, const std::vector<SubjectOpeningLine>& lines, const QString& handlerNo);
    // Reads the lines of a sheet of five columns with these headings among
    // them (code, balance, debit, credit); another shape raises.
    static std::vector<SubjectOpeningLine> ReadSubjectSheet(const QString& fileName, const QStringList& headings);

    // Over what the last save stored.
    OpeningTrialBalance TrialBalance(const QString& comNo) const;

    // The openings of a current-account leaf per settlement party in the
    // opening period: SquareManTypeNo, SquareManNo, Direction ("借"/"贷"),
    // EndBalance (on the row's side), CPDebitTote, CPLendTote, StartBalance.
    void LoadParties(const QString& comNo, const QString& subjectNo, TDataSet& rows) const;
    // Writes them in one transaction: rows with neither party, type nor
    // figures are dropped, a row without party or type refuses the save by
    // its number; the subject's rows are replaced and its opening record
    // takes their totals on the subject's side.
    void SaveParties(const QString& comNo, const QString& subjectNo, TDataSet& rows, const QString& handlerNo);

    // The period new project openings of a company are filed under: that of
    // the company's project openings already there, else the month after its
    // last closed month of the ledger, else the current month.
    OpeningPeriod ProjectPeriod(const QString& comNo) const;
    // The openings of a subject accounted by project, every period's, in
    // entry order: ID, ProjNo, StartDebitAddup, StartLendAddup, StartBalance.
    void LoadProjects(const QString& comNo, const QString& subjectNo, TDataSet& rows) const;
    // Writes them in one transaction: rows with neither project nor figures
    // are dropped, a row without project refuses the save; figures are kept
    // to the cent (a half to the even cent); rows taken off are deleted and
    // new ones filed under ProjectPeriod.
    void SaveProjects(const QString& comNo, const QString& subjectNo, TDataSet& rows, const QString& loginId);

    // The opening of a leaf kept in a foreign currency, in one row: the
    // local figures (EndBalance, CPDebitpSum, CPLendpSum, StartBalance), the
    // foreign ones (ExteriorEndBalance, ExteriorCPDebitTote,
    // ExteriorCPLendTote, ExteriorStartBalance), and the currency's code and
    // name (ExteriorMoneyNo, MoneyKindName). Raises for a subject without
    // foreign currency.
    void LoadForeign(const QString& comNo, const QString& subjectNo, TDataSet& rows) const;
    // Writes both in one transaction; the foreign row keeps the currency it
    // was made with.
    void SaveForeign(const QString& comNo, const QString& subjectNo, TDataSet& rows, const QString& handlerNo);
    // Sets both to zero where the opening has its foreign figures; false
    // (nothing done) where it has none.
    bool ZeroForeign(const QString& comNo, const QString& subjectNo);
    // The two year-start balances of such a row from its figures, on the subject's side.
    static void ForeignYearStart(TDataSet& rows);

    // The subject's foreign currency; empty when it keeps none.
    QString ForeignCurrencyOf(const QString& subjectNo) const;

    // Told each step of a save by its name (a test seam).
    std::function<void(const QString&)> OnStep;

private:
    TADOConnection& m_connection;
};

} // namespace orvia::modules::ledger
