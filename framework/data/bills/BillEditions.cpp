/*
 * Keeps numbered editions of a bill's table and the list of marked bills. An edition is one TAS097
 * row, found by kind, bill number, table mark and edition number, with its field values as name
 * and value records in TAS098, tied to it by ImprintNo. To save, DataSetToEditionRows flattens a
 * data set into such records and SaveEdition stores them; to show, OpenEditionRows reads them and
 * EditionRowsToDataSet builds rows again. No function here opens a transaction, so several
 * statements hold together only inside one of the caller's.
 */
#include "framework/data/bills/BillEditions.h"

#include "framework/data/bills/BillRoutines.h"
#include "framework/data/bills/BillSql.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

#include <map>

namespace orvia::bills {

namespace {

// The names are those used in the SQL texts below; renaming one means changing each statement that
// takes these arguments.
SqlArgs billArgs(const QString& kind, const QString& no, const QString& table)
{
    return {{QStringLiteral("Kind"), kind}, {QStringLiteral("BlNo"), no}, {QStringLiteral("Table"), table}};
}

void reopen(TADODataSet& dataSet, TADOConnection& connection, const QString& text, const SqlArgs& args)
{
    // The data set belongs to the caller and may still be open from an earlier query, so it is
    // closed before its command changes. The text must be set before the values, which are bound
    // to its parameters by name.
    dataSet.Close();
    dataSet.SetConnection(&connection);
    dataSet.SetCommandText(text);
    for (const auto& [name, value] : args) dataSet.Parameters().ParamByName(name).SetValue(value);
    dataSet.Open();
}

} // namespace

// Tells the next number without reserving it. SaveEdition counts again for itself, so if another
// save comes in between, the stored number differs from the one returned here.
int GetNextEditionSn(const QString& blKindNo, const QString& blNo, const QString& tableMark, TADOConnection& connection)
{
    auto rows = openRows(connection,
                         QStringLiteral("SELECT MAX(EditionSn) MaxEditionSn FROM TAS097 WHERE BlKindNo=:Kind AND "
                                        "BlNo=:BlNo AND ParticularTableMark=:Table"),
                         billArgs(blKindNo, blNo, tableMark));
    // MAX without matching rows still returns one row, holding NULL; that is the first edition,
    // number 1.
    if (rows->RecordCount() == 0 || rows->Fields(0).IsNull()) return 1;
    return rows->Fields(0).AsInteger() + 1;
}

// Expects rows with the fields RowNo, FieldName and FieldValue, as DataSetToEditionRows makes
// them, and leaves the cursor of rows at the end.
void SaveEdition(const QString& blKindNo, const QString& blNo, const QString& tableMark, TADOConnection& connection,
                 TDataSet& rows, const DateTime& putInTime, const QString& putInManNo, const QString& editionExp)
{
    const QString imprintNo = NewNumberText(connection, QStringLiteral("TAS097"), 2);
    // Stops before anything is written, because the imprint number is the only link between the
    // edition and its values.
    if (imprintNo.isEmpty()) throw EDatabaseError(QStringLiteral("无法取得版本号"));
    SqlArgs args = billArgs(blKindNo, blNo, tableMark);
    // Put in front so that the arguments follow the order of the placeholders in the statement.
    args.insert(args.begin(), {QStringLiteral("Imprint"), imprintNo});
    args.push_back({QStringLiteral("Exp"), editionExp});
    args.push_back({QStringLiteral("Man"), putInManNo});
    args.push_back({QStringLiteral("Time"), putInTime});
    // The same three values again under the names of the WHERE part, which must pick the very
    // editions the new row joins. With editions up to 3 the new one becomes 4; with none, COALESCE
    // turns NULL into 0 and it becomes 1.
    args.push_back({QStringLiteral("Kind2"), blKindNo});
    args.push_back({QStringLiteral("BlNo2"), blNo});
    args.push_back({QStringLiteral("Table2"), tableMark});
    // The edition number is counted in the same statement that stores it.
    execute(connection,
            QStringLiteral("INSERT INTO TAS097 (ImprintNo, BlKindNo, BlNo, ParticularTableMark, EditionSn, EditionExp, "
                           "PutInManNo, PutInTime) SELECT :Imprint, :Kind, :BlNo, :Table, COALESCE(MAX(EditionSn), 0) + 1, "
                           ":Exp, :Man, :Time FROM TAS097 WHERE BlKindNo=:Kind2 AND BlNo=:BlNo2 AND "
                           "ParticularTableMark=:Table2"),
            args);
    for (rows.First(); !rows.Eof(); rows.Next()) {
        TField& value = rows.FieldByName(QStringLiteral("FieldValue"));
        // A null value gets no record, so on reading back the field is simply left unset. A row
        // whose values are all null leaves no trace and is not rebuilt.
        if (value.IsNull()) continue;
        execute(connection,
                QStringLiteral("INSERT INTO TAS098 (ImprintNo, RowNo, FieldName, FieldValue) "
                               "VALUES (:Imprint, :RowNo, :Name, :Value)"),
                {{QStringLiteral("Imprint"), imprintNo},
                 {QStringLiteral("RowNo"), rows.FieldByName(QStringLiteral("RowNo")).Value()},
                 {QStringLiteral("Name"), rows.FieldByName(QStringLiteral("FieldName")).Value()},
                 {QStringLiteral("Value"), value.AsString()}});
    }
}

bool DeleteEdition(const QString& blKindNo, const QString& blNo, const QString& tableMark, TADOConnection& connection,
                   int editionSn)
{
    SqlArgs args = billArgs(blKindNo, blNo, tableMark);
    args.push_back({QStringLiteral("Sn"), editionSn});
    // The values go first, since their imprint number is found through the TAS097 row that the
    // second statement removes.
    execute(connection,
            QStringLiteral("DELETE FROM TAS098 WHERE ImprintNo IN (SELECT ImprintNo FROM TAS097 WHERE BlKindNo=:Kind "
                           "AND BlNo=:BlNo AND ParticularTableMark=:Table AND EditionSn=:Sn)"),
            args);
    execute(connection,
            QStringLiteral("DELETE FROM TAS097 WHERE BlKindNo=:Kind AND BlNo=:BlNo AND ParticularTableMark=:Table "
                           "AND EditionSn=:Sn"),
            args);
    // True also when no such edition existed. Deleting the highest edition frees its number: after
    // 3 of 3 is gone, the next save is 3 again, while deleting 2 leaves a gap.
    return true;
}

void OpenEditionList(TADODataSet& dataSet, const QString& blKindNo, const QString& blNo, TADOConnection& connection,
                     const QString& editionSn, const QString& tableMark)
{
    // TAF074 is joined twice, for the name of who put the edition in and of who audited it. Outer
    // joins keep editions that have no auditor or whose employee is not found.
    QString text = QStringLiteral(
        "SELECT EditionSn,EditionExp,PutInManNo,TAF074.EmpNm,PutInTime,AuditState,AuditManNo,TAF074_1.EmpNm AS "
        "AuditManNm,AuditTime FROM TAS097 LEFT OUTER JOIN TAF074 ON TAS097.PutInManNo=TAF074.EmpNo LEFT OUTER JOIN "
        "TAF074 TAF074_1 ON TAS097.AuditManNo=TAF074_1.EmpNo WHERE BlKindNo=:Kind AND BlNo=:BlNo AND "
        "ParticularTableMark=:Table");
    SqlArgs args = billArgs(blKindNo, blNo, tableMark);
    // An empty text lists all editions. Text that is no number becomes 0, which matches no edition
    // saved here, as numbers start at 1.
    if (!editionSn.isEmpty()) {
        text += QStringLiteral(" AND EditionSn=:Sn");
        args.push_back({QStringLiteral("Sn"), editionSn.toInt()});
    }
    reopen(dataSet, connection, text, args);
}

void OpenEditionRows(TADODataSet& dataSet, const QString& blKindNo, const QString& blNo, TADOConnection& connection,
                     int editionSn, const QString& tableMark)
{
    SqlArgs args = billArgs(blKindNo, blNo, tableMark);
    args.push_back({QStringLiteral("Sn"), editionSn});
    // The order by ID matters to EditionRowsToDataSet, which takes its row order from the order in
    // which records arrive.
    reopen(dataSet, connection,
           QStringLiteral("SELECT TAS098.RowNo,TAS098.FieldName,TAS098.FieldValue FROM TAS098 LEFT OUTER JOIN TAS097 "
                          "ON TAS098.ImprintNo=TAS097.ImprintNo WHERE TAS097.BlKindNo=:Kind AND TAS097.BlNo=:BlNo AND "
                          "TAS097.ParticularTableMark=:Table AND TAS097.EditionSn=:Sn ORDER BY TAS098.ID"),
           args);
}

// The two unnamed strings are accepted but not sent. Any auditState other than 0 counts as audit
// and 0 as its withdrawal.
bool AuditEdition(const QString& blKindNo, const QString& blNo, const QString& tableMark, TADOConnection& connection,
                  const QString&, const QString&, int auditState, int editionSn)
{
    // The server audits, as the request's operator at its own time, and refuses what changes no row.
    callProcedure(connection, QStringLiteral("AuditBillEdition;1"),
                  {{QStringLiteral("@BlKindNo"), blKindNo},
                   {QStringLiteral("@BlNo"), blNo},
                   {QStringLiteral("@TableMark"), tableMark},
                   {QStringLiteral("@EditionSn"), editionSn},
                   {QStringLiteral("@Audit"), auditState != 0 ? 1 : 0}});
    return true;
}

// Writes one record per source row and listed field: two rows with fields A and B give (1,A),
// (1,B), (2,A), (2,B). Null values are copied as well and are left out only by SaveEdition.
void DataSetToEditionRows(const QStringList& fieldList, TDataSet& source, TClientDataSet& target,
                          const QString& rowNoField)
{
    // An open target keeps its own structure and must already have these three fields.
    if (!target.Active()) {
        target.FieldDefs().Clear();
        target.FieldDefs().Add(QStringLiteral("RowNo"), ftInteger);
        target.FieldDefs().Add(QStringLiteral("FieldName"), ftString, 50);
        target.FieldDefs().Add(QStringLiteral("FieldValue"), ftMemo);
        target.CreateDataSet();
    }
    target.EmptyDataSet();
    int position = 0;
    for (source.First(); !source.Eof(); source.Next()) {
        ++position;
        // Without a row number field the rows are counted from 1. A field given instead should
        // differ from row to row, because EditionRowsToDataSet merges records with equal numbers
        // into one row.
        const Variant rowNo = rowNoField.isEmpty() ? Variant(position) : source.FieldByName(rowNoField).Value();
        for (const QString& name : fieldList) {
            target.Append();
            target.FieldByName(QStringLiteral("RowNo")).SetValue(rowNo);
            target.FieldByName(QStringLiteral("FieldName")).SetValue(name);
            target.FieldByName(QStringLiteral("FieldValue")).SetValue(source.FieldByName(name).Value());
            target.Post();
        }
    }
}

void EditionRowsToDataSet(TDataSet& source, TClientDataSet& target)
{
    // A closed target needs its field definitions set by the caller, since they decide which
    // values are taken over.
    if (!target.Active()) target.CreateDataSet();
    target.EmptyDataSet();
    // Rows in the order their first record comes.
    std::vector<std::pair<QString, std::map<QString, QString>>> rows;
    // Maps a row number to its index in rows. The map alone would sort the numbers as text, with
    // "10" before "2"; the vector keeps the order of arrival.
    std::map<QString, size_t> at;
    for (source.First(); !source.Eof(); source.Next()) {
        const QString name = source.FieldByName(QStringLiteral("FieldName")).AsString();
        // Values of fields the target does not have are dropped. The test comes before the row is
        // created, so a row with no known field at all is not added.
        if (!target.FindField(name)) continue;
        const QString rowNo = source.FieldByName(QStringLiteral("RowNo")).AsString();
        auto it = at.find(rowNo);
        if (it == at.end()) {
            it = at.emplace(rowNo, rows.size()).first;
            rows.push_back({rowNo, {}});
        }
        // If a field occurs twice for one row, the later record wins.
        rows[it->second].second[name] = source.FieldByName(QStringLiteral("FieldValue")).AsString();
    }
    for (const auto& [rowNo, values] : rows) {
        target.Append();
        // The row number is optional in the target, unlike the value fields, which were checked
        // while collecting.
        if (TField* f = target.FindField(QStringLiteral("RowNo"))) f->SetAsString(rowNo);
        for (const auto& [name, text] : values) target.FieldByName(name).SetAsString(text);
        target.Post();
    }
    target.First();
}

void InsertBillMark(const QString& blKindNo, const QString& blNo, TADOConnection& connection)
{
    // Does not look for an existing mark of the same bill first.
    execute(connection, QStringLiteral("INSERT INTO TAF342 (BlKindNo, BlNo) VALUES (:Kind, :BlNo)"),
            {{QStringLiteral("Kind"), blKindNo}, {QStringLiteral("BlNo"), blNo}});
}

void DeleteBillMark(const QString& blKindNo, const QString& blNo, TADOConnection& connection)
{
    execute(connection, QStringLiteral("DELETE FROM TAF342 WHERE BlKindNo=:Kind AND BlNo=:BlNo"),
            {{QStringLiteral("Kind"), blKindNo}, {QStringLiteral("BlNo"), blNo}});
}

void OpenBillMarks(TADOConnection& connection, TADODataSet& dataSet)
{
    // Takes the marks of all kinds, without filter or fixed order.
    reopen(dataSet, connection, QStringLiteral("SELECT * FROM TAF342"), {});
}

} // namespace orvia::bills
