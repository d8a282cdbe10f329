/*
 * Reads and writes a company's opening balances, which TCC003 keeps for the month before the
 * ledger start date, with party lines in TCC014 and foreign figures in TCC037 attached by the
 * record's No. Loaders fill an in-memory dataset, RollUp derives what is not typed, and savers
 * post the pending row, check it, then write inside one TOperationScope ending in commit. TCC003
 * holds a balance on the subject's own side while TCC014 holds it debit-positive, so crossing
 * between them multiplies by the side, 1 for debit and -1 for credit. Project openings live apart
 * in TCC025 and take their month from ProjectPeriod instead of PeriodOf.
 */
#include "modules/ledger/openings/TTCC003Rule.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/bills/TBillNumber.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/rights/TOperationScope.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/sheet/TWorkbook.h"

#include <QDate>
#include <QHash>
#include <algorithm>

namespace orvia::modules::ledger {

namespace {

// The object under which every writing method here opens its operation scope, so that they all
// count as the same operation.
constexpr int OpeningObject = 3468;

// A null amount counts as zero, so sums and comparisons need no null checks. Code that must tell
// an untyped amount from a typed zero has to look at the field itself, as SaveProjects does.
Currency money(const TField& f) { return f.IsNull() ? Currency() : f.AsCurrency(); }

// The value goes into the dataset's current row, which must already be in edit or insert state.
void setMoney(TDataSet& rows, const char* field, const Currency& value) { rows.FieldByName(QString::fromLatin1(field)).SetValue(Variant(value)); }

// The year-start balance of figures stated on a subject's own side.
Currency yearStart(int side, const Currency& end, const Currency& debit, const Currency& credit)
{
    // Undoes the year's movements. With an end of 100, debit 30 and credit 10, a debit-side
    // subject started the year at 100 - 30 + 10 = 80 and a credit-side one at 100 - 10 + 30 = 120.
    return side == -1 ? end - credit + debit : end - debit + credit;
}

// A leaf's figures in its record of the period (the arguments Com, Year,
// Month, Subject, End, Debit, Credit, Man and Day), the record added with the
// next number when it has none; gives the number of a record added.
QString writeOpening(TADOConnection& connection, TBillNumber& numbers, bills::SqlArgs args, bool exists)
{
    // The update finds the record by company, period and subject and leaves its No alone, so the
    // party and foreign rows that refer to that No stay attached.
    if (exists) {
        bills::execute(connection,
                       QStringLiteral("UPDATE TCC003 SET EndBalance = :End, CPDebitpSum = :Debit, CPLendpSum = :Credit, WorkoutManNo = :Man, "
                                      "WorkoutDt = :Day WHERE ComNo = :Com AND Year = :Year AND Month = :Month AND SubjectNo = :Subject"),
                       args);
        return {};
    }
    // A number is drawn only when a record is really added. The arguments were taken by value, so
    // adding No here does not reach the caller's list.
    Variant no;
    numbers.GetSaveBillNo(1, no);
    args.push_back({QStringLiteral("No"), Variant(no.toString())});
    bills::execute(connection,
                   QStringLiteral("INSERT INTO TCC003 (No, ComNo, Year, Month, SubjectNo, EndBalance, CPDebitpSum, CPLendpSum, WorkoutManNo, WorkoutDt) "
                                  "VALUES (:No, :Com, :Year, :Month, :Subject, :End, :Debit, :Credit, :Man, :Day)"),
                   args);
    // Callers that hang rows on the record need this number. After an update the result is empty
    // and they must take the No from the record they looked up.
    return no.toString();
}

// One set of amounts, used for both local and foreign money. Callers fill it by position, so the
// order end, debit, credit must not change.
struct Figures {
    Currency end, debit, credit;
};

// The foreign row (row 1) of an opening record beside its local figures:
// updated where it is there, the currency set again when one is given;
// added otherwise, in the currency given or else in `made`.
void writeForeignRow(TADOConnection& connection, const QString& no, const std::optional<QString>& currency, const Figures& local,
                     const Figures& foreign, const QString& made = {})
{
    // These seven arguments serve both statements below; only the currency is added by need.
    bills::SqlArgs args{{QStringLiteral("No"), Variant(no)},
                        {QStringLiteral("End"), Variant(local.end)},
                        {QStringLiteral("Debit"), Variant(local.debit)},
                        {QStringLiteral("Credit"), Variant(local.credit)},
                        {QStringLiteral("XEnd"), Variant(foreign.end)},
                        {QStringLiteral("XDebit"), Variant(foreign.debit)},
                        {QStringLiteral("XCredit"), Variant(foreign.credit)}};
    // A currency that is given wins even when it is empty, and an empty one is stored as null. So
    // SaveParties, which hands over the subject's present currency, also clears a currency the
    // subject no longer has.
    const QString kind = currency.value_or(made);
    const bool exists =
        !bills::openRows(connection, QStringLiteral("SELECT 1 FROM TCC037 WHERE No = :No AND RowNo = 1"), {{QStringLiteral("No"), Variant(no)}})->IsEmpty();
    // The argument is added in just the cases where the statement names :Kind: for the insert, or
    // for an update with a currency given. This condition and the text put in for %1 below must
    // change together.
    if (!exists || currency) args.push_back({QStringLiteral("Kind"), kind.isEmpty() ? Variant::null() : Variant(kind)});
    if (!exists) {
        bills::execute(connection,
                       QStringLiteral("INSERT INTO TCC037 (No, RowNo, ExteriorMoneyNo, EndBalance, CPDebitTote, CPLendTote, ExteriorEndBalance, "
                                      "ExteriorCPDebitTote, ExteriorCPLendTote) VALUES (:No, 1, :Kind, :End, :Debit, :Credit, :XEnd, :XDebit, :XCredit)"),
                       args);
        return;
    }
    // Without a given currency the placeholder becomes empty text and the stored currency is left
    // as it was.
    bills::execute(connection,
                   QStringLiteral("UPDATE TCC037 SET EndBalance = :End, CPDebitTote = :Debit, CPLendTote = :Credit, ExteriorEndBalance = :XEnd, "
                                  "ExteriorCPDebitTote = :XDebit, ExteriorCPLendTote = :XCredit%1 WHERE No = :No")
                       .arg(currency ? QStringLiteral(", ExteriorMoneyNo = :Kind") : QString()),
                   args);
}

} // namespace

// The opening period is the month before the ledger starts: a start on 2024-01-15 gives year 2023,
// month 12. The day does not matter, since Qt moves a day the shorter month lacks back to its last
// day, so 31 March gives February.
OpeningPeriod TTCC003Rule::PeriodOf(const QString& comNo) const
{
    auto start = bills::openRows(m_connection, QStringLiteral("SELECT TotalStartAccountDt FROM TAF022 WHERE ComNo = :Com"),
                                 {{QStringLiteral("Com"), Variant(comNo.trimmed())}});
    // An unknown company and one without a start date both give a default period. The methods that
    // save typed figures test Known() and refuse with a message.
    if (start->IsEmpty() || start->Fields(0).IsNull()) return {};
    const QDate before = start->Fields(0).AsDateTime().date().addMonths(-1);
    return {before.year(), before.month()};
}

// Lists the whole chart in code order, with the stored figures of the opening period beside each
// subject. The outer join keeps subjects that have no opening record yet, so that figures can be
// typed for them.
void TTCC003Rule::Load(const QString& comNo, TDataSet& rows) const
{
    const OpeningPeriod period = PeriodOf(comNo);
    auto subjects = bills::openRows(
        m_connection,
        QStringLiteral("SELECT S.SubjectNo, S.ParentSubjectNo, S.SubjectCode, S.SubjectName, S.JDOrientation, S.LastLevel, O.EndBalance, "
                       "O.CPDebitpSum, O.CPLendpSum, S.CACalcMark FROM VAF134 S LEFT OUTER JOIN TCC003 O ON O.SubjectNo = S.SubjectNo AND O.ComNo = :Com "
                       "AND O.Year = :Year AND O.Month = :Month ORDER BY S.SubjectCode"),
        {{QStringLiteral("Com"), Variant(comNo.trimmed())}, {QStringLiteral("Year"), Variant(period.Year)},
         {QStringLiteral("Month"), Variant(period.Month)}});
    // The dataset is built anew on every load. The order of the field definitions matters, because
    // the loops below copy some columns by position.
    rows.Close();
    rows.FieldDefs().Clear();
    for (const auto& [name, type, size] : {std::tuple{"SubjectNo", ftString, 20}, {"ParentSubjectNo", ftString, 20}, {"SubjectCode", ftString, 50},
                                           {"SubjectName", ftString, 100}, {"JDOrientation", ftInteger, 0}, {"Direction", ftString, 4},
                                           {"Leaf", ftBoolean, 0}, {"EndBalance", ftCurrency, 0}, {"CPDebitpSum", ftCurrency, 0},
                                           {"CPLendpSum", ftCurrency, 0}, {"StartBalance", ftCurrency, 0}, {"Parties", ftBoolean, 0}})
        rows.FieldDefs().Add(QString::fromLatin1(name), type, size);
    rows.CreateDataSet();
    for (subjects->First(); !subjects->Eof(); subjects->Next()) {
        rows.Append();
        for (int i = 0; i < 4; ++i) rows.Fields(i).SetValue(subjects->Fields(i).Value());
        // Anything other than -1 is taken as the debit side, so the rest of the code can rely on
        // the side being exactly 1 or -1 and multiply by it.
        const int side = subjects->Fields(4).AsInteger() == -1 ? -1 : 1;
        rows.FieldByName(QStringLiteral("JDOrientation")).SetValue(Variant(side));
        rows.FieldByName(QStringLiteral("Direction")).SetValue(side == 1 ? QStringLiteral("借") : QStringLiteral("贷"));
        rows.FieldByName(QStringLiteral("Leaf")).SetValue(Variant(subjects->Fields(5).AsInteger() == 1));
        // A current-account leaf's figures are its parties' totals.
        rows.FieldByName(QStringLiteral("Parties")).SetValue(Variant(subjects->Fields(5).AsInteger() == 1 && subjects->Fields(9).AsInteger() == 1));
        // Columns 6 to 8 of the query go to fields 7 to 9, one further on because Direction sits
        // among the dataset's earlier fields. A null stays null, so a leaf without an opening
        // remains blank instead of showing a zero.
        for (int i = 6; i < 9; ++i)
            if (!subjects->Fields(i).IsNull()) rows.Fields(i + 1).SetValue(subjects->Fields(i).Value());
        rows.Post();
    }
    // This has to wait until all rows are posted: a parent's figures come from leaves that may
    // follow it in code order.
    RollUp(rows);
    rows.First();
}

// Three passes over a clone, whose edits land in the given rows while their own cursor is not
// used. Only leaves are counted as input; whatever a parent held before is overwritten. For leaves
// of 100 debit-side and 30 credit-side, a debit-side parent shows 70 and a credit-side one -70.
void TTCC003Rule::RollUp(TDataSet& rows)
{
    // Each leaf's figures, debit-signed, handed up its parents' chain; then every parent states them on its own side.
    struct Sums {
        Currency signedEnd, debit, credit;
    };
    // Both maps must be complete before any figures are handed up, since a leaf's chain may lead
    // to subjects that come later in the rows.
    QHash<QString, QString> parentOf;
    QHash<QString, int> sideOf;
    QHash<QString, Sums> sums;
    TDataSet clone;
    clone.Clone(rows);
    for (clone.First(); !clone.Eof(); clone.Next()) {
        const QString no = clone.FieldByName(QStringLiteral("SubjectNo")).AsString().trimmed();
        parentOf.insert(no, clone.FieldByName(QStringLiteral("ParentSubjectNo")).AsString().trimmed());
        sideOf.insert(no, clone.FieldByName(QStringLiteral("JDOrientation")).AsInteger());
    }
    for (clone.First(); !clone.Eof(); clone.Next()) {
        // Parents are passed over here because their figures are themselves sums; counting them
        // would add the same leaves twice further up.
        if (!clone.FieldByName(QStringLiteral("Leaf")).AsBoolean()) continue;
        const QString no = clone.FieldByName(QStringLiteral("SubjectNo")).AsString().trimmed();
        // Only the end balance is signed by side. Debit and credit are turnovers of the year and
        // add up plainly whatever side the subject stands on.
        const Sums leaf{money(clone.FieldByName(QStringLiteral("EndBalance"))) * Currency::fromInt(sideOf.value(no)),
                        money(clone.FieldByName(QStringLiteral("CPDebitpSum"))), money(clone.FieldByName(QStringLiteral("CPLendpSum")))};
        int guard = 0;
        // The walk ends at an empty parent, or at one that is not among the rows, for which the
        // map gives an empty string. The limit of 64 steps ends it when the parent links run in a
        // circle.
        for (QString up = parentOf.value(no); !up.isEmpty() && guard < 64; up = parentOf.value(up), ++guard) {
            Sums& s = sums[up];
            s.signedEnd += leaf.signedEnd;
            s.debit += leaf.debit;
            s.credit += leaf.credit;
        }
    }
    for (clone.First(); !clone.Eof(); clone.Next()) {
        const QString no = clone.FieldByName(QStringLiteral("SubjectNo")).AsString().trimmed();
        const int side = sideOf.value(no);
        clone.Edit();
        // A parent without leaves below it has no entry in the sums and gets zeros. Leaves keep
        // what was typed or loaded.
        if (!clone.FieldByName(QStringLiteral("Leaf")).AsBoolean()) {
            const Sums s = sums.value(no);
            setMoney(clone, "EndBalance", s.signedEnd * Currency::fromInt(side));
            setMoney(clone, "CPDebitpSum", s.debit);
            setMoney(clone, "CPLendpSum", s.credit);
        }
        // The year-start balance is derived for leaves and parents alike, and after the parent's
        // own figures are set, because it is calculated from them.
        setMoney(clone, "StartBalance",
                 yearStart(side, money(clone.FieldByName(QStringLiteral("EndBalance"))), money(clone.FieldByName(QStringLiteral("CPDebitpSum"))),
                           money(clone.FieldByName(QStringLiteral("CPLendpSum")))));
        clone.Post();
    }
}

// Writes the leaves that are kept without parties. Parents are never stored, since RollUp rebuilds
// them, and leaves with parties are left to SaveParties, whose totals would otherwise be
// overwritten with the grid's copy.
void TTCC003Rule::Save(const QString& comNo, TDataSet& rows, const QString& handlerNo)
{
    // OnStep is optional, hence the test. It is called when everything is written but not yet
    // committed, so an exception thrown by it keeps the commit from being reached.
    const auto step = [this](const char* name) {
        if (OnStep) OnStep(QString::fromLatin1(name));
    };
    const QString company = comNo.trimmed();
    const OpeningPeriod period = PeriodOf(company);
    if (!period.Known()) throw EDatabaseError(QStringLiteral("该公司没有总账启用日期，不能录入期初余额。"));
    // A row still being edited has to be posted first, or its last typed figure would not be among
    // the rows walked through the clone.
    if (rows.State() == dsEdit || rows.State() == dsInsert) rows.Post();
    // The day comes from the server's clock, not the workstation's, and is read once so that all
    // records of this save carry the same one.
    const Variant today(DateTime::fromQDate(GetServerDateTime(&m_connection).date()));
    TBillNumber numbers(&m_connection, QStringLiteral("TCC003"), 1);
    // The refusals above come before the scope opens. From here on the writes belong together and
    // count only once commit is reached.
    TOperationScope tx(m_connection, TOperation::OfObject(OpeningObject, 203));
    // A month closed meanwhile fails the whole save.
    bills::callProcedure(m_connection, QStringLiteral("CheckOpeningsOpen;1"), {{QStringLiteral("@ComNo"), Variant(company)}});
    // The part of the key that all subjects share. Each row copies it and adds its own subject and
    // figures.
    const bills::SqlArgs where{{QStringLiteral("Com"), Variant(company)}, {QStringLiteral("Year"), Variant(period.Year)},
                               {QStringLiteral("Month"), Variant(period.Month)}};
    TDataSet clone;
    clone.Clone(rows);
    for (clone.First(); !clone.Eof(); clone.Next()) {
        if (!clone.FieldByName(QStringLiteral("Leaf")).AsBoolean() || clone.FieldByName(QStringLiteral("Parties")).AsBoolean()) continue;
        const QString subject = clone.FieldByName(QStringLiteral("SubjectNo")).AsString().trimmed();
        bills::SqlArgs args = where;
        args.push_back({QStringLiteral("Subject"), Variant(subject)});
        const TField &end = clone.FieldByName(QStringLiteral("EndBalance")), &debit = clone.FieldByName(QStringLiteral("CPDebitpSum")),
                     &credit = clone.FieldByName(QStringLiteral("CPLendpSum"));
        auto stored = bills::openRows(m_connection,
                                      QStringLiteral("SELECT ID FROM TCC003 WHERE ComNo = :Com AND Year = :Year AND Month = :Month AND SubjectNo = :Subject"), args);
        // Null and zero are both blank here. The test is on the typed amounts before rounding.
        const bool blank = money(end).scaled() == 0 && money(debit).scaled() == 0 && money(credit).scaled() == 0;
        // A blank leaf gets no record of its own, but one that already has a record goes on to be
        // written with zeros. Without that second case, clearing a figure in the grid would leave
        // the old one stored.
        if (stored->IsEmpty() && blank) continue;
        args.push_back({QStringLiteral("End"), Variant(money(end).rounded(2))});
        args.push_back({QStringLiteral("Debit"), Variant(money(debit).rounded(2))});
        args.push_back({QStringLiteral("Credit"), Variant(money(credit).rounded(2))});
        // A missing handler is stored as null instead of an empty string.
        args.push_back({QStringLiteral("Man"), handlerNo.trimmed().isEmpty() ? Variant::null() : Variant(handlerNo.trimmed())});
        args.push_back({QStringLiteral("Day"), today});
        // The lookup above decides between update and insert, so a subject keeps one record for
        // the period however often it is saved.
        writeOpening(m_connection, numbers, std::move(args), !stored->IsEmpty());
    }
    step("Commit");
    tx.commit();
}

// Adds up what is stored, so figures typed but not yet saved do not count. Root types 1, 4 and 5
// go to the left and 2 and 3 to the right; a subject with another root counts on neither side.
OpeningTrialBalance TTCC003Rule::TrialBalance(const QString& comNo) const
{
    const OpeningPeriod period = PeriodOf(comNo);
    OpeningTrialBalance out;
    // Without an opening period nothing can be stored for it, and the untouched result is
    // returned.
    if (!period.Known()) return out;
    // A type of the chart's own ("ST...") counts under the reserved type its path starts from.
    auto stored = bills::openRows(
        m_connection,
        QStringLiteral("SELECT O.EndBalance, S.JDOrientation, S.SubjectTypeNo, T.NoPath FROM TCC003 O INNER JOIN TAF134 S ON S.SubjectNo = O.SubjectNo "
                       "LEFT OUTER JOIN TAF135 T ON T.ID = S.SubjectTypeNo WHERE O.ComNo = :Com AND O.Year = :Year AND O.Month = :Month"),
        {{QStringLiteral("Com"), Variant(comNo.trimmed())}, {QStringLiteral("Year"), Variant(period.Year)},
         {QStringLiteral("Month"), Variant(period.Month)}});
    for (stored->First(); !stored->Eof(); stored->Next()) {
        // Every balance is first made debit-positive, so a subject standing on the unusual side of
        // its type reduces that side's total instead of raising it.
        const Currency debitSigned = money(stored->Fields(0)) * Currency::fromInt(stored->Fields(1).AsInteger() == -1 ? -1 : 1);
        // The subject's own type is used when no path is found. Otherwise the first part of the
        // path wins: "/2/ST7/" splits into "2" and "ST7", the empty parts dropped, and gives 2.
        QString root = stored->Fields(2).AsString().trimmed();
        const QStringList path = stored->Fields(3).AsString().split(u'/', Qt::SkipEmptyParts);
        if (!path.isEmpty()) root = path.first();
        // The right side subtracts so that credit balances come out positive. A credit-side
        // balance of 500 under type 2 is -500 debit-signed, and Right grows by 500. Both totals
        // then agree when the books balance.
        if (root == u"1" || root == u"4" || root == u"5") out.Left += debitSigned;
        else if (root == u"2" || root == u"3") out.Right -= debitSigned;
    }
    return out;
}

namespace {

// The current-account leaf of the party openings, with its side.
int partySubjectSide(TADOConnection& connection, const QString& subjectNo)
{
    // Serves as a check as well as a lookup: a subject that does not exist, keeps no current
    // accounts or is not a leaf is refused by exception. A returned side is therefore that of a
    // subject that may have party openings.
    auto subject = bills::openRows(connection, QStringLiteral("SELECT JDOrientation, CACalcMark, LastLevel FROM VAF134 WHERE SubjectNo = :No"),
                                   {{QStringLiteral("No"), Variant(subjectNo)}});
    if (subject->IsEmpty() || subject->Fields(1).AsInteger() != 1 || subject->Fields(2).AsInteger() != 1)
        throw EDatabaseError(QStringLiteral("科目“%1”不是往来核算的末级科目，不能录入往来期初。").arg(subjectNo));
    return subject->Fields(0).AsInteger() == -1 ? -1 : 1;
}

// Trimmed on reading, so a field holding only blanks counts as empty in the checks of the save
// methods.
QString textOf(const TDataSet& rows, const char* field) { return rows.FieldByName(QString::fromLatin1(field)).AsString().trimmed(); }

} // namespace

// Shows a subject's stored party lines as they were typed: each balance as an amount on a side,
// with the year-start balances worked out. Nothing stored for the period leaves the dataset empty
// but ready for typing.
void TTCC003Rule::LoadParties(const QString& comNo, const QString& subjectNo, TDataSet& rows) const
{
    // Called only for its refusal; the side of the subject does not matter here, since each line
    // carries its own.
    partySubjectSide(m_connection, subjectNo.trimmed());
    const OpeningPeriod period = PeriodOf(comNo);
    rows.Close();
    rows.FieldDefs().Clear();
    for (const auto& [name, type, size] : {std::tuple{"SquareManTypeNo", ftString, 20}, {"SquareManNo", ftString, 30}, {"Direction", ftString, 4},
                                           {"EndBalance", ftCurrency, 0}, {"CPDebitTote", ftCurrency, 0}, {"CPLendTote", ftCurrency, 0},
                                           {"StartBalance", ftCurrency, 0}, {"ExteriorMoneyEndBalance", ftCurrency, 0},
                                           {"ExteriorCPDebitTote", ftCurrency, 0}, {"ExteriorCPLendTote", ftCurrency, 0},
                                           {"ExteriorStartBalance", ftCurrency, 0}})
        rows.FieldDefs().Add(QString::fromLatin1(name), type, size);
    rows.CreateDataSet();
    // The lines carry only the No of their opening record, so company, period and subject are
    // matched through TCC003. Sorting by ID gives back the order in which SaveParties inserted
    // them.
    auto stored = bills::openRows(
        m_connection,
        QStringLiteral("SELECT P.SquareManTypeNo, P.SquareManNo, P.RowNo, P.EndBalance, P.CPDebitTote, P.CPLendTote, P.ExteriorMoneyEndBalance, "
                       "P.ExteriorCPDebitTote, P.ExteriorCPLendTote FROM TCC014 P "
                       "INNER JOIN TCC003 O ON O.No = P.No WHERE O.ComNo = :Com AND O.Year = :Year AND O.Month = :Month AND O.SubjectNo = :Subject "
                       "ORDER BY P.ID"),
        {{QStringLiteral("Com"), Variant(comNo.trimmed())}, {QStringLiteral("Year"), Variant(period.Year)},
         {QStringLiteral("Month"), Variant(period.Month)}, {QStringLiteral("Subject"), Variant(subjectNo.trimmed())}});
    for (stored->First(); !stored->Eof(); stored->Next()) {
        // The sign tells the side, and only for a zero balance is RowNo asked, where SaveParties
        // put the side that was chosen. A stored -200 shows as 贷 200. A line typed as 贷 -50 is
        // stored as 50 and comes back as 借 50.
        const Currency signedEnd = money(stored->Fields(3));
        // Stored debit-positive; shown on the row's own side.
        const int side = signedEnd < Currency() || (signedEnd.scaled() == 0 && stored->Fields(2).AsInteger() == -1) ? -1 : 1;
        rows.Append();
        rows.Fields(0).SetValue(stored->Fields(0).Value());
        rows.Fields(1).SetValue(stored->Fields(1).Value());
        rows.Fields(2).SetValue(side == 1 ? QStringLiteral("借") : QStringLiteral("贷"));
        setMoney(rows, "EndBalance", side == 1 ? signedEnd : -signedEnd);
        setMoney(rows, "CPDebitTote", money(stored->Fields(4)));
        setMoney(rows, "CPLendTote", money(stored->Fields(5)));
        // The formula needs the balance on the shown side, hence the turned sign. For a stored
        // -200 with debit 50 and credit 80 it gives 200 - 80 + 50 = 170.
        setMoney(rows, "StartBalance", yearStart(side, side == 1 ? signedEnd : -signedEnd, money(stored->Fields(4)), money(stored->Fields(5))));
        // The foreign balance is kept debit-positive like the local one.
        const Currency foreignEnd = money(stored->Fields(6)) * Currency::fromInt(side);
        // The foreign balance follows the side of the local one, not its own sign, as a line has
        // only one direction. With a local -200 and a foreign 30 stored, the line is 贷 and the
        // foreign figure shows as -30.
        setMoney(rows, "ExteriorMoneyEndBalance", foreignEnd);
        setMoney(rows, "ExteriorCPDebitTote", money(stored->Fields(7)));
        setMoney(rows, "ExteriorCPLendTote", money(stored->Fields(8)));
        setMoney(rows, "ExteriorStartBalance", yearStart(side, foreignEnd, money(stored->Fields(7)), money(stored->Fields(8))));
        rows.Post();
    }
    rows.First();
}

// Checks and totals all lines before anything is written, then sets the subject's opening record
// to the totals and replaces its party lines and foreign figures. Any refused line stops the save
// with the stored data untouched.
void TTCC003Rule::SaveParties(const QString& comNo, const QString& subjectNo, TDataSet& rows, const QString& handlerNo)
{
    const QString company = comNo.trimmed(), subject = subjectNo.trimmed();
    const OpeningPeriod period = PeriodOf(company);
    if (!period.Known()) throw EDatabaseError(QStringLiteral("该公司没有总账启用日期，不能录入期初余额。"));
    // Refuses a subject that may not have party openings, and gives the side on which the totals
    // must be stated in TCC003.
    const int subjectSide = partySubjectSide(m_connection, subject);
    if (rows.State() == dsEdit || rows.State() == dsInsert) rows.Post();
    struct Line {
        QString kind, party;
        // The end balance is debit-positive, so that lines on different sides can simply be added.
        Currency signedEnd, debit, credit;
        // Kept beside the signed balance because a zero balance cannot show its side by sign.
        int side;
        Currency foreignEnd, foreignDebit, foreignCredit;
    };
    std::vector<Line> lines;
    // The totals are summed from figures already rounded to two places, so the opening record
    // equals the sum of the stored lines to the cent.
    Currency total, debit, credit, foreignTotal, foreignDebit, foreignCredit;
    TDataSet clone;
    clone.Clone(rows);
    for (clone.First(); !clone.Eof(); clone.Next()) {
        // The signed balance is left at zero here and set further down on the copy that is kept.
        // Any direction other than 贷 counts as debit.
        const Line l{textOf(clone, "SquareManTypeNo"), textOf(clone, "SquareManNo"), {}, money(clone.FieldByName(QStringLiteral("CPDebitTote"))),
                     money(clone.FieldByName(QStringLiteral("CPLendTote"))), textOf(clone, "Direction") == u"贷" ? -1 : 1};
        const Currency end = money(clone.FieldByName(QStringLiteral("EndBalance")));
        const Currency xEnd = money(clone.FieldByName(QStringLiteral("ExteriorMoneyEndBalance"))),
                       xDebit = money(clone.FieldByName(QStringLiteral("ExteriorCPDebitTote"))),
                       xCredit = money(clone.FieldByName(QStringLiteral("ExteriorCPLendTote")));
        // A row is skipped only when both texts are empty and all six amounts are zero, as with a
        // row added but never filled. A direction alone does not make it count, but a single
        // amount does, and then the party is required.
        if (l.kind.isEmpty() && l.party.isEmpty() && end.scaled() == 0 && l.debit.scaled() == 0 && l.credit.scaled() == 0 && xEnd.scaled() == 0 &&
            xDebit.scaled() == 0 && xCredit.scaled() == 0)
            continue;
        const int n = int(lines.size()) + 1;
        if (l.party.isEmpty()) throw EDatabaseError(QStringLiteral("不能保存数据，第%1行结算人不能为空！").arg(n));
        if (l.kind.isEmpty()) throw EDatabaseError(QStringLiteral("不能保存数据，第%1行结算人类型不能为空！").arg(n));
        // A party of its type; a company is no party of its own openings.
        auto party = bills::openRows(m_connection, QStringLiteral("SELECT 1 FROM VAF120 WHERE SquareManTypeNo = :Kind AND SquareManNo = :No"),
                                     {{QStringLiteral("Kind"), Variant(l.kind)}, {QStringLiteral("No"), Variant(l.party)}});
        if (party->IsEmpty() || (l.kind == u"GS" && l.party == company))
            throw EDatabaseError(QStringLiteral("不能保存数据，第%1行的结算人“%2”不是可选的%3。").arg(n).arg(l.party, l.kind));
        Line kept = l;
        // The typed amount becomes debit-positive: 200 on the 贷 side is kept as -200. LoadParties
        // turns it back.
        kept.signedEnd = (end * Currency::fromInt(l.side)).rounded(2);
        kept.debit = kept.debit.rounded(2);
        kept.credit = kept.credit.rounded(2);
        kept.foreignEnd = (xEnd * Currency::fromInt(l.side)).rounded(2);
        kept.foreignDebit = xDebit.rounded(2);
        kept.foreignCredit = xCredit.rounded(2);
        foreignTotal += kept.foreignEnd;
        foreignDebit += kept.foreignDebit;
        foreignCredit += kept.foreignCredit;
        total += kept.signedEnd;
        debit += kept.debit;
        credit += kept.credit;
        lines.push_back(kept);
    }
    const Variant today(DateTime::fromQDate(GetServerDateTime(&m_connection).date()));
    // The check for a closed month runs inside the scope, right before the writes, and not along
    // with the line checks above.
    TOperationScope tx(m_connection, TOperation::OfObject(OpeningObject, 203));
    // A month closed meanwhile fails the whole save.
    bills::callProcedure(m_connection, QStringLiteral("CheckOpeningsOpen;1"), {{QStringLiteral("@ComNo"), Variant(company)}});
    const bills::SqlArgs where{{QStringLiteral("Com"), Variant(company)}, {QStringLiteral("Year"), Variant(period.Year)},
                               {QStringLiteral("Month"), Variant(period.Month)}, {QStringLiteral("Subject"), Variant(subject)}};
    auto record = bills::openRows(m_connection,
                                  QStringLiteral("SELECT No FROM TCC003 WHERE ComNo = :Com AND Year = :Year AND Month = :Month AND SubjectNo = :Subject"), where);
    bills::SqlArgs figures = where;
    // The total goes from debit-positive to the subject's own side. Lines of 借 50 and 贷 200 add up
    // to -150, which a credit-side subject stores as 150 and a debit-side one as -150.
    figures.push_back({QStringLiteral("End"), Variant(total * Currency::fromInt(subjectSide))});
    figures.push_back({QStringLiteral("Debit"), Variant(debit)});
    figures.push_back({QStringLiteral("Credit"), Variant(credit)});
    QString no;
    // An existing record keeps its number, handler and day; only the figures change. That is why
    // handler and day are added to the arguments in the other branch alone, where the statement
    // names them.
    if (!record->IsEmpty()) {
        no = record->Fields(0).AsString().trimmed();
        bills::execute(m_connection,
                       QStringLiteral("UPDATE TCC003 SET EndBalance = :End, CPDebitpSum = :Debit, CPLendpSum = :Credit "
                                      "WHERE ComNo = :Com AND Year = :Year AND Month = :Month AND SubjectNo = :Subject"),
                       figures);
    } else {
        Variant made;
        TBillNumber(&m_connection, QStringLiteral("TCC003"), 1).GetSaveBillNo(1, made);
        // The number is kept beyond this branch, because the party lines and the foreign row below
        // are stored under it.
        no = made.toString();
        figures.push_back({QStringLiteral("No"), Variant(no)});
        figures.push_back({QStringLiteral("Man"), handlerNo.trimmed().isEmpty() ? Variant::null() : Variant(handlerNo.trimmed())});
        figures.push_back({QStringLiteral("Day"), today});
        bills::execute(m_connection,
                       QStringLiteral("INSERT INTO TCC003 (No, ComNo, Year, Month, SubjectNo, EndBalance, CPDebitpSum, CPLendpSum, WorkoutManNo, WorkoutDt) "
                                      "VALUES (:No, :Com, :Year, :Month, :Subject, :End, :Debit, :Credit, :Man, :Day)"),
                       figures);
    }
    // The lines are replaced as a whole, so removed or changed parties need no matching against
    // the old ones. Delete and inserts share the scope, and the old lines are given up only with
    // the commit.
    bills::execute(m_connection, QStringLiteral("DELETE FROM TCC014 WHERE No = :No"), {{QStringLiteral("No"), Variant(no)}});
    // RowNo receives the side, 1 or -1, and not a running number. LoadParties depends on it to
    // restore the direction of a line whose balance is zero.
    for (const Line& l : lines)
        bills::execute(m_connection,
                       QStringLiteral("INSERT INTO TCC014 (No, RowNo, SquareManTypeNo, SquareManNo, EndBalance, CPDebitTote, CPLendTote, "
                                      "ExteriorMoneyEndBalance, ExteriorCPDebitTote, ExteriorCPLendTote) "
                                      "VALUES (:No, :Side, :Kind, :Party, :End, :Debit, :Credit, :XEnd, :XDebit, :XCredit)"),
                       {{QStringLiteral("No"), Variant(no)}, {QStringLiteral("Side"), Variant(l.side)}, {QStringLiteral("Kind"), Variant(l.kind)},
                        {QStringLiteral("Party"), Variant(l.party)}, {QStringLiteral("End"), Variant(l.signedEnd)},
                        {QStringLiteral("Debit"), Variant(l.debit)}, {QStringLiteral("Credit"), Variant(l.credit)},
                        {QStringLiteral("XEnd"), Variant(l.foreignEnd)}, {QStringLiteral("XDebit"), Variant(l.foreignDebit)},
                        {QStringLiteral("XCredit"), Variant(l.foreignCredit)}});
    // The record's foreign row takes the parties' totals on the subject's side, in the subject's currency of now.
    writeForeignRow(m_connection, no, ForeignCurrencyOf(subject), {total * Currency::fromInt(subjectSide), debit, credit},
                    {foreignTotal * Currency::fromInt(subjectSide), foreignDebit, foreignCredit});
    // Last call before the commit, as in Save.
    if (OnStep) OnStep(QStringLiteral("Commit"));
    tx.commit();
}

// Takes the first sheet of a workbook and finds its columns by heading, so their order on the
// sheet is free. The order of the given headings is not: the first is the code, the next three are
// balance, debit and credit.
std::vector<SubjectOpeningLine> TTCC003Rule::ReadSubjectSheet(const QString& fileName, const QStringList& headings)
{
    // Always throws, so the lines after a call may rely on what was tested.
    const auto refuse = [] { throw EDatabaseError(QStringLiteral("导入的数据格式不正确，请按导出的数据格式导入！")); };
    std::unique_ptr<TWorkbook> book = TWorkbook::Open(fileName);
    if (!book || book->SheetCount() == 0) refuse();
    const std::vector<std::vector<SheetCell>> sheet = book->ReadAll(0);
    // The heading row must have exactly five cells, though the column of the fifth, such as a
    // name, is not looked for.
    if (sheet.empty() || sheet.front().size() != 5) refuse();
    std::vector<int> at;
    for (const QString& heading : headings) {
        int found = -1;
        // The search runs through the whole row, so if a heading stands twice the later column is
        // used.
        for (int c = 0; c < int(sheet.front().size()); ++c)
            if (sheet.front()[size_t(c)].toString().trimmed() == heading) found = c;
        if (found < 0) refuse();
        at.push_back(found);
    }
    std::vector<SubjectOpeningLine> lines;
    // Row 0 holds the headings. The message below adds 1 to the index so that it names the row as
    // a spreadsheet counts it: index 1 is row 2.
    for (size_t r = 1; r < sheet.size(); ++r) {
        // Rows may be shorter than the heading row. A cell beyond the row's end is treated like an
        // empty one, as a null pointer.
        const auto cell = [&](int i) -> const SheetCell* {
            const size_t c = size_t(at[size_t(i)]);
            return c < sheet[r].size() && !sheet[r][c].isEmpty() ? &sheet[r][c] : nullptr;
        };
        // An empty cell gives no value, which is not the same as zero: the import stores it as
        // null.
        const auto amount = [&](int i) -> std::optional<Currency> {
            const SheetCell* c = cell(i);
            if (!c) return std::nullopt;
            // Numeric cells are taken directly. Text is accepted too, with thousands commas
            // removed, so "1,234.50" reads as 1234.50; text that is no number refuses the sheet.
            if (c->kind == SheetCell::Number) return Currency::fromDouble(c->number).rounded(2);
            const std::optional<Currency> typed = Currency::parse(c->toString().trimmed().remove(u','));
            if (!typed) throw EDatabaseError(QStringLiteral("第%1行的金额“%2”不是数字。").arg(r + 1).arg(c->toString()));
            return typed->rounded(2);
        };
        // The amounts are read before the code is looked at, so an unreadable amount is reported
        // even in a row without a code. Rows without a code are then dropped.
        SubjectOpeningLine line{cell(0) ? cell(0)->toString().trimmed() : QString(), amount(1), amount(2), amount(3)};
        if (!line.Code.isEmpty()) lines.push_back(std::move(line));
    }
    return lines;
}

// Makes the sheet the full state of the company's openings for leaves without parties: leaves it
// gives figures for are written, others that have a record are blanked. Returns the codes it could
// not place, so the caller can report them.
QStringList TTCC003Rule::ImportSubjectOpenings(const QString& comNo, const std::vector<SubjectOpeningLine>& lines, const QString& handlerNo)
{
    const QString company = comNo.trimmed();
    const OpeningPeriod period = PeriodOf(company);
    if (!period.Known()) throw EDatabaseError(QStringLiteral("该公司没有总账启用日期，不能录入期初余额。"));
    // The leaves a sheet may give figures to, by code whatever its case.
    QHash<QString, QString> leafOf;
    // Leaves kept by party are left out of this map. They can be neither set nor blanked by an
    // import, and their codes on a sheet are passed over.
    auto chart = bills::openRows(m_connection, QStringLiteral("SELECT SubjectNo, SubjectCode FROM VAF134 WHERE LastLevel = 1 AND COALESCE(CACalcMark, 0) = 0"));
    // The code in upper case is the key and the subject number the value, so "ab01" on the sheet
    // finds the subject "AB01".
    for (chart->First(); !chart->Eof(); chart->Next()) leafOf.insert(chart->Fields(1).AsString().trimmed().toUpper(), chart->Fields(0).AsString().trimmed());
    chart.reset();
    QHash<QString, SubjectOpeningLine> given;
    QStringList passed;
    for (const SubjectOpeningLine& l : lines) {
        const QString code = l.Code.toUpper();
        // An unknown code does not stop the import. It is listed once, in the spelling of the
        // sheet, and its line is ignored.
        if (!leafOf.contains(code)) {
            if (!passed.contains(l.Code)) passed << l.Code;
            continue;
        }
        // A line without any amount counts as not given, so an existing record of that subject is
        // blanked. When a code appears twice with amounts, the later line replaces the earlier:
        // 100 and then 250 stores 250.
        if (!l.Empty()) given.insert(leafOf.value(code), l);
    }
    const Variant today(DateTime::fromQDate(GetServerDateTime(&m_connection).date()));
    // Keeps an empty cell as null in the record, where Save would store a zero.
    const auto amount = [](const std::optional<Currency>& c) { return c ? Variant(*c) : Variant::null(); };
    TBillNumber numbers(&m_connection, QStringLiteral("TCC003"), 1);
    TOperationScope tx(m_connection, TOperation::OfObject(OpeningObject, 203));
    // Fails the import as a whole if the month has been closed in the meantime, before any record
    // is touched.
    bills::callProcedure(m_connection, QStringLiteral("CheckOpeningsOpen;1"), {{QStringLiteral("@ComNo"), Variant(company)}});
    const bills::SqlArgs where{{QStringLiteral("Com"), Variant(company)}, {QStringLiteral("Year"), Variant(period.Year)},
                               {QStringLiteral("Month"), Variant(period.Month)}};
    // The records stay where they are (what hangs on them keeps its record); their figures are the sheet's.
    QHash<QString, QString> records;
    auto stored = bills::openRows(m_connection, QStringLiteral("SELECT SubjectNo, No FROM TCC003 WHERE ComNo = :Com AND Year = :Year AND Month = :Month"), where);
    // The map is used to tell which subjects already have a record, sparing a query for each leaf.
    for (stored->First(); !stored->Eof(); stored->Next()) records.insert(stored->Fields(0).AsString().trimmed(), stored->Fields(1).AsString().trimmed());
    stored.reset();
    // Walks the subject numbers, the values of the map, over all permitted leaves and not just
    // those on the sheet. Otherwise a figure missing from the sheet would survive from an earlier
    // import.
    for (const QString& subject : leafOf) {
        const auto line = given.constFind(subject);
        const bool has = line != given.constEnd();
        // With neither figures on the sheet nor a stored record there is nothing to write or to
        // clear, and no empty record is made.
        if (!has && !records.contains(subject)) continue;
        bills::SqlArgs args = where;
        args.push_back({QStringLiteral("Subject"), Variant(subject)});
        args.push_back({QStringLiteral("End"), has ? amount(line->End) : Variant::null()});
        args.push_back({QStringLiteral("Debit"), has ? amount(line->Debit) : Variant::null()});
        args.push_back({QStringLiteral("Credit"), has ? amount(line->Credit) : Variant::null()});
        args.push_back({QStringLiteral("Man"), handlerNo.trimmed().isEmpty() ? Variant::null() : Variant(handlerNo.trimmed())});
        args.push_back({QStringLiteral("Day"), today});
        writeOpening(m_connection, numbers, std::move(args), records.contains(subject));
    }
    if (OnStep) OnStep(QStringLiteral("Commit"));
    tx.commit();
    // Reached only after the commit, so a returned list means that the other lines are stored.
    return passed;
}

namespace {

// To the cent, a half going to the even cent.
Currency toEvenCent(const Currency& c)
{
    // Scaled values have four decimals, so 100 units are one cent. C++ division cuts towards zero
    // and the remainder takes the sign of the value, which is why negative amounts need a branch
    // of their own.
    const int64_t v = c.scaled(), cents = v / 100, rest = v % 100;
    int64_t r = cents;
    // At exactly half a cent only an odd cent moves. 1.2350 is 123 cents with rest 50 and becomes
    // 1.24, while 1.2250 has 122 cents and stays 1.22; -1.2350 becomes -1.24.
    if (rest > 50 || (rest == 50 && cents % 2 != 0)) ++r;
    else if (rest < -50 || (rest == -50 && cents % 2 != 0)) --r;
    return Currency::fromScaled(r * 100);
}

} // namespace

// Tries three sources in turn for the period of new project openings: the company's first stored
// project opening, the month after its last closed one, and finally the server's current month.
OpeningPeriod TTCC003Rule::ProjectPeriod(const QString& comNo) const
{
    const bills::SqlArgs com{{QStringLiteral("Com"), Variant(comNo.trimmed())}};
    auto kept = bills::openRows(m_connection, QStringLiteral("SELECT YearFen, MonthFen FROM TCC025 WHERE ComNo = :Com AND COALESCE(OpeningKind, 0) = 0 ORDER BY ID"), com);
    // The row with the lowest ID decides, so later openings join the period already in use. A
    // missing month counts as 1 and others are held within 1 to 12; a year that is not positive
    // passes on to the next source.
    if (!kept->IsEmpty() && kept->Fields(0).AsInteger() > 0)
        return {kept->Fields(0).AsInteger(), kept->Fields(1).IsNull() ? 1 : std::clamp(kept->Fields(1).AsInteger(), 1, 12)};
    auto closed = bills::openRows(m_connection,
                                  QStringLiteral("SELECT MAX(YearFen * 12 + MonthFen) FROM TCC004 WHERE ComNo = :Com AND TotalCheckoutState = 1"), com);
    if (!closed->IsEmpty() && !closed->Fields(0).IsNull() && closed->Fields(0).AsInteger() > 0) {
        // Year and month come as one number, year * 12 + month, and the result is the month after
        // it. 2024-05 is 24293, giving 2024 and 5 + 1 = 6; 2024-12 is 24300, giving 2025 and 0 + 1
        // = 1.
        const int m = closed->Fields(0).AsInteger();
        return {m / 12, m % 12 + 1};
    }
    const QDate today = GetServerDateTime(&m_connection).date();
    return {today.year(), today.month()};
}

// Lists the subject's project openings whatever period they were stored for. Their ID travels
// along in the dataset, because SaveProjects uses it to tell stored rows from new ones.
void TTCC003Rule::LoadProjects(const QString& comNo, const QString& subjectNo, TDataSet& rows) const
{
    // Only rows with an OpeningKind of zero or null are read. SaveProjects applies the same
    // condition before deleting, so rows of another kind are neither shown nor removed; the two
    // conditions must stay alike.
    auto kept = bills::openRows(m_connection,
                                QStringLiteral("SELECT ID, ProjNo, StartDebitAddup, StartLendAddup, StartBalance FROM TCC025 "
                                               "WHERE ComNo = :Com AND SubjectID = :Subject AND COALESCE(OpeningKind, 0) = 0 ORDER BY ID"),
                                {{QStringLiteral("Com"), Variant(comNo.trimmed())}, {QStringLiteral("Subject"), Variant(subjectNo.trimmed())}});
    rows.Close();
    rows.FieldDefs().Clear();
    for (const auto& [name, type, size] : {std::tuple{"ID", ftInteger, 0}, {"ProjNo", ftString, 30}, {"StartDebitAddup", ftCurrency, 0},
                                           {"StartLendAddup", ftCurrency, 0}, {"StartBalance", ftCurrency, 0}})
        rows.FieldDefs().Add(QString::fromLatin1(name), type, size);
    rows.CreateDataSet();
    for (kept->First(); !kept->Eof(); kept->Next()) {
        rows.Append();
        // Columns and fields have the same order, so they are copied by position. Nulls are left
        // out and stay blank in the grid.
        for (int i = 0; i < 5; ++i)
            if (!kept->Fields(i).IsNull()) rows.Fields(i).SetValue(kept->Fields(i).Value());
        rows.Post();
    }
    rows.First();
}

// Brings the stored rows in line with the grid by ID: those no longer present are deleted, those
// with an ID updated and the rest inserted. The rows therefore have to come from LoadProjects for
// the same company and subject.
void TTCC003Rule::SaveProjects(const QString& comNo, const QString& subjectNo, TDataSet& rows, const QString& loginId)
{
    const QString company = comNo.trimmed(), subject = subjectNo.trimmed();
    if (rows.State() == dsEdit || rows.State() == dsInsert) rows.Post();
    struct Line {
        int id;
        QString project;
        Currency debit, credit, balance;
    };
    std::vector<Line> lines;
    TDataSet clone;
    clone.Clone(rows);
    for (clone.First(); !clone.Eof(); clone.Next()) {
        const auto f = [&clone](const char* name) -> const TField& { return clone.FieldByName(QString::fromLatin1(name)); };
        const QString project = textOf(clone, "ProjNo");
        // The test is for null, not for zero. An untouched row is skipped, but a row with a typed
        // 0 and no project is refused.
        if (project.isEmpty() && f("StartDebitAddup").IsNull() && f("StartLendAddup").IsNull() && f("StartBalance").IsNull()) continue;
        if (project.isEmpty()) throw EDatabaseError(QStringLiteral("项目不能为空，请输入项目！"));
        // A row added in the grid has no ID and gets 0, which marks it for insertion. Amounts are
        // rounded half to even here, unlike the rounded(2) used by the other save methods.
        lines.push_back({f("ID").IsNull() ? 0 : f("ID").AsInteger(), project, toEvenCent(money(f("StartDebitAddup"))),
                         toEvenCent(money(f("StartLendAddup"))), toEvenCent(money(f("StartBalance")))});
    }
    // Worked out before the deletions, since the row the period is taken from may be among those
    // about to go.
    const OpeningPeriod period = ProjectPeriod(company);
    const Variant now(GetServerDateTime(&m_connection));
    TOperationScope tx(m_connection, TOperation::OfObject(OpeningObject, 203));
    const bills::SqlArgs where{{QStringLiteral("Com"), Variant(company)}, {QStringLiteral("Subject"), Variant(subject)}};
    auto stored = bills::openRows(m_connection, QStringLiteral("SELECT ID FROM TCC025 WHERE ComNo = :Com AND SubjectID = :Subject AND COALESCE(OpeningKind, 0) = 0"), where);
    for (stored->First(); !stored->Eof(); stored->Next()) {
        const int id = stored->Fields(0).AsInteger();
        // New lines have ID 0 and so do not keep a stored row from being deleted. If the grid is
        // empty, all of the subject's rows in this selection go.
        if (std::none_of(lines.begin(), lines.end(), [id](const Line& l) { return l.id == id; }))
            bills::execute(m_connection, QStringLiteral("DELETE FROM TCC025 WHERE ID = :ID"), {{QStringLiteral("ID"), Variant(id)}});
    }
    for (const Line& l : lines) {
        bills::SqlArgs args = where;
        args.push_back({QStringLiteral("Proj"), Variant(l.project)});
        args.push_back({QStringLiteral("Debit"), Variant(l.debit)});
        args.push_back({QStringLiteral("Credit"), Variant(l.credit)});
        args.push_back({QStringLiteral("Balance"), Variant(l.balance)});
        // The update also asks for company and subject, so an ID belonging to another subject
        // changes nothing.
        if (l.id > 0) {
            args.push_back({QStringLiteral("ID"), Variant(l.id)});
            bills::execute(m_connection,
                           QStringLiteral("UPDATE TCC025 SET ProjNo = :Proj, StartDebitAddup = :Debit, StartLendAddup = :Credit, StartBalance = :Balance "
                                          "WHERE ID = :ID AND ComNo = :Com AND SubjectID = :Subject"),
                           args);
            continue;
        }
        // Period, user and time are set only on insertion; an updated row keeps those it was made
        // with.
        args.push_back({QStringLiteral("Year"), Variant(period.Year)});
        args.push_back({QStringLiteral("Month"), Variant(period.Month)});
        args.push_back({QStringLiteral("Man"), loginId.trimmed().isEmpty() ? Variant::null() : Variant(loginId.trimmed())});
        args.push_back({QStringLiteral("Now"), now});
        bills::execute(m_connection,
                       QStringLiteral("INSERT INTO TCC025 (ComNo, YearFen, MonthFen, SubjectID, ProjNo, StartDebitAddup, StartLendAddup, StartBalance, "
                                      "WorkoutManNo, WorkoutDt) VALUES (:Com, :Year, :Month, :Subject, :Proj, :Debit, :Credit, :Balance, :Man, :Now)"),
                       args);
    }
    if (OnStep) OnStep(QStringLiteral("Commit"));
    tx.commit();
}

namespace {

} // namespace

// Gives an empty string both for an unknown subject and for one without a foreign currency.
// SaveParties hands the result on as it is, and writeForeignRow stores an empty one as null.
QString TTCC003Rule::ForeignCurrencyOf(const QString& subjectNo) const
{
    auto read = bills::openRows(m_connection, QStringLiteral("SELECT ExteriorMoneyNo FROM TAF134 WHERE SubjectNo = :No"),
                                {{QStringLiteral("No"), Variant(subjectNo.trimmed())}});
    return read->IsEmpty() ? QString() : read->Fields(0).AsString().trimmed();
}

namespace {

// The two lists run in parallel, end, debit, credit, and match the order of the columns in
// LoadForeign's query, which reads them by index.
constexpr const char* LocalFigures[] = {"EndBalance", "CPDebitpSum", "CPLendpSum"};
constexpr const char* ForeignFigures[] = {"ExteriorEndBalance", "ExteriorCPDebitTote", "ExteriorCPLendTote"};

} // namespace

// Fills the dataset with a single row holding the subject's local and foreign figures side by
// side. Unlike LoadParties it refuses a company without an opening period straight away.
void TTCC003Rule::LoadForeign(const QString& comNo, const QString& subjectNo, TDataSet& rows) const
{
    const OpeningPeriod period = PeriodOf(comNo);
    if (!period.Known()) throw EDatabaseError(QStringLiteral("该公司没有总账启用日期，不能录入期初余额。"));
    auto read = bills::openRows(
        m_connection,
        QStringLiteral("SELECT S.JDOrientation, S.ExteriorMoneyNo, S.MoneyKindName, O.EndBalance, O.CPDebitpSum, O.CPLendpSum, F.ExteriorEndBalance, "
                       "F.ExteriorCPDebitTote, F.ExteriorCPLendTote FROM VAF134 S LEFT OUTER JOIN TCC003 O ON O.SubjectNo = S.SubjectNo AND "
                       "O.ComNo = :Com AND O.Year = :Year AND O.Month = :Month LEFT OUTER JOIN TCC037 F ON F.No = O.No WHERE S.SubjectNo = :Subject"),
        {{QStringLiteral("Com"), Variant(comNo.trimmed())}, {QStringLiteral("Year"), Variant(period.Year)},
         {QStringLiteral("Month"), Variant(period.Month)}, {QStringLiteral("Subject"), Variant(subjectNo.trimmed())}});
    // An unknown subject gives the same refusal as one without a foreign currency.
    if (read->IsEmpty() || read->Fields(1).AsString().trimmed().isEmpty()) throw EDatabaseError(QStringLiteral("该科目没有外币核算。"));
    rows.Close();
    rows.FieldDefs().Clear();
    for (const char* name : {"ExteriorStartBalance", "StartBalance", "ExteriorEndBalance", "EndBalance", "ExteriorCPDebitTote", "CPDebitpSum",
                             "ExteriorCPLendTote", "CPLendpSum"})
        rows.FieldDefs().Add(QString::fromLatin1(name), ftCurrency, 0);
    rows.FieldDefs().Add(QStringLiteral("JDOrientation"), ftInteger, 0);
    rows.FieldDefs().Add(QStringLiteral("ExteriorMoneyNo"), ftString, 20);
    rows.FieldDefs().Add(QStringLiteral("MoneyKindName"), ftString, 50);
    rows.CreateDataSet();
    rows.Append();
    rows.FieldByName(QStringLiteral("JDOrientation")).SetValue(Variant(read->Fields(0).AsInteger() == -1 ? -1 : 1));
    rows.FieldByName(QStringLiteral("ExteriorMoneyNo")).SetValue(read->Fields(1).Value());
    rows.FieldByName(QStringLiteral("MoneyKindName")).SetValue(read->Fields(2).Value());
    // Local figures are columns 3 to 5 of the query and foreign ones 6 to 8. Where no record or
    // foreign row is stored the outer joins give nulls, which become zeros here.
    for (int i = 0; i < 3; ++i) {
        setMoney(rows, LocalFigures[i], money(read->Fields(3 + i)));
        setMoney(rows, ForeignFigures[i], money(read->Fields(6 + i)));
    }
    rows.Post();
    // The row is posted before this call, so ForeignYearStart opens and posts its own edit.
    ForeignYearStart(rows);
}

// Recalculates both year-start balances from the other figures of the current row, each within its
// own currency; no exchange rate is involved.
void TTCC003Rule::ForeignYearStart(TDataSet& rows)
{
    const int side = rows.FieldByName(QStringLiteral("JDOrientation")).AsInteger() == -1 ? -1 : 1;
    const auto m = [&rows](const char* f) { return money(rows.FieldByName(QString::fromLatin1(f))); };
    // The row is left in the state it was found in. If it is being edited, the edit stays open and
    // the results join it, so the method can be used while figures are typed without posting them
    // early.
    const bool editing = rows.State() == dsEdit || rows.State() == dsInsert;
    if (!editing) rows.Edit();
    setMoney(rows, "StartBalance", yearStart(side, m("EndBalance"), m("CPDebitpSum"), m("CPLendpSum")));
    setMoney(rows, "ExteriorStartBalance", yearStart(side, m("ExteriorEndBalance"), m("ExteriorCPDebitTote"), m("ExteriorCPLendTote")));
    if (!editing) rows.Post();
}

// Stores the single row of LoadForeign in two places: the local figures in the opening record, and
// local and foreign ones together in its TCC037 row. The year-start balances are not stored, as
// they can be derived.
void TTCC003Rule::SaveForeign(const QString& comNo, const QString& subjectNo, TDataSet& rows, const QString& handlerNo)
{
    const QString company = comNo.trimmed(), subject = subjectNo.trimmed();
    const OpeningPeriod period = PeriodOf(company);
    if (!period.Known()) throw EDatabaseError(QStringLiteral("该公司没有总账启用日期，不能录入期初余额。"));
    if (rows.State() == dsEdit || rows.State() == dsInsert) rows.Post();
    rows.First();
    // Reads from the current row, which is why First comes before it. Both writes below take their
    // figures through it, so the two tables receive the same rounded amounts.
    const auto figure = [&rows](const char* f) { return money(rows.FieldByName(QString::fromLatin1(f))).rounded(2); };
    const Variant today(DateTime::fromQDate(GetServerDateTime(&m_connection).date()));
    TOperationScope tx(m_connection, TOperation::OfObject(OpeningObject, 203));
    bills::callProcedure(m_connection, QStringLiteral("CheckOpeningsOpen;1"), {{QStringLiteral("@ComNo"), Variant(company)}});
    const bills::SqlArgs where{{QStringLiteral("Com"), Variant(company)}, {QStringLiteral("Year"), Variant(period.Year)},
                               {QStringLiteral("Month"), Variant(period.Month)}, {QStringLiteral("Subject"), Variant(subject)}};
    const QString recordSql = QStringLiteral("SELECT No FROM TCC003 WHERE ComNo = :Com AND Year = :Year AND Month = :Month AND SubjectNo = :Subject");
    bills::SqlArgs args = where;
    args.push_back({QStringLiteral("End"), Variant(figure("EndBalance"))});
    args.push_back({QStringLiteral("Debit"), Variant(figure("CPDebitpSum"))});
    args.push_back({QStringLiteral("Credit"), Variant(figure("CPLendpSum"))});
    args.push_back({QStringLiteral("Man"), handlerNo.trimmed().isEmpty() ? Variant::null() : Variant(handlerNo.trimmed())});
    args.push_back({QStringLiteral("Day"), today});
    TBillNumber numbers(&m_connection, QStringLiteral("TCC003"), 1);
    // Looked up before writing, as the answer decides between update and insert and also supplies
    // the No of an existing record.
    auto record = bills::openRows(m_connection, recordSql, where);
    const QString made = writeOpening(m_connection, numbers, args, !record->IsEmpty());
    // Exactly one of the two sources has the number: writeOpening returns it for a record just
    // added, the lookup holds it for one that was there.
    const QString no = record->IsEmpty() ? made : record->Fields(0).AsString().trimmed();
    // A row made here keeps the currency it was made with.
    writeForeignRow(m_connection, no, std::nullopt, {figure("EndBalance"), figure("CPDebitpSum"), figure("CPLendpSum")},
                    {figure("ExteriorEndBalance"), figure("ExteriorCPDebitTote"), figure("ExteriorCPLendTote")},
                    rows.FieldByName(QStringLiteral("ExteriorMoneyNo")).AsString().trimmed());
    if (OnStep) OnStep(QStringLiteral("Commit"));
    tx.commit();
}

// Sets the subject's local and foreign opening to zero, but only where a foreign row exists. The
// rows themselves remain, with their number and currency.
bool TTCC003Rule::ZeroForeign(const QString& comNo, const QString& subjectNo)
{
    const OpeningPeriod period = PeriodOf(comNo);
    auto record = bills::openRows(m_connection,
                                  QStringLiteral("SELECT O.No FROM TCC003 O INNER JOIN TCC037 F ON F.No = O.No WHERE O.ComNo = :Com AND O.Year = :Year "
                                                 "AND O.Month = :Month AND O.SubjectNo = :Subject"),
                                  {{QStringLiteral("Com"), Variant(comNo.trimmed())}, {QStringLiteral("Year"), Variant(period.Year)},
                                   {QStringLiteral("Month"), Variant(period.Month)}, {QStringLiteral("Subject"), Variant(subjectNo.trimmed())}});
    // False means nothing was changed, and no operation was opened for it.
    if (record->IsEmpty()) return false;
    const bills::SqlArgs no{{QStringLiteral("No"), Variant(record->Fields(0).AsString().trimmed())}};
    TOperationScope tx(m_connection, TOperation::OfObject(OpeningObject, 203));
    bills::callProcedure(m_connection, QStringLiteral("CheckOpeningsOpen;1"), {{QStringLiteral("@ComNo"), Variant(comNo.trimmed())}});
    bills::execute(m_connection,
                   QStringLiteral("UPDATE TCC037 SET EndBalance = 0, CPDebitTote = 0, CPLendTote = 0, ExteriorEndBalance = 0, ExteriorCPDebitTote = 0, "
                                  "ExteriorCPLendTote = 0 WHERE No = :No"),
                   no);
    // The opening record repeats the local figures of the foreign row, so both are cleared in the
    // same scope; otherwise the two would disagree.
    bills::execute(m_connection, QStringLiteral("UPDATE TCC003 SET EndBalance = 0, CPDebitpSum = 0, CPLendpSum = 0 WHERE No = :No"), no);
    tx.commit();
    return true;
}

} // namespace orvia::modules::ledger
