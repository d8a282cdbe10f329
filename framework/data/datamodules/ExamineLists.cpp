/*
 * Builds the SQL conditions that narrow a bill list to an approval selection, and answers
 * yes-or-no questions about a kind's or a bill's approval. LoadApplyRegList comes first: it fills
 * a dataset with the kind's usable registrations. BuildApplyRegWhere and BuildApplyRegManWhere
 * then look the chosen selection up in that dataset, one for the dates and the other for the
 * operator, and move its cursor as they do so. Values travel as bound parameters, while table and
 * field names taken from a registration pass through bills::identifier before they enter a
 * condition.
 */
#include "framework/data/datamodules/ExamineLists.h"

#include "framework/common/DateRoutines.h"
#include "framework/data/bills/ClientExamineReaders.h"
#include "framework/data/datamodules/LookupRoutines.h"
#include "framework/data/datamodules/SqlRoutines.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

namespace orvia {

namespace {

bool hasRow(TADOConnection& conn, const QString& text, const bills::SqlArgs& args)
{
    return !bills::openRows(conn, text, args)->IsEmpty();
}

QString field(TDataSet& regList, const char* name) { return regList.FieldByName(QString::fromLatin1(name)).AsString(); }

} // namespace

// Without a data module, or for an operator other than the one logged in, the answer comes from
// TAQ005; the session shortcut tests the login id, the table path the handler type. An operator
// without a row is not a super operator.
bool IsSuperHandler(TADOConnection* connection, const QString& handlerNo)
{
    if (TvqDM* dm = TvqDM::Instance(); dm && handlerNo == dm->LoginInfo.HandlerNo) return dm->LoginInfo.LoginID == 1;
    auto rows = bills::openRows(RoutineConnection(connection),
                                QStringLiteral("select LoginId,HandlerNo,HandlerTypeNo From TAQ005 where HandlerNo = :No"),
                                {{QStringLiteral("No"), Variant(handlerNo)}});
    return !rows->IsEmpty() && rows->FieldByName(QStringLiteral("HandlerTypeNo")).AsString().trimmed() == u"1";
}

QString GetCurrentExamineHandle(const QString& blNo, const QString& blKindNo, TADOConnection* connection)
{
    auto rows = bills::openRows(RoutineConnection(connection),
                                QStringLiteral("SELECT HandleNo FROM TAW021 WHERE DealWithExamineMark=1 AND "
                                               "AlreadyExamineMark=0 AND BlKindNo = :Kind AND BlNo = :No ORDER BY Sn"),
                                {{QStringLiteral("Kind"), Variant(blKindNo)}, {QStringLiteral("No"), Variant(blNo)}});
    // Rows come ordered by Sn, so with several steps in turn the one with the lowest Sn gives the
    // handle.
    return rows->IsEmpty() ? QStringLiteral("-1") : rows->Fields(0).AsString();
}

SqlCondition BuildPendingExamineWhere(const QString& blKindNo, const QString& blNoField, const QString& handlerNo,
                                      TADOConnection* connection)
{
    SqlCondition c;
    const QString kind = c.bind(QStringLiteral("ExamKind"), Variant(blKindNo));
    c.text = QStringLiteral(" %1 IN (SELECT DISTINCT BlNo FROM TAW021 WHERE BlKindNo = %2 AND DealWithExamineMark = 1 "
                            "AND AlreadyExamineMark = 0 AND OriginTypeNo <> -1")
                 .arg(bills::identifier(blNoField.trimmed()), kind);
    // The subquery's bracket is still open here: the approver test goes inside it, where
    // TAW021.ListNo is in scope, and the bracket is closed afterwards for both cases. For a super
    // operator the test and its parameter are left out.
    if (!IsSuperHandler(connection, handlerNo))
        c.text += QStringLiteral(" AND Exists(SELECT ExamineManNo FROM TAW022 WHERE ListNo = TAW021.ListNo AND "
                                 "ExamineManNo = %1)")
                      .arg(c.bind(QStringLiteral("ExamMan"), Variant(handlerNo)));
    c.text += u')';
    return c;
}

// Matches the operator's number in TAW025 with no exception for a super operator, who therefore
// gets just the bills he gave an opinion on himself.
SqlCondition BuildExaminedWhere(const QString& blKindNo, const QString& blNoField, const QString& handlerNo)
{
    SqlCondition c;
    const QString kind = c.bind(QStringLiteral("ExamKind"), Variant(blKindNo));
    c.text = QStringLiteral(" %1 IN (SELECT DISTINCT BlNo FROM TAW025 WHERE BlKindNo = %2 AND AffirmManNo = %3)")
                 .arg(bills::identifier(blNoField.trimmed()), kind, c.bind(QStringLiteral("ExamMan"), Variant(handlerNo)));
    return c;
}

bool HasApplyRegistration(TADOConnection* connection, const QString& blKindNo)
{
    return hasRow(RoutineConnection(connection),
                  QStringLiteral("SELECT Top 1 * FROM TAS089 WHERE AppLicationType=1 AND BlkindNo = :Kind"),
                  {{QStringLiteral("Kind"), Variant(blKindNo)}});
}

void LoadApplyRegList(const QString& blKindNo, TADOConnection* connection, TDataSet& dataSet)
{
    TADOConnection& conn = RoutineConnection(connection);
    dataSet.Close();
    dataSet.FieldDefs().Clear();
    // These definitions follow the order of the items in FieldRegMessage; AppendRecord below fills
    // the fields by position, so the two must change together.
    for (const char* name : {"TableNm", "BlNoNm", "ManNm", "TimeFieldNm", "SelectNm", "LabeNm"})
        dataSet.FieldDefs().Add(QString::fromLatin1(name), ftString, 50);
    dataSet.FieldDefs().Add(QStringLiteral("ListSn"), ftInteger);
    dataSet.CreateDataSet();
    auto rows = bills::openRows(conn, QStringLiteral("SELECT * FROM TAS089 WHERE AppLicationType=1 AND BlkindNo = :Kind"),
                                {{QStringLiteral("Kind"), Variant(blKindNo)}});
    for (rows->First(); !rows->Eof(); rows->Next()) {
        const QStringList items = rows->FieldByName(QStringLiteral("FieldRegMessage")).AsString().split(u',');
        // "T,BlNo,Man,Time,Mine,Mine,3" splits into seven items and passes; an empty text splits
        // into one and is skipped. Items after the seventh are ignored.
        if (items.size() <= 6) continue;
        // A registration whose names are no table and fields of the account set is
        // not offered: its names would otherwise reach the bill list's SQL.
        if (!ColumnsExistOn(conn, items.at(0).trimmed(), {items.at(1).trimmed(), items.at(2).trimmed(), items.at(3).trimmed()}))
            continue;
        std::vector<Variant> values;
        for (int i = 0; i < 6; ++i) values.emplace_back(items.at(i).trimmed());
        values.emplace_back(items.at(6).trimmed().toInt());
        dataSet.AppendRecord(values);
    }
    dataSet.First();
}

SqlCondition BuildTextRangeWhere(const QString& fieldName, const QString& from, const QString& to)
{
    SqlCondition c;
    const QString f = bills::identifier(fieldName.trimmed());
    // The neutral start lets each bound be appended with AND whether or not the other is there;
    // with both empty the result is " (1=1)". On a text column "A10" lies above an upper bound of
    // "A1" and is left out.
    QString text = QStringLiteral("1=1");
    if (!from.isEmpty()) text += QStringLiteral(" AND %1 >= %2").arg(f, c.bind(QStringLiteral("RangeFrom"), Variant(from)));
    if (!to.isEmpty()) text += QStringLiteral(" AND %1 <= %2").arg(f, c.bind(QStringLiteral("RangeTo"), Variant(to)));
    c.text = QStringLiteral(" (%1)").arg(text);
    return c;
}

SqlCondition BuildApplyRegWhere(const QString& blKindNo, const QString& blNoField, const QString& selection,
                                int useGivenDates, int monthsBack, DateTime start, DateTime end, TDataSet& regList)
{
    SqlCondition c;
    c.text = QStringLiteral(" 1=1 ");
    if (selection == PendingSelection) return c;
    // Whole days: from the start of the first day to before the day after the last,
    // so no time of the last day is lost.
    DateTime from, to;
    if (useGivenDates == 0) {
        const DateTime today = GetServerDateTime();
        DateTime back = today;
        // Each pass steps one month back from the previous result. On 15 May with monthsBack 2 the
        // range opens on 15 March; with 0 or less the loop does not run and the range is today
        // alone.
        for (int i = 0; i < monthsBack; ++i) back = GetRelativeDate(rdMonthEarlier, rtKeepTime, back);
        from = back;
        to = today;
    } else {
        from = start;
        to = end;
    }
    QString timeField, blNo, table;
    if (selection == ExaminedSelection) {
        timeField = QStringLiteral("AffirmTime");
    } else {
        // The located row must stay current until the return, since the time field, number field
        // and table are all read from it.
        if (!regList.Locate(QStringLiteral("SelectNm"), Variant(selection))) return c;
        timeField = field(regList, "TimeFieldNm");
    }
    SqlCondition range;
    QString text = QStringLiteral("1=1");
    const QString f = bills::identifier(timeField);
    // A date with serial 0 sets no bound. With both at 0 the date test shrinks to 1=1, but the
    // bill must still appear in the selection's table.
    if (from.serial() != 0)
        text += QStringLiteral(" AND %1 >= %2").arg(f, range.bind(QStringLiteral("RangeFrom"), Variant(GetRelativeDate(rdSameDay, rtStartOfDay, from))));
    // A last day of 5 May 14:30 becomes "before 6 May 00:00", which takes in the whole of 5 May.
    if (to.serial() != 0)
        text += QStringLiteral(" AND %1 < %2").arg(f, range.bind(QStringLiteral("RangeTo"), Variant(GetRelativeDate(rdNextDay, rtStartOfDay, to))));
    // Here the caller's blNoField is matched against TAW025; a registered selection below uses its
    // own BlNoNm on both sides of IN instead.
    if (selection == ExaminedSelection) {
        const QString kind = range.bind(QStringLiteral("RegKind"), Variant(blKindNo));
        range.text = QStringLiteral("%1 IN (SELECT BlNo FROM TAW025 WHERE BlKindNo = %2 AND (%3))")
                         .arg(bills::identifier(blNoField.trimmed()), kind, text);
        return range;
    }
    const QString no = bills::identifier(field(regList, "BlNoNm"));
    range.text = QStringLiteral("%1 IN (SELECT %2 FROM %3 WHERE (%4))").arg(no, no, bills::identifier(field(regList, "TableNm")), text);
    return range;
}

SqlCondition BuildApplyRegManWhere(const QString& blKindNo, const QString& blNoField, const QString& selection,
                                   TADOConnection* connection, TDataSet& regList, const Variant& operatorValue)
{
    // The two built-in selections work with the operator as text, while a registered one binds the
    // Variant as it came. An unregistered selection yields " 1=1 ", so it sets no restriction by
    // operator.
    const QString man = operatorValue.toStringOr(QString());
    if (selection == ExaminedSelection) return BuildExaminedWhere(blKindNo, blNoField, man);
    if (selection == PendingSelection) return BuildPendingExamineWhere(blKindNo, blNoField, man, connection);
    SqlCondition c;
    c.text = QStringLiteral(" 1=1 ");
    if (!regList.Locate(QStringLiteral("SelectNm"), Variant(selection))) return c;
    const QString no = bills::identifier(field(regList, "BlNoNm"));
    c.text = QStringLiteral("%1 IN (SELECT %2 FROM %3 WHERE %4 = %5)")
                 .arg(no, no, bills::identifier(field(regList, "TableNm")), bills::identifier(field(regList, "ManNm")),
                      c.bind(QStringLiteral("RegMan"), operatorValue));
    return c;
}

bool IsCustomProcKind(const QString& blKindNo, TADOConnection* connection)
{
    return hasRow(RoutineConnection(connection),
                  QStringLiteral("SELECT BlKindNo FROM TAS030 WHERE IfNeedCustomProc = 1 AND BlKindNo = :Kind"),
                  {{QStringLiteral("Kind"), Variant(blKindNo)}});
}

void FillExamineStepList(const QString& blNo, const QString& blKindNo, TADOConnection* connection, TDataSet& steps)
{
    bills::LoadExamineFlowView(blNo, blKindNo, QString(), RoutineConnection(connection), steps);
}

namespace {

// The mark is part of the condition, so finding a row is the whole answer and the value read is
// not used. A false result leaves the caller's message untouched.
bool lockedBy(const QString& table, const QString& markField, int markValue, const QString& blKindNo,
              const Variant& blNo, bool test, QString& message, const QString& lockMessage)
{
    if (!test) return false;
    SqlCondition where;
    where.text = QStringLiteral("BlNo = %1 AND BlKindNo = %2 AND %3 = %4")
                     .arg(where.bind(QStringLiteral("No"), blNo), where.bind(QStringLiteral("Kind"), Variant(blKindNo)),
                          markField, where.bind(QStringLiteral("Mark"), Variant(markValue)));
    Variant value;
    if (!GetFieldValue(table, where, markField, value)) return false;
    message = lockMessage;
    return true;
}

} // namespace

bool HasLimitPriceExamine(const QString& blKindNo, const Variant& blNo, bool test, QString& message)
{
    return lockedBy(QStringLiteral("TBC003"), QStringLiteral("LimitPrcExamineMark"), 2, blKindNo, blNo, test, message,
                    QStringLiteral("已进行限价审批"));
}

bool HasCreditExamine(const QString& blKindNo, const Variant& blNo, bool test, QString& message)
{
    return lockedBy(QStringLiteral("TAF218"), QStringLiteral("CredStandingExamineState"), 1, blKindNo, blNo, test,
                    message, QStringLiteral("已进行失信审批"));
}

} // namespace orvia
