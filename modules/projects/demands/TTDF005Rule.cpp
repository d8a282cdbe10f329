/*
 * Checks a service demand or installation bill before it is saved and carries its changes into the
 * related tables. BeforeSave refuses incomplete records; the hooks around the post then move a
 * changed customer on and give imported stock-out lines to the ledger. BeforeEditPost notes the
 * customer from the list, and AfterEditPost compares it with the one saved, so the two depend on
 * each other. BeforeDeleteBill clears the rows that name the record.
 */
#include "modules/projects/demands/TTDF005Rule.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/checks/RecordChecks.h"
#include "framework/data/datamodules/TServerClock.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

namespace orvia::modules::projects {

namespace {

// A missing field and a null both read as empty text, and trimming lets padded codes compare
// equal.
QString text(const TDataSet& rows, const char* field)
{
    const TField* f = rows.FindField(QString::fromLatin1(field));
    return f && !f->IsNull() ? f->AsString().trimmed() : QString();
}

// A missing field or a null counts as false, so a record whose ChangeState was never filled is
// still open to being taken over.
bool flag(const TDataSet& rows, const char* field)
{
    const TField* f = rows.FindField(QString::fromLatin1(field));
    return f && !f->IsNull() && f->AsBoolean();
}

// A day and a time of day kept in two fields, as one moment; invalid when the day is not set.
QDateTime moment(const TDataSet& rows, const char* day, const char* time)
{
    const TField* d = rows.FindField(QString::fromLatin1(day));
    if (!d || d->IsNull()) return {};
    const TField* t = rows.FindField(QString::fromLatin1(time));
    // A day without a time counts from midnight, while a time without a day is ignored by the
    // return above.
    const QTime at = t && !t->IsNull() ? t->AsDateTime().time() : QTime(0, 0);
    return QDateTime(d->AsDateTime().date(), at);
}

} // namespace

// The text is built at the first call, so it can be used while other static objects are still
// being set up.
const QString& TTDF005Rule::Kind()
{
    static const QString kind = QStringLiteral("TDF005");
    return kind;
}

TTDF005Rule::TTDF005Rule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master,
                         TADODataSet* detail, TADODataSet* list)
    : TDescribedRule(connection, descriptor, master, detail, list)
{
}

// This accessor and the next go through the pointers unchecked: the rule needs both a master and a
// detail dataset. The list alone may be absent and is tested where it is read.
TADODataSet& TTDF005Rule::master() const { return *GetDatasetInfo(DatasetKind::Master)->DataSet; }
TADODataSet& TTDF005Rule::equipment() const { return *GetDatasetInfo(DatasetKind::Detail)->DataSet; }
QString TTDF005Rule::masterText(const char* field) const { return text(master(), field); }
// Upper case first, so "d" counts as an installation bill too.
bool TTDF005Rule::installation() const { return masterText("ProjTypeNo").toUpper() == u"D"; }

void TTDF005Rule::checkRecord()
{
    TADODataSet& rows = equipment();
    // A service demand may be saved without equipment rows; the checks on the rows are then
    // skipped.
    if (installation() && rows.IsEmpty()) throw Exception(QStringLiteral("没有类别记录的安装调试单不能保存"));
    // Every row, not only the one the grid stands on; a refused row is left current.
    if (!rows.IsEmpty()) {
        const TBookmark at = rows.GetBookmark();
        for (rows.First(); !rows.Eof(); rows.Next()) checks::CheckRequiredFields(rows, QStringLiteral("EquipmentSn,RowMark,EquipmentNo"));
        rows.GotoBookmark(at);
    }
    const QDateTime start = moment(master(), "StartDt", "StartTime");
    const QDateTime end = moment(master(), "EndDt", "EndTime");
    // Equal moments are refused as well. A start and an end on the same day, both without a time,
    // are 00:00 and 00:00 and do not pass; 08:00 to 08:01 does.
    if (start.isValid() && end.isValid() && start >= end) throw Exception(GetPhrase(10015));
}

void TTDF005Rule::BeforeSave()
{
    // A delete skips the checks, so a record that would not pass them can still be removed.
    if (SaveMode != SaveModes::Delete) checkRecord();
    TDescribedRule::BeforeSave();
}

void TTDF005Rule::BeforeEditPost()
{
    TDescribedRule::BeforeEditPost();
    // The master already holds the edited customer, so the former one comes from the list.
    if (const TDatasetInfo* list = GetDatasetInfo(DatasetKind::List); list && list->DataSet && !list->DataSet->IsEmpty())
        OldExteriorUnitNo = text(*list->DataSet, "ExteriorUnitNo");
    TADODataSet& record = master();
    // The first operator to save a record that came from a message takes it over, once.
    if (flag(record, "IfMessageOrigin") && !flag(record, "ChangeState")) {
        // Fields can be set just in an edit or insert state; a record already in one is left in
        // it.
        if (record.State() == dsBrowse) record.Edit();
        // A blank operator number is stored as null, not as empty text.
        record.FieldByName(QStringLiteral("RegManNo")).SetValue(OperatorNo.trimmed().isEmpty() ? Variant::null() : Variant(OperatorNo.trimmed()));
        record.FieldByName(QStringLiteral("RegTime")).SetValue(Variant(GetServerDateTime(Connection())));
        // This makes the condition above false from now on, so later operators do not replace the
        // first.
        record.FieldByName(QStringLiteral("ChangeState")).SetValue(Variant(true));
    }
    // An installation bill's units are used by its customer.
    if (installation())
        bills::execute(*Connection(),
                       QStringLiteral("UPDATE TBD007 SET UserNo = :Unit WHERE EquipmentRegNo IN (SELECT S.EquipmentRegNo FROM TBD009 S "
                                      "INNER JOIN TAD020 A ON A.EquipmentSysNo = S.EquipmentSysNo WHERE A.ProjNo = :No)"),
                       {{QStringLiteral("Unit"), Variant(masterText("ExteriorUnitNo"))}, {QStringLiteral("No"), Variant(masterText("ProjNo"))}});
}

// After the bill's rows are written, in its save.
void TTDF005Rule::takeImport()
{
    if (ImportRows.empty() || !installation()) return;
    QStringList lines;
    // One line of text per stock-out line, bill and mark parted by a tab: marks 3 and 4 of bill X
    // become "X", tab, "3", a line break, "X", tab, "4". The procedure gets the whole list in one
    // parameter.
    for (const auto& [bill, mark] : ImportRows) lines << bill + u'\t' + QString::number(mark);
    bills::callProcedure(*Connection(), QStringLiteral("LedgerFromStockOut;1"),
                         {{QStringLiteral("@ProjNo"), Variant(masterText("ProjNo"))}, {QStringLiteral("@Rows"), Variant(lines.join(u'\n'))}});
}

void TTDF005Rule::AfterAppendPost()
{
    TDescribedRule::AfterAppendPost();
    takeImport();
}

void TTDF005Rule::AfterEditPost()
{
    TDescribedRule::AfterEditPost();
    // Before the customer is compared, because the return below would otherwise skip the import
    // whenever the customer stayed the same.
    takeImport();
    const QString unit = masterText("ExteriorUnitNo");
    if (unit == OldExteriorUnitNo) return;
    // Only the customer moves: the rest of a work record stays as its own editors left it.
    bills::execute(*Connection(), QStringLiteral("UPDATE TDF006 SET ExteriorUnitNo = :Unit WHERE ProjNo = :No"),
                   {{QStringLiteral("Unit"), unit.isEmpty() ? Variant::null() : Variant(unit)}, {QStringLiteral("No"), Variant(masterText("ProjNo"))}});
}

void TTDF005Rule::BeforeDeleteBill()
{
    TDescribedRule::BeforeDeleteBill();
    const bills::SqlArgs record{{QStringLiteral("No"), Variant(masterText("ProjNo"))}};
    // The argument list is built once and shared by the deletes, each of which finds its rows by
    // the record's number. The links in TAD044 are removed for an installation bill alone.
    if (installation()) bills::execute(*Connection(), QStringLiteral("DELETE FROM TAD044 WHERE FixingDebugBN = :No"), record);
    bills::execute(*Connection(), QStringLiteral("DELETE FROM TBB011 WHERE SaleProjNo = :No"), record);
    bills::execute(*Connection(), QStringLiteral("DELETE FROM TAD022 WHERE ServiceDemandNo = :No"), record);
    bills::execute(*Connection(), QStringLiteral("DELETE FROM TDF006 WHERE ProjNo = :No"), record);
    bills::execute(*Connection(), QStringLiteral("DELETE FROM TDF003 WHERE ProjNo = :No"), record);
}

} // namespace orvia::modules::projects
