/*
 * Builds, sums and saves a company's opening figures as one flat table with a row per pair of item
 * and subject. Load fills the caller's dataset from the chart of subjects, the stored openings and
 * the items, then hands it to RollUp, which can run again on the same dataset after a leaf's
 * figures change. Only leaves carry figures of their own: RollUp derives the subjects above them,
 * and Save sends the leaves alone to the server. The working data lives in the dataset, not in the
 * rule, so RollUp and Save need one with the fields Load defines.
 */
#include "modules/statements/openings/TTCC025Rule.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TServerClock.h"
#include "platform/core/Currency.h"
#include "platform/db/Field.h"

#include <QHash>
#include <QSet>

namespace orvia::modules::statements {

namespace {

// Load and StoredMonth both filter TCC025 by this kind, so the figures and their month come from
// the same set of rows.
constexpr int ItemOpeningKind = 1;

// Null counts as zero, so an amount left blank can be added and compared like any other.
Currency money(const TField& f) { return f.IsNull() ? Currency() : f.AsCurrency(); }

Variant text(const QString& s) { return s.isEmpty() ? Variant::null() : Variant(s); }

} // namespace

void TTCC025Rule::Load(const QString& comNo, TClientDataSet& rows) const
{
    const QString company = comNo.trimmed();
    rows.Close();
    rows.FieldDefs().Clear();
    // The order is binding: AppendRecord below fills the fields by position, so a field added or
    // moved here needs the same change there.
    for (const auto& [name, type, size] :
         {std::tuple{"CalcProjNo", ftString, 30}, {"CalcProjName", ftString, 50}, {"NamePath", ftString, 500}, {"SubjectID", ftString, 20},
          {"SubjectCode", ftString, 30}, {"SubjectName", ftString, 50}, {"ParentSubjectNo", ftString, 20}, {"SubjectPath", ftString, 500},
          {"IFLastLevel", ftInteger, 0}, {"JDOrientation", ftInteger, 0}, {"JDOrientation2", ftString, 2}, {"StartDebitAddup", ftCurrency, 0},
          {"StartLendAddup", ftCurrency, 0}, {"StartBalance2", ftCurrency, 0}})
        rows.FieldDefs().Add(QString::fromLatin1(name), type, size);
    // Created before the company number is checked, so an empty number leaves an open dataset
    // without rows instead of a closed one.
    rows.CreateDataSet();
    if (company.isEmpty()) return;

    struct Subject {
        QString no, code, name, parent, path;
        int side = 1;
        bool marked = false;
    };
    std::vector<Subject> subjects;
    QSet<QString> parents, kept;
    auto chart = bills::openRows(m_connection, QStringLiteral("SELECT SubjectNo, SubjectCode, SubjectName, ParentSubjectNo, NoPath, JDOrientation, "
                                                              "CalcProjMark FROM TAF134 ORDER BY NoPath"));
    for (chart->First(); !chart->Eof(); chart->Next()) {
        Subject s{chart->Fields(0).AsString().trimmed(), chart->Fields(1).AsString().trimmed(), chart->Fields(2).AsString().trimmed(),
                  chart->Fields(3).AsString().trimmed(), chart->Fields(4).AsString().trimmed(), chart->Fields(5).AsInteger() == -1 ? -1 : 1,
                  chart->Fields(6).AsBoolean()};
        // The set is complete only after the whole chart is read, which is why the leaf flag is
        // worked out later, when the rows are appended.
        if (!s.parent.isEmpty()) parents.insert(s.parent);
        // A subject kept by item brings the subjects above it, which sum it.
        if (s.marked)
            for (const QString& above : s.path.split(u'/', Qt::SkipEmptyParts)) kept.insert(above);
        subjects.push_back(std::move(s));
    }
    // The tab keeps the two parts of the key apart: item "1" with subject "23" does not meet item
    // "12" with subject "3". Both parts are trimmed here and at the lookup, or padded columns
    // would miss each other.
    QHash<QString, std::pair<Currency, Currency>> stored;
    auto openings = bills::openRows(m_connection,
                                    QStringLiteral("SELECT ProjNo, SubjectID, StartDebitAddup, StartLendAddup FROM TCC025 WHERE ComNo = :C AND OpeningKind = :K"),
                                    {{QStringLiteral("C"), Variant(company)}, {QStringLiteral("K"), Variant(ItemOpeningKind)}});
    for (openings->First(); !openings->Eof(); openings->Next())
        stored.insert(openings->Fields(0).AsString().trimmed() + u'\t' + openings->Fields(1).AsString().trimmed(),
                      {money(openings->Fields(2)), money(openings->Fields(3))});
    auto items = bills::openRows(m_connection, QStringLiteral("SELECT CalcProjNo, CalcProjName, NamePath FROM TCC024 WHERE StopUseState = 1 ORDER BY NoPath"));
    for (items->First(); !items->Eof(); items->Next()) {
        const QString item = items->Fields(0).AsString().trimmed();
        for (const Subject& s : subjects) {
            if (!kept.contains(s.no)) continue;
            // A pair with no stored opening gets zero on both sides, so each item still receives a
            // row for every kept subject.
            const auto figures = stored.value(item + u'\t' + s.no);
            // The balance is taken on the subject's own side: debit 30 and credit 100 give 70 for
            // side -1 and -70 for side 1.
            rows.AppendRecord(std::vector<Variant>{Variant(item), text(items->Fields(1).AsString().trimmed()), text(items->Fields(2).AsString().trimmed()),
                                                   Variant(s.no), text(s.code), text(s.name), text(s.parent), text(s.path), Variant(parents.contains(s.no) ? 0 : 1),
                                                   Variant(s.side), Variant(s.side == -1 ? QStringLiteral("贷") : QStringLiteral("借")), Variant(figures.first),
                                                   Variant(figures.second),
                                                   Variant(s.side == -1 ? figures.second - figures.first : figures.first - figures.second)});
        }
    }
    // Replaces whatever was stored for subjects above the leaves with the sums of their leaves.
    RollUp(rows);
    rows.First();
}

// Works in two passes: the first gathers sums from the leaves through a clone, the second writes
// them into the rows and renews each balance. Leaves keep their debit and credit.
void TTCC025Rule::RollUp(TClientDataSet& rows)
{
    if (!rows.Active()) return;
    // Each leaf's figures added to every subject above it of the same item.
    QHash<QString, std::pair<Currency, Currency>> sums;
    TDataSet copy;
    copy.Clone(rows);
    for (copy.First(); !copy.Eof(); copy.Next()) {
        if (copy.FieldByName(QStringLiteral("IFLastLevel")).AsInteger() != 1) continue;
        const QString item = copy.FieldByName(QStringLiteral("CalcProjNo")).AsString();
        const QStringList path = copy.FieldByName(QStringLiteral("SubjectPath")).AsString().split(u'/', Qt::SkipEmptyParts);
        // The last part of the path is the leaf itself and is left out: "1/12/123" adds to 1 and
        // 12. The parts must be subject numbers, because the second pass looks the sums up by
        // SubjectID.
        for (int i = 0; i + 1 < path.size(); ++i) {
            auto& sum = sums[item + u'\t' + path[i]];
            sum.first += money(copy.FieldByName(QStringLiteral("StartDebitAddup")));
            sum.second += money(copy.FieldByName(QStringLiteral("StartLendAddup")));
        }
    }
    // The second pass moves the cursor through the rows; the bookmark brings it back to where the
    // caller had it.
    const TBookmark at = rows.GetBookmark();
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const bool leaf = rows.FieldByName(QStringLiteral("IFLastLevel")).AsInteger() == 1;
        const auto sum = sums.value(rows.FieldByName(QStringLiteral("CalcProjNo")).AsString() + u'\t' + rows.FieldByName(QStringLiteral("SubjectID")).AsString());
        const Currency debit = leaf ? money(rows.FieldByName(QStringLiteral("StartDebitAddup"))) : sum.first;
        const Currency credit = leaf ? money(rows.FieldByName(QStringLiteral("StartLendAddup"))) : sum.second;
        const Currency balance = rows.FieldByName(QStringLiteral("JDOrientation")).AsInteger() == -1 ? credit - debit : debit - credit;
        // Rows whose figures already agree are passed over, so a change to one leaf posts little
        // more than that leaf and the subjects above it.
        if (!leaf && money(rows.FieldByName(QStringLiteral("StartDebitAddup"))) == debit && money(rows.FieldByName(QStringLiteral("StartLendAddup"))) == credit &&
            money(rows.FieldByName(QStringLiteral("StartBalance2"))) == balance)
            continue;
        if (leaf && money(rows.FieldByName(QStringLiteral("StartBalance2"))) == balance) continue;
        rows.Edit();
        rows.FieldByName(QStringLiteral("StartDebitAddup")).SetValue(Variant(debit));
        rows.FieldByName(QStringLiteral("StartLendAddup")).SetValue(Variant(credit));
        rows.FieldByName(QStringLiteral("StartBalance2")).SetValue(Variant(balance));
        rows.Post();
    }
    rows.GotoBookmark(at);
}

std::pair<QDate, QString> TTCC025Rule::StoredMonth(const QString& comNo) const
{
    auto kept = bills::openRows(m_connection,
                                QStringLiteral("SELECT O.YearFen, O.MonthFen, E.EmpNm FROM TCC025 O LEFT OUTER JOIN TAF074 E ON E.EmpNo = O.WorkoutManNo "
                                               "WHERE O.ComNo = :C AND O.OpeningKind = :K ORDER BY O.ID"),
                                {{QStringLiteral("C"), Variant(comNo.trimmed())}, {QStringLiteral("K"), Variant(ItemOpeningKind)}});
    // The first row by ID speaks for the whole set. A year of zero or less counts as no stored
    // month, and a month outside 1 to 12 is clamped so that the date stays valid.
    if (kept->IsEmpty() || kept->Fields(0).AsInteger() <= 0) return {};
    return {QDate(kept->Fields(0).AsInteger(), std::clamp(kept->Fields(1).AsInteger(), 1, 12), 1), kept->Fields(2).AsString().trimmed()};
}

QDate TTCC025Rule::FirstMonth(const QString& comNo) const
{
    auto closed = bills::openRows(m_connection, QStringLiteral("SELECT MAX(YearFen * 12 + MonthFen) FROM TCC004 WHERE ComNo = :C AND TotalCheckoutState = 1"),
                                  {{QStringLiteral("C"), Variant(comNo.trimmed())}});
    // MAX over no rows still returns one row holding null, so IsEmpty alone would not tell that no
    // month is closed.
    if (!closed->IsEmpty() && !closed->Fields(0).IsNull() && closed->Fields(0).AsInteger() > 0) {
        const int n = closed->Fields(0).AsInteger();
        // The remainder is already the next month: 2024-03 is 24291, giving 2024 and 3 + 1, April.
        // December 2024 is 24300, which divides to 2025 with remainder 0, giving January 2025.
        return QDate(n / 12, n % 12 + 1, 1);
    }
    const QDate today = GetServerDateTime(&m_connection).date();
    return QDate(today.year(), today.month(), 1);
}

void TTCC025Rule::Save(const QString& comNo, const QDate& month, TClientDataSet& rows) const
{
    // A row still being edited is posted first, so that its typed figures are among those sent.
    if (rows.State() != dsBrowse) rows.Post();
    QStringList lines;
    TDataSet copy;
    copy.Clone(rows);
    for (copy.First(); !copy.Eof(); copy.Next())
        if (copy.FieldByName(QStringLiteral("IFLastLevel")).AsInteger() == 1)
            lines << QStringList{copy.FieldByName(QStringLiteral("CalcProjNo")).AsString(), copy.FieldByName(QStringLiteral("SubjectID")).AsString(),
                                 money(copy.FieldByName(QStringLiteral("StartDebitAddup"))).toString(),
                                 money(copy.FieldByName(QStringLiteral("StartLendAddup"))).toString()}
                         .join(u'\t');
    bills::callProcedure(m_connection, QStringLiteral("SaveItemOpenings;1"),
                         {{QStringLiteral("@ComNo"), Variant(comNo.trimmed())}, {QStringLiteral("@YearMonth"), Variant(DateTime::fromQDate(month))},
                          {QStringLiteral("@Rows"), Variant(lines.join(u'\n'))}});
}

} // namespace orvia::modules::statements
