/*
 * Fills a new bill from the stored bill of the current result row. The source master and lines are
 * read from the database into local datasets, then copied by field name into the form's datasets,
 * which must already stand ready for writing. The master fields are only set, not posted, while
 * each copied line is posted.
 */
#include "framework/forms/input/TCopyAppend.h"

#include "framework/data/ado/TDBReader.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/TvqBaseInputForm.h"
#include "platform/db/Field.h"

namespace orvia {

namespace {

// The bill number travels as a parameter, not as part of the statement text. A declaration without
// its own SELECT reads the whole table row.
void readBill(TADODataSet& into, TADOConnection& connection, const TDataSetDecl& decl, const QString& numberField,
              const QString& billNo)
{
    into.SetConnection(&connection);
    TDBReader reader(decl.SelectSQL.isEmpty() ? QStringLiteral("SELECT * FROM ") + decl.TableName : decl.SelectSQL);
    into.SetCommandText(reader.StatementFor(numberField + QStringLiteral(" = :BillKey"), QStringLiteral("*"), decl.OrderBy));
    into.Parameters().ParamByName(QStringLiteral("BillKey")).SetValue(billNo);
    into.Open();
}

// Every writable data field but the keys takes the source's value.
void copyFields(const TDataSet& from, TDataSet& to, const QStringList& keys)
{
    for (int i = 0; i < to.FieldCount(); ++i) {
        TField& f = to.Fields(i);
        if (f.ReadOnly() || f.FieldKind() != fkData || keys.contains(f.FieldName(), Qt::CaseInsensitive)) continue;
        // A field that the source lacks keeps the value it already has.
        if (const TField* source = from.FindField(f.FieldName())) f.SetValue(source->Value());
    }
}

} // namespace

void TCopyAppend::CopyInto()
{
    TvqDM* dm = m_form.DataModule();
    const QString billNo = m_form.GetCurrentKey();
    if (!dm || billNo.isEmpty()) return;
    const TBillFormDescriptor& d = m_form.Descriptor();
    // These two fields keep the new bill's values, in the master and in each line.
    const QStringList keys{d.KeyField, d.BillNoField};
    TADODataSet master;
    readBill(master, dm->DBConn, d.Master, d.BillNoField, billNo);
    if (!master.IsEmpty()) copyFields(master, m_form.datasetMaster, keys);
    if (!d.Detail.declared() || !m_form.datasetDetail.Active()) return;
    TADODataSet lines;
    readBill(lines, dm->DBConn, d.Detail, d.BillNoField, billNo);
    // Returning before the delete below leaves the new bill's lines untouched when the source has
    // none.
    if (lines.IsEmpty()) return;
    TDataSet& detail = m_form.datasetDetail;
    detail.DisableControls();
    // The destructor switches the controls back on even when a copy or post throws.
    struct Enable {
        TDataSet& ds;
        ~Enable() { ds.EnableControls(); }
    } enable{detail};
    if (!detail.IsEmpty()) detail.Delete();
    for (lines.First(); !lines.Eof(); lines.Next()) {
        detail.Append();
        copyFields(lines, detail, keys);
        detail.Post();
    }
}

} // namespace orvia
