/*
 * Reads the approval steps of one bill and turns them into display rows, a progress code and a
 * list of registered field names. LoadExamineFlowView collects the steps with their approvers,
 * resolves the employee numbers to names in one query and appends the rows to a dataset that needs
 * the fields CreateExamineFlowViewDataSet makes. BillExamineProgress and ExamineRegisteredFields
 * run queries of their own and do not need that dataset.
 */
#include "framework/data/bills/ClientExamineReaders.h"

#include "framework/data/bills/BillSql.h"
#include "platform/db/DataSet.h"

#include <QHash>
#include <set>

namespace orvia::bills {

namespace {

// One step as readSteps delivers it. The approvers are those who approved a done step, or those
// who may approve an open one, so the code that shows names can treat both alike.
struct StepRow {
    int listNo = 0;
    int originType = 0;
    QString handleNo;
    QString handleName;
    bool done = false;
    bool inTurn = false;
    QStringList approvers; // employee numbers
    Variant time;
};

QStringList splitNumbers(const QString& list)
{
    // Items that are blank after trimming are dropped as well: "12, ,15," gives 12 and 15.
    QStringList out;
    for (const QString& item : list.split(u',', Qt::SkipEmptyParts))
        if (const QString no = item.trimmed(); !no.isEmpty()) out << no;
    return out;
}

// Works with two queries: the first gives the steps and, from a comma list, the approvers of done
// steps; the second gives the candidates, which are grouped by ListNo in memory. The result keeps
// the order of Sn and ID, on which the choice of the marked row depends.
std::vector<StepRow> readSteps(const QString& billNo, const QString& kind, TADOConnection& connection)
{
    const SqlArgs bill = {{QStringLiteral("Kind"), kind}, {QStringLiteral("BlNo"), billNo}};
    auto rows = openRows(connection,
                         QStringLiteral("SELECT ListNo, OriginTypeNo, HandleNo, HandleName, DealWithExamineMark, "
                                        "AlreadyExamineMark, ExamineManNo, ExamineTime FROM VAW021_01 "
                                        "WHERE BlKindNo = :Kind AND BlNo = :BlNo ORDER BY Sn, ID"),
                         bill);
    std::vector<StepRow> steps;
    for (rows->First(); !rows->Eof(); rows->Next()) {
        StepRow s;
        s.listNo = rows->FieldByName(QStringLiteral("ListNo")).AsInteger();
        s.originType = rows->FieldByName(QStringLiteral("OriginTypeNo")).AsInteger();
        s.handleNo = rows->FieldByName(QStringLiteral("HandleNo")).AsString();
        s.handleName = rows->FieldByName(QStringLiteral("HandleName")).AsString();
        s.done = rows->FieldByName(QStringLiteral("AlreadyExamineMark")).AsBoolean();
        // An answered step is not in turn even while its DealWithExamineMark is still set.
        // BillExamineProgress counts by the same rule.
        s.inTurn = !s.done && rows->FieldByName(QStringLiteral("DealWithExamineMark")).AsBoolean();
        if (s.done) s.approvers = splitNumbers(rows->FieldByName(QStringLiteral("ExamineManNo")).AsString());
        s.time = rows->FieldByName(QStringLiteral("ExamineTime")).Value();
        steps.push_back(std::move(s));
    }
    // Everyone who may approve an open step, in the order they were added.
    auto approvers = openRows(connection,
                              QStringLiteral("SELECT ListNo, ExamineManNo FROM TAW022 WHERE ListNo IN "
                                             "(SELECT ListNo FROM TAW021 WHERE BlKindNo = :Kind AND BlNo = :BlNo) "
                                             "ORDER BY ID"),
                              bill);
    QHash<int, QStringList> byList;
    for (approvers->First(); !approvers->Eof(); approvers->Next())
        byList[approvers->Fields(0).AsInteger()] << approvers->Fields(1).AsString().trimmed();
    // Done steps are skipped, or the candidates would replace those who really approved. An open
    // step without candidates gets an empty list.
    for (StepRow& s : steps)
        if (!s.done) s.approvers = byList.value(s.listNo);
    return steps;
}

// Employee number to name, in the employees' own order, for the numbers given.
std::vector<std::pair<QString, QString>> readEmployees(const std::set<QString>& numbers, TADOConnection& connection)
{
    std::vector<std::pair<QString, QString>> out;
    // Without numbers the statement would contain "IN ()", which is not valid SQL.
    if (numbers.empty()) return out;
    SqlArgs args;
    QStringList marks;
    for (const QString& no : numbers) {
        // The index is taken before the argument is added, so mark and argument agree: two numbers
        // give ":E0,:E1" with the arguments E0 and E1.
        const QString name = QStringLiteral("E%1").arg(args.size());
        marks << u':' + name;
        args.emplace_back(name, no);
    }
    auto rows = openRows(connection,
                         QStringLiteral("SELECT EmpNo, EmpNm FROM TAF074 WHERE EmpNo IN (") + marks.join(u',') +
                             QStringLiteral(") ORDER BY ID"),
                         args);
    for (rows->First(); !rows->Eof(); rows->Next()) out.emplace_back(rows->Fields(0).AsString(), rows->Fields(1).AsString());
    return out;
}

QString approverNames(const StepRow& step, const std::vector<std::pair<QString, QString>>& employees)
{
    // A step of origin type -1 may lack approvers; it then shows an empty text instead of the
    // warning.
    if (step.approvers.isEmpty() && step.originType != -1) return MissingApproverText();
    QStringList names;
    // Going through the employees puts the names in their order, whatever the order in the step. A
    // number without an employee row adds no name, so the text can be empty although the step has
    // approvers.
    for (const auto& [no, name] : employees)
        if (step.approvers.contains(no, Qt::CaseInsensitive)) names << name;
    return names.join(u',');
}

} // namespace

void CreateExamineFlowViewDataSet(TDataSet& target)
{
    target.FieldDefs().Clear();
    // ExamineManNo receives the joined names of the approvers, not one number, so it needs far
    // more room than the other texts.
    const struct {
        const char* name;
        TFieldType type;
        int size;
        const char* title;
        bool visible;
    } fields[] = {
        {"MarkCurr", ftString, 4, " ", true},
        {"HandleName", ftString, 50, "操作", true},
        {"BlProcStateName", ftString, 60, "状态", true},
        {"ExamineManNo", ftString, 2000, "操作人", true},
        {"IsCurrState", ftBoolean, 0, "", false},
        {"HandleNo", ftInteger, 0, "", false},
        {"ExamineTime", ftDateTime, 0, "操作时间", true},
    };
    for (const auto& f : fields) {
        TField& field = target.CreateField(QString::fromLatin1(f.name), f.type, f.size);
        // A field without a title here keeps its default label; these are the hidden ones.
        if (*f.title) field.SetDisplayLabel(QString::fromUtf8(f.title));
        field.SetVisible(f.visible);
    }
    target.CreateDataSet();
}

void LoadExamineFlowView(const QString& billNo, const QString& kind, const QString& /*state*/,
                         TADOConnection& connection, TDataSet& target)
{
    // Steps and names are read in full before the target is touched, so a failing query leaves its
    // rows as they were.
    const std::vector<StepRow> steps = readSteps(billNo, kind, connection);
    std::set<QString> numbers;
    for (const StepRow& s : steps)
        for (const QString& no : s.approvers) numbers.insert(no);
    const auto employees = readEmployees(numbers, connection);

    target.DisableControls();
    // The destructor enables the controls again on every way out, also when an append or post
    // raises.
    struct Enable {
        TDataSet& ds;
        ~Enable() { ds.EnableControls(); }
    } enable{target};
    // Set once a row has the mark, so at most one row gets it: steps that are done, in turn and in
    // turn give IsCurrState false, true and false.
    bool marked = false;
    for (const StepRow& s : steps) {
        target.Append();
        bool numeric = false;
        const int handle = s.handleNo.toInt(&numeric);
        // HandleNo is left unset when the step's handle is not a whole number.
        if (numeric) target.FieldByName(QStringLiteral("HandleNo")).SetAsInteger(handle);
        target.FieldByName(QStringLiteral("HandleName")).SetAsString(s.handleName);
        target.FieldByName(QStringLiteral("BlProcStateName"))
            .SetAsString((s.done ? QStringLiteral("已") : QStringLiteral("待")) + s.handleName);
        target.FieldByName(QStringLiteral("ExamineManNo")).SetAsString(approverNames(s, employees));
        target.FieldByName(QStringLiteral("ExamineTime")).SetValue(s.time);
        // The step in turn itself is marked, not an earlier step of the same handle.
        const bool current = s.inTurn && !marked;
        marked = marked || current;
        target.FieldByName(QStringLiteral("IsCurrState")).SetAsBoolean(current);
        target.FieldByName(QStringLiteral("MarkCurr")).SetAsString(current ? CurrentStepMark() : QStringLiteral(" "));
        target.Post();
    }
    target.First();
}

// Decides by counts alone. Of three steps, none answered gives "1"; one answered and another in
// turn gives "2"; one answered and none in turn gives "3", as do three answered.
QString BillExamineProgress(const QString& kind, const QString& billNo, TADOConnection& connection)
{
    auto rows = openRows(connection,
                         QStringLiteral("SELECT COUNT(*) AS Steps, SUM(CASE WHEN AlreadyExamineMark = 1 THEN 1 ELSE 0 END) AS Answered, "
                                        "SUM(CASE WHEN DealWithExamineMark = 1 AND AlreadyExamineMark = 0 THEN 1 ELSE 0 END) AS InTurn "
                                        "FROM TAW021 WHERE BlKindNo = :Kind AND BlNo = :BlNo"),
                         {{QStringLiteral("Kind"), kind}, {QStringLiteral("BlNo"), billNo}});
    // SUM over no rows yields null, which is read as 0 here.
    const auto count = [&](int i) { return rows->Fields(i).IsNull() ? 0 : rows->Fields(i).AsInteger(); };
    // This test must come first: a bill without steps also has no answered ones and would
    // otherwise be reported as "1".
    if (count(0) == 0) return QStringLiteral("3");
    if (count(1) == 0) return QStringLiteral("1");
    return count(2) == 0 ? QStringLiteral("3") : QStringLiteral("2");
}

QStringList ExamineRegisteredFields(const QString& kind, TADOConnection& connection)
{
    auto rows = openRows(connection,
                         QStringLiteral("SELECT FieldRegMessage FROM TAS089 WHERE ApplicationType = 2 AND BlKindNo = :Kind "
                                        "ORDER BY ID"),
                         {{QStringLiteral("Kind"), kind}});
    if (rows->RecordCount() == 0) return {};
    QStringList out;
    // Only the first registration by ID is used. Empty parts are kept, so each name holds its
    // position: "A,,B" gives three items, and an empty message gives one empty name, not an empty
    // list.
    for (const QString& name : rows->Fields(0).AsString().split(u',')) out << name.trimmed();
    return out;
}

} // namespace orvia::bills
