/*
 * Checks, numbers and orders the columns of a report as they are saved. Before the post it
 * requires a name that is unique within the report and prefixes the number; after an append or
 * edit it renumbers ListSn across the report and drops the report's levels. A delete drops the
 * levels too but leaves the other columns' ListSn alone. ParentGroupName must be set before the
 * save, since placeColumn reads the group from it and not from the column's name.
 */
#include "modules/reports/budget/columns/TTAF230Rule.h"

#include "modules/reports/budget/BudgetRules.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/checks/RecordChecks.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

namespace orvia::modules::budget {

namespace {

QString field(const char* name) { return QString::fromLatin1(name); }

} // namespace

TBillFormDescriptor TTAF230Rule::Describe()
{
    TBillFormDescriptor d;
    d.SequenceKey = QStringLiteral("TAF230");
    d.KeyField = field("ID");
    d.BillNoField = field("ReportColumnNo");
    d.Master = {QStringLiteral("TAF230"), QStringLiteral("SELECT * FROM TAF230"), QStringLiteral("ReportColumnNo,ReportColumnNm,AscrReportNo,ColumnExpressions"),
                field("ID")};
    // The result list reads the same table as the master but under its own name.
    d.Result = {QStringLiteral("TAF230RESULT"), QStringLiteral("SELECT * FROM TAF230"), {}, field("ID")};
    return d;
}

TTAF230Rule::TTAF230Rule(TADOConnection& connection, TADODataSet* master, TADODataSet* list)
    : TDescribedRule(connection, Describe(), master, nullptr, list)
{
}

TDataSet& TTAF230Rule::master() const { return *GetDatasetInfo(DatasetKind::Master)->DataSet; }

void TTAF230Rule::BeforeSave()
{
    TDescribedRule::BeforeSave();
    // A delete needs neither a name nor a uniqueness test.
    if (SaveMode == SaveModes::Delete) return;
    // The required-field test comes first, so an empty name is reported as missing and not as a
    // duplicate.
    checks::CheckRequiredFields(master(), field("ReportColumnNm"));
    CheckColumnNameUnique();
}

// Compares the full path, so "A|C" and "B|C" may stand in one report. The column's own number is
// left out of the count, or saving an edit with an unchanged name would fail. The exception keeps
// BeforeSave from completing.
void TTAF230Rule::CheckColumnNameUnique()
{
    const TDataSet& column = master();
    auto r = bills::openRows(*Connection(),
                             QStringLiteral("SELECT COUNT(*) FROM TAF230 WHERE AscrReportNo = :R AND ReportColumnNm = :N AND ReportColumnNo <> :C"),
                             {{field("R"), Variant(column.FieldByName(field("AscrReportNo")).AsString().trimmed())},
                              {field("N"), Variant(column.FieldByName(field("ReportColumnNm")).AsString())},
                              {field("C"), Variant(column.FieldByName(field("ReportColumnNo")).AsString().trimmed())}});
    if (r->Fields(0).AsInteger() > 0) throw EDatabaseError(QStringLiteral("该报表列名称已存在！"));
}

void TTAF230Rule::BeforeAppendPost()
{
    TDescribedRule::BeforeAppendPost();
    // The prefix is added before the post, so afterPost reads the number as stored and
    // placeColumn's UPDATE can find the row by it.
    PrefixDrawnNumber(master(), field("ReportColumnNo"), QStringLiteral("COL"));
}

void TTAF230Rule::AfterAppendPost()
{
    TDescribedRule::AfterAppendPost();
    afterPost();
}

void TTAF230Rule::AfterEditPost()
{
    TDescribedRule::AfterEditPost();
    afterPost();
}

// Shared by append and edit. The two members must be filled before placeColumn, which uses them in
// its query and its updates.
void TTAF230Rule::afterPost()
{
    AscrReportNo = master().FieldByName(field("AscrReportNo")).AsString().trimmed();
    ReportColumnNo = master().FieldByName(field("ReportColumnNo")).AsString().trimmed();
    placeColumn();
    DropReportLevels(*Connection(), AscrReportNo);
}

void TTAF230Rule::BeforeDeleteBill()
{
    TDescribedRule::BeforeDeleteBill();
    // The report number is read while the master still stands on the record to be deleted.
    DropReportLevels(*Connection(), master().FieldByName(field("AscrReportNo")).AsString().trimmed());
}

// Puts the saved column into the list of the others and numbers the list from 1. With "A|B|C",
// "A|B|D" and "E" at 1, 2 and 3 and the group B, the saved column gets 3, E moves to 4 and the
// first two are not written. Gaps left by deleted columns close in the same pass.
void TTAF230Rule::placeColumn()
{
    // The other columns as stored; the writes go in the save's transaction, so nothing here reads what the
    // save has queued.
    struct Column {
        QString no, name;
        int listSn;
    };
    std::vector<Column> columns;
    auto rows = bills::openRows(*Connection(),
                                QStringLiteral("SELECT ReportColumnNo, ReportColumnNm, ListSn FROM TAF230 WHERE AscrReportNo = :R AND ReportColumnNo <> :C "
                                               "ORDER BY ListSn, ID"),
                                {{field("R"), Variant(AscrReportNo)}, {field("C"), Variant(ReportColumnNo)}});
    for (rows->First(); !rows->Eof(); rows->Next())
        columns.push_back({rows->Fields(0).AsString().trimmed(), rows->Fields(1).AsString(), rows->Fields(2).IsNull() ? 0 : rows->Fields(2).AsInteger()});
    // After the last column of the group (one of whose group titles is the group's title, not merely contains its
    // text), or first without a group; every column keeps a place of its own, so no two share a ListSn.
    const QString group = ParentGroupName.trimmed();
    std::size_t at = 0;
    if (!group.isEmpty())
        for (std::size_t i = 0; i < columns.size(); ++i) {
            const QStringList titles = columns[i].name.split(u'|');
            // The last title is the column's own and is cut off, so a column that is merely called
            // B does not count as a member of group B. Later matches overwrite earlier ones, which
            // leaves the place after the last member; without a match it stays 0, the front.
            if (titles.mid(0, titles.size() - 1).contains(group)) at = i + 1;
        }
    // The -1 matches no place, so the saved column's ListSn is always written. A null ListSn, read
    // as 0 above, is rewritten for the same reason.
    columns.insert(columns.begin() + qsizetype(at), Column{ReportColumnNo, master().FieldByName(field("ReportColumnNm")).AsString(), -1});
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const int place = int(i) + 1;
        if (columns[i].listSn == place) continue;
        bills::execute(*Connection(), QStringLiteral("UPDATE TAF230 SET ListSn = :S WHERE AscrReportNo = :R AND ReportColumnNo = :C"),
                       {{field("S"), Variant(place)}, {field("R"), Variant(AscrReportNo)}, {field("C"), Variant(columns[i].no)}});
    }
}

} // namespace orvia::modules::budget
