/*
 * Imports subjects from a dataset of file rows into the chart, adding unknown codes and updating
 * known ones. Write() first reads the chart and the types, then checks all rows, and only then
 * opens the operation, draws numbers and writes, parents before children. A row that fails a check
 * is put to askDrop, which decides whether the import goes on without it; the rest are written in
 * one operation. Codes are matched without regard to case throughout, by upper-case keys or a
 * comparison that ignores case.
 */
#include "modules/ledger/chart/SubjectCsvImport.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/bills/TBillNumber.h"
#include "framework/data/datamodules/LookupRoutines.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/data/rights/TOperationScope.h"
#include "modules/ledger/chart/TTAF134Rule.h"
#include "platform/core/Exceptions.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

#include <QHash>
#include <QSet>
#include <vector>

namespace orvia::modules::ledger {

namespace {

// The chart's object, whose operations the import runs under.
constexpr int SubjectObject = 3463;

// A subject as the chart had it before the import. The name and the two marks are kept to tell
// what the file changes, the path to find the subject's branch.
struct Stored {
    QString no, name, noPath;
    int party = 0, dept = 0;
};

// One row of the file. A dropped row stays in the list, and the later steps pass over it.
struct CsvRow {
    int line = 0;
    QString code, name, type, parentCode;
    int side = 0;
    bool sideGiven = false;
    Variant party, dept; // null: not in the file
    bool dropped = false;
    QString no; // the subject it writes
};

// A column the file lacks and an empty cell both give an empty text, so the checks for required
// values treat them alike.
QString cell(TDataSet& rows, const char* field)
{
    const TField* f = rows.FindField(QString::fromLatin1(field));
    return f && !f->IsNull() ? f->AsString().trimmed() : QString();
}

// Null means not given, which differs from 0: for a stored subject null leaves the mark alone,
// while 0 switches it off.
Variant mark(TDataSet& rows, const char* field)
{
    const TField* f = rows.FindField(QString::fromLatin1(field));
    return f && !f->IsNull() ? Variant(f->AsBoolean() ? 1 : 0) : Variant::null();
}

} // namespace

// Returns false when askDrop declines or is not set, true after the commit; a repeated code
// throws. The first two checks, like the exception, come before anything is written.
bool SubjectCsvImport::Write(TTAF134Rule& rule, TDataSet& data) const
{
    TADOConnection& connection = *rule.Connection();
    QHash<QString, Stored> byCode; // the chart's codes, upper case
    {
        auto chart = bills::openRows(connection, QStringLiteral("SELECT SubjectNo, SubjectCode, SubjectName, NoPath, CACalcMark, DeptCalcMark FROM TAF134"));
        for (chart->First(); !chart->Eof(); chart->Next())
            byCode.insert(chart->Fields(1).AsString().trimmed().toUpper(),
                          {chart->Fields(0).AsString().trimmed(), chart->Fields(2).AsString().trimmed(), chart->Fields(3).AsString().trimmed(),
                           chart->Fields(4).AsInteger(), chart->Fields(5).AsInteger()});
    }
    // The file's SubjectTypeNo holds the type's name; this turns it into the number to store.
    // Unlike codes, names must match in case.
    QHash<QString, QString> types; // name -> number
    {
        auto rows = bills::openRows(connection, QStringLiteral("SELECT ID, SubjectTypeName FROM TAF135"));
        for (rows->First(); !rows->Eof(); rows->Next()) types.insert(rows->Fields(1).AsString().trimmed(), rows->Fields(0).AsString().trimmed());
    }

    std::vector<CsvRow> rows;
    QHash<QString, int> lineOfCode;
    int line = 0;
    for (data.First(); !data.Eof(); data.Next()) {
        CsvRow r;
        // Counts the data rows from 1; messages and askDrop use this number.
        r.line = ++line;
        r.code = cell(data, "SubjectCode");
        r.name = cell(data, "SubjectName");
        r.type = cell(data, "SubjectTypeNo");
        r.parentCode = cell(data, "ParentSubjectNo");
        // Kept apart from the value because toInt() gives 0 for an empty cell and for text alike:
        // an empty side is reported as missing, "x" as neither debit nor credit.
        r.sideGiven = !cell(data, "JDOrientation").isEmpty();
        r.side = cell(data, "JDOrientation").toInt();
        r.party = mark(data, "CACalcMark");
        r.dept = mark(data, "DeptCalcMark");
        // Two rows of one code leave it unclear which is meant: nothing is written.
        if (!r.code.isEmpty()) {
            if (const auto it = lineOfCode.constFind(r.code.toUpper()); it != lineOfCode.constEnd())
                throw EDatabaseError(QStringLiteral("第%1行与第%2行的科目编码“%3”重复，未导入任何科目。").arg(*it).arg(r.line).arg(r.code));
            lineOfCode.insert(r.code.toUpper(), r.line);
        }
        rows.push_back(std::move(r));
    }
    // The row is marked before asking, so on a yes the import simply goes on without it. Without
    // an askDrop the answer is no, and the first failing row ends the import.
    const auto fail = [this](CsvRow& r, const QString& cause) {
        r.dropped = true;
        return askDrop && askDrop(r.line, cause);
    };
    for (CsvRow& r : rows) {
        QString cause;
        if (r.code.isEmpty()) cause = QStringLiteral("科目简称不能为空");
        else if (r.name.isEmpty()) cause = QStringLiteral("科目名称不能为空");
        else if (!r.sideGiven) cause = QStringLiteral("借贷方向不能为空");
        else if (r.side != 1 && r.side != -1) cause = QStringLiteral("科目的余额方向只能是借方或贷方。");
        else if (r.type.isEmpty()) cause = QStringLiteral("科目类型不能为空");
        else if (!types.contains(r.type)) cause = QStringLiteral("科目类型“%1”不存在").arg(r.type);
        // Only the first cause found for a row is reported.
        if (!cause.isEmpty() && !fail(r, cause)) return false;
    }
    // A parent is in the chart or kept in the file; a row whose parent is
    // neither fails, and so may its children.
    for (bool changed = true; changed;) {
        changed = false;
        // The kept codes are those at the start of the pass. If A fails for its missing parent,
        // its child B still passes; the second pass drops B, and a third finds nothing and ends
        // the loop. Each further pass needs a new drop, so it always ends.
        QSet<QString> kept;
        for (const CsvRow& r : rows)
            if (!r.dropped) kept.insert(r.code.toUpper());
        for (CsvRow& r : rows)
            if (!r.dropped && !r.parentCode.isEmpty() && !byCode.contains(r.parentCode.toUpper()) && !kept.contains(r.parentCode.toUpper())) {
                changed = true;
                if (!fail(r, QStringLiteral("上级科目“%1”不存在").arg(r.parentCode))) return false;
            }
    }

    bool adds = false;
    for (const CsvRow& r : rows) adds = adds || (!r.dropped && !byCode.contains(r.code.toUpper()));
    // The rule's own object is used when it is a positive number, otherwise the constant. One new
    // subject is enough for operation 201; if all rows only update, it is 203.
    TOperationScope tx(connection, TOperation::OfObject(rule.ObjectNo.toIntOr(0) > 0 ? rule.ObjectNo.toIntOr(0) : SubjectObject, adds ? 201 : 203));
    TBillNumber numbers(&connection, QStringLiteral("TAF134"), 2);
    QHash<QString, QString> numberOfCode; // upper code -> subject number, the chart's and the file's
    for (auto it = byCode.cbegin(); it != byCode.cend(); ++it) numberOfCode.insert(it.key(), it->no);
    // All numbers are settled before the first write, so a child can name its parent's number
    // wherever the parent stands in the file. A known code keeps its number; a new one gets "SB"
    // and the next of the sequence.
    for (CsvRow& r : rows) {
        if (r.dropped) continue;
        const auto stored = byCode.constFind(r.code.toUpper());
        r.no = stored != byCode.constEnd() ? stored->no : QStringLiteral("SB") + numbers.DrawSequence(1).front().toString();
        numberOfCode.insert(r.code.toUpper(), r.no);
    }
    // The rule's operator goes before the one logged in; with neither it stays empty. It is
    // recorded with changed names below.
    const QString operatorNo =
        !rule.OperatorNo.isEmpty() ? rule.OperatorNo : TvqDM::Instance() ? TvqDM::Instance()->LoginInfo.HandlerNo.trimmed() : QString();
    const QString day = GetServerDateTime(&connection).date().toString(QStringLiteral("yyyy-MM-dd"));
    // Parents first, so that each path is made from its parent's.
    QSet<QString> written;
    // Calls itself for the parent's row first: with 100101 under 1001 listed before 1001, the row
    // of 1001 is written first. A row counts as written before its parent is visited, so two rows
    // naming each other as parent do not call each other without end; the depth limit bounds long
    // chains.
    std::function<void(CsvRow&, int)> write = [&](CsvRow& r, int depth) {
        if (r.dropped || written.contains(r.no)) return;
        written.insert(r.no);
        if (!r.parentCode.isEmpty() && depth < 64)
            for (CsvRow& up : rows)
                if (up.code.compare(r.parentCode, Qt::CaseInsensitive) == 0) write(up, depth + 1);
        // Found among the chart's and the file's codes together, so a parent that is only in the
        // chart needs no row in the file.
        const QString parent = r.parentCode.isEmpty() ? QString() : numberOfCode.value(r.parentCode.toUpper());
        const bills::SqlArgs args{{QStringLiteral("No"), Variant(r.no)},
                                  {QStringLiteral("Code"), Variant(r.code)},
                                  {QStringLiteral("Name"), Variant(r.name)},
                                  {QStringLiteral("Type"), Variant(types.value(r.type))},
                                  {QStringLiteral("Parent"), parent.isEmpty() ? Variant::null() : Variant(parent)},
                                  {QStringLiteral("Side"), Variant(r.side)}};
        const auto stored = byCode.constFind(r.code.toUpper());
        if (stored == byCode.constEnd()) {
            bills::SqlArgs all = args;
            // A new subject has no earlier mark to keep, so one that is not given becomes 0.
            all.push_back({QStringLiteral("Party"), r.party.isNull() ? Variant(0) : r.party});
            all.push_back({QStringLiteral("Dept"), r.dept.isNull() ? Variant(0) : r.dept});
            bills::execute(connection,
                           QStringLiteral("INSERT INTO TAF134 (SubjectNo, SubjectCode, SubjectName, SubjectTypeNo, ParentSubjectNo, JDOrientation, "
                                          "CACalcMark, DeptCalcMark, StartState) VALUES (:No, :Code, :Name, :Type, :Parent, :Side, :Party, :Dept, 1)"),
                           all);
        } else {
            // The marks are left out of this statement: the loop after it writes one only if the
            // file gives it and it differs from the stored value. With 0 stored and 1 in the file,
            // all subjects whose path begins with the stored path get 1.
            bills::execute(connection,
                           QStringLiteral("UPDATE TAF134 SET SubjectCode = :Code, SubjectName = :Name, SubjectTypeNo = :Type, ParentSubjectNo = :Parent, "
                                          "JDOrientation = :Side WHERE SubjectNo = :No"),
                           args);
            // A changed mark goes to the whole branch, as the chart's own save does.
            for (const auto& [field, now, before] : {std::tuple{"CACalcMark", r.party, stored->party}, {"DeptCalcMark", r.dept, stored->dept}})
                if (!now.isNull() && now.toInt() != before && !stored->noPath.isEmpty())
                    bills::execute(connection, QStringLiteral("UPDATE TAF134 SET %1 = :On WHERE LEFT(NoPath, LEN(:Path)) = :Path").arg(QLatin1String(field)),
                                   {{QStringLiteral("On"), now}, {QStringLiteral("Path"), Variant(stored->noPath)}});
            // Keeps the former name with the operator and the server's day, and only when the name
            // really differs, so importing the same file again adds no entries.
            if (stored->name != r.name)
                bills::execute(connection,
                               QStringLiteral("INSERT INTO TAS061 (NoType, No, PrimaryName, HandlerNo, HandleTime) VALUES ('6', :No, :Old, :Man, :Day)"),
                               {{QStringLiteral("No"), Variant(r.no)}, {QStringLiteral("Old"), Variant(stored->name)},
                                {QStringLiteral("Man"), Variant(operatorNo)}, {QStringLiteral("Day"), Variant(day)}});
        }
        // Runs once the row and its parent are stored, since the path is made from both, and on
        // the same connection, so it belongs to the operation.
        ExecUpdateTreePath(QStringLiteral("TAF134"), QStringLiteral("SubjectNo"), Variant(r.no), QStringLiteral("SubjectName"),
                           QStringLiteral("ParentSubjectNo"), QStringLiteral("NoPath"), QStringLiteral("NamePath"), QStringLiteral("SubjectLevel"),
                           &connection);
    };
    // Rows already written as someone's parent are passed over.
    for (CsvRow& r : rows) write(r, 0);
    tx.commit();
    return true;
}

} // namespace orvia::modules::ledger
