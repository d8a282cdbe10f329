/*
 * Reads and writes the dictionary of help texts in TAF302: search, single entries, and the import
 * of a whole sheet. Each write runs in a TOperationScope of the help-editing operation and counts
 * only once commit is reached. New entries get their numbers from PhraseNumbers before that scope
 * opens. Help rows refer to an entry by its number, so changing an entry, or replacing one in an
 * import, keeps the number while deleting one clears the links.
 */
#include "modules/help/editing/HelpPhrases.h"

#include "framework/common/TextSearchConditions.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/bills/TBillNumber.h"
#include "framework/data/rights/TOperationScope.h"
#include "modules/help/editing/HelpEditRows.h"
#include "platform/db/Field.h"

#include <QHash>
#include <QSet>

namespace orvia::help {

namespace {

THelpPhrase phraseOf(TDataSet& rows)
{
    const auto text = [&](const char* f) { return rows.FieldByName(QString::fromLatin1(f)).AsString(); };
    return {text("PhraseNo").trimmed(), text("PhraseName"), text("PhraseText"), text("SysName")};
}

// A value of blanks only is stored as NULL, so an entry without a system has one form in the
// table.
Variant textOrNull(const QString& value) { return value.trimmed().isEmpty() ? Variant::null() : Variant(value.trimmed()); }

// A new number of the counter that no entry holds yet (entries may come from other account sets).
class PhraseNumbers {
public:
    explicit PhraseNumbers(TADOConnection& connection) : m_connection(connection), m_numbers(&connection, QStringLiteral("TAF302"), 1)
    {
        // The numbers in use are read once, at construction, and compared trimmed, as the drawn
        // ones are.
        auto rows = bills::openRows(connection, QStringLiteral("SELECT PhraseNo FROM TAF302"));
        for (rows->First(); !rows->Eof(); rows->Next()) m_used.insert(rows->Fields(0).AsString().trimmed());
    }
    QString next() { return take(1).front(); }
    // `count` new numbers, drawn from the counter in as few calls as the numbers taken allow.
    QStringList take(int count)
    {
        QStringList out;
        // Draws only what is still lacking. For three numbers the counter gives 101, 102 and 103;
        // if 102 is in use, the next round asks for one more. When the counter gives nothing the
        // loop ends and empty strings fill the list, so the result has the length asked for and
        // next can take its front.
        while (out.size() < count) {
            const std::vector<Variant> drawn = m_numbers.DrawSequence(int(count - out.size()));
            if (drawn.empty()) break;
            for (const Variant& v : drawn) {
                const QString no = v.toString().trimmed();
                if (no.isEmpty() || m_used.contains(no)) continue;
                // Marked as used at once, so that this object never hands out a number twice.
                m_used.insert(no);
                out << no;
            }
        }
        while (out.size() < count) out << QString();
        return out;
    }

private:
    TADOConnection& m_connection;
    TBillNumber m_numbers;
    QSet<QString> m_used;
};

// Opens no transaction of its own; both callers hold one. Name and system are trimmed, but the
// text keeps its blanks and line breaks.
void insertPhrase(TADOConnection& connection, const QString& no, const THelpPhrase& p)
{
    bills::execute(connection,
                   QStringLiteral("INSERT INTO TAF302 (PhraseNo, PhraseName, PhraseText, SysName) VALUES (:No, :Name, :Text, :Sys)"),
                   {{QStringLiteral("No"), Variant(no)},
                    {QStringLiteral("Name"), Variant(p.name.trimmed())},
                    {QStringLiteral("Text"), Variant(p.text)},
                    {QStringLiteral("Sys"), textOrNull(p.sysName)}});
}

} // namespace

QList<THelpPhrase> LoadHelpPhrases(TADOConnection& connection, const QString& sysName, const QString& name, const QString& text)
{
    QStringList terms;
    bills::SqlArgs args;
    const std::pair<const char*, QString> filters[] = {{"SysName", sysName}, {"PhraseName", name}, {"PhraseText", text}};
    for (const auto& [column, value] : filters) {
        // A blank filter adds no condition, so with all three blank every entry is read, as
        // MatchDictionary needs.
        if (value.trimmed().isEmpty()) continue;
        // The column also names the parameter: "PhraseName" gives PhraseName LIKE :PhraseName. The
        // typed value travels as a parameter and is never part of the statement.
        terms << QStringLiteral("%1 LIKE :%1 ESCAPE '\\'").arg(QString::fromLatin1(column));
        args.push_back({QString::fromLatin1(column), Variant(LikeContainsPattern(value.trimmed()))});
    }
    auto rows = bills::openRows(connection,
                                QStringLiteral("SELECT PhraseNo, PhraseName, PhraseText, SysName FROM TAF302") +
                                    (terms.isEmpty() ? QString() : u" WHERE " + terms.join(QStringLiteral(" AND "))) +
                                    QStringLiteral(" ORDER BY PhraseName, ID"),
                                args);
    QList<THelpPhrase> out;
    for (rows->First(); !rows->Eof(); rows->Next()) out << phraseOf(*rows);
    return out;
}

THelpPhrase FindHelpPhrase(TADOConnection& connection, const QString& phraseNo)
{
    auto rows = bills::openRows(connection, QStringLiteral("SELECT PhraseNo, PhraseName, PhraseText, SysName FROM TAF302 WHERE PhraseNo = :No"),
                                {{QStringLiteral("No"), Variant(phraseNo.trimmed())}});
    return rows->IsEmpty() ? THelpPhrase{} : phraseOf(*rows);
}

// The reason an entry can't be saved, or an empty string when it can. AddHelpPhrase and
// ChangeHelpPhrase don't ask for it, so their caller has to.
QString HelpPhraseRefusal(const THelpPhrase& phrase)
{
    if (phrase.name.trimmed().isEmpty()) return QStringLiteral("字典名称不允许为空。");
    if (phrase.text.trimmed().isEmpty()) return QStringLiteral("字典内容不允许为空。");
    return {};
}

// The entry's own phraseNo is ignored; the number returned is the one it was stored under.
QString AddHelpPhrase(TADOConnection& connection, const THelpPhrase& phrase)
{
    PhraseNumbers numbers(connection);
    const QString no = numbers.next();
    TOperationScope scope(connection, HelpEditOperation());
    insertPhrase(connection, no, phrase);
    scope.commit();
    return no;
}

// The number only finds the entry and is never changed, so linked help rows show the new text. A
// number no entry has changes nothing.
void ChangeHelpPhrase(TADOConnection& connection, const THelpPhrase& phrase)
{
    TOperationScope scope(connection, HelpEditOperation());
    bills::execute(connection, QStringLiteral("UPDATE TAF302 SET PhraseName = :Name, PhraseText = :Text, SysName = :Sys WHERE PhraseNo = :No"),
                   {{QStringLiteral("Name"), Variant(phrase.name.trimmed())},
                    {QStringLiteral("Text"), Variant(phrase.text)},
                    {QStringLiteral("Sys"), textOrNull(phrase.sysName)},
                    {QStringLiteral("No"), Variant(phrase.phraseNo)}});
    scope.commit();
}

void DeleteHelpPhrase(TADOConnection& connection, const QString& phraseNo)
{
    const bills::SqlArgs args{{QStringLiteral("No"), Variant(phraseNo.trimmed())}};
    // Both statements share one transaction, so no help row is left pointing at a text that is
    // gone.
    TOperationScope scope(connection, HelpEditOperation());
    bills::execute(connection, QStringLiteral("DELETE FROM TAF302 WHERE PhraseNo = :No"), args);
    bills::execute(connection, QStringLiteral("UPDATE TAF301 SET HelpPhraseNo = NULL WHERE HelpPhraseNo = :No"), args);
    scope.commit();
}

QString TPhraseImportReport::Text() const
{
    // The failure lines already end in a line break and are joined without a separator.
    return QStringLiteral("共有%1条记录，成功导入%2条记录，有%3条记录无法导入\r\n\r\n").arg(rows).arg(imported).arg(failed) +
           failures.join(QString());
}

// Works in two passes: the rows are first checked and given numbers in memory, then written in one
// transaction. A failed insert therefore leaves the dictionary as it was. Rows without a name are
// reported and do not stop the others.
TPhraseImportReport ImportHelpPhrases(TADOConnection& connection, const QList<TPhraseSheetRow>& rows, TPhraseImportMode mode,
                                      const std::function<void(int row)>& progress)
{
    TPhraseImportReport report;
    report.rows = int(rows.size());
    // Replaced, an entry keeps the number its name had: the help rows linked to it stay linked.
    QHash<QString, QString> kept;
    if (mode == TPhraseImportMode::Replace)
        for (const THelpPhrase& p : LoadHelpPhrases(connection))
            if (!kept.contains(p.name.trimmed())) kept.insert(p.name.trimmed(), p.phraseNo);
    PhraseNumbers numbers(connection);
    QList<std::pair<QString, THelpPhrase>> added;
    QSet<QString> taken;
    qsizetype fresh = 0; // rows still waiting for a new number
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const TPhraseSheetRow& r = rows[i];
        if (progress) progress(int(i) + 1);
        if (r.name.trimmed().isEmpty()) {
            ++report.failed;
            // The sheet's line: its headers are the first.
            report.failures << QStringLiteral("第%1行导入失败,字典名称为空!\r\n").arg(i + 2);
            continue;
        }
        QString no = kept.value(r.name.trimmed());
        // A kept number is given out once. If "A" had number 5 and the sheet holds "A", "A" and
        // "B", the first "A" keeps 5 while the second and "B" wait for new numbers, so fresh is 2.
        // Outside Replace mode kept is empty and each named row waits.
        if (!no.isEmpty() && !taken.contains(no)) taken.insert(no);
        else {
            no.clear();
            ++fresh;
        }
        added.append({no, THelpPhrase{no, r.name, r.text, r.sysName}});
        ++report.imported;
    }
    // The new numbers in one draw.
    const QStringList drawn = numbers.take(int(fresh));
    qsizetype next = 0;
    // Fills the gaps in sheet order and puts the number into the entry too.
    for (auto& [no, phrase] : added)
        if (no.isEmpty()) phrase.phraseNo = no = drawn.value(next++);
    TOperationScope scope(connection, HelpEditOperation());
    // The numbers in use were read before this delete, so a new entry never gets the number of one
    // being replaced, and an old link can't end up on a different text.
    if (mode == TPhraseImportMode::Replace) bills::execute(connection, QStringLiteral("DELETE FROM TAF302"));
    for (const auto& [no, phrase] : added) insertPhrase(connection, no, phrase);
    scope.commit();
    return report;
}

// Gives each blank cell the nearest filled value above it: "A", "", "B", " " becomes "A", "A",
// "B", "B". Blank cells before the first filled one become empty strings, and the number of cells
// stays the same.
QStringList FillDown(const QStringList& cells)
{
    QStringList out;
    QString above;
    for (const QString& cell : cells) {
        if (!cell.trimmed().isEmpty()) above = cell;
        out << (cell.trimmed().isEmpty() ? above : cell);
    }
    return out;
}

} // namespace orvia::help
