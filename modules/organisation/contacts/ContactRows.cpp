/*
 * Builds one employee's entry rows in a client dataset in two passes. The first appends a row per
 * distinct kind in TAX019, the second puts the employee's records from TAX017 into the rows with
 * the same kind number. Hiding, labels and the read-only mark follow once the values are in.
 */
#include "modules/organisation/contacts/ContactRows.h"

#include "framework/data/bills/BillSql.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/Field.h"

namespace orvia::modules::organisation {

void LoadContactRows(TADOConnection& connection, TClientDataSet& rows, const QString& empNo, bool withHomePhone)
{
    // The dataset is taken apart first, since the form loads it again for another employee and the
    // old fields would stand beside the new ones.
    rows.Close();
    rows.FieldDefs().Clear();
    while (rows.FieldCount() > 0) rows.RemoveField(rows.Fields(0));
    rows.FieldDefs().Add(QStringLiteral("EmpNo"), ftWideString, 50);
    rows.FieldDefs().Add(QStringLiteral("MessageClsNo"), ftWideString, 50);
    rows.FieldDefs().Add(QStringLiteral("MessageClsName"), ftWideString, 50);
    rows.FieldDefs().Add(QStringLiteral("MessageReg"), ftWideString, 300);
    rows.CreateDataSet();
    for (auto kinds = bills::openRows(connection, QStringLiteral("SELECT DISTINCT MessageClsNo, MessageClsName FROM TAX019 ORDER BY MessageClsNo")); !kinds->Eof();
         kinds->Next()) {
        // A kind skipped here has no row, so the Locate below misses and its stored record is
        // passed over too.
        if (!withHomePhone && kinds->Fields(1).AsString().trimmed() == u"家庭电话") continue;
        rows.AppendRecord({Variant(empNo), Variant(kinds->Fields(0).AsString().trimmed()), Variant(kinds->Fields(1).AsString().trimmed()), Variant()});
    }
    if (!empNo.isEmpty())
        for (auto records = bills::openRows(connection, QStringLiteral("SELECT MessageClsNo, MessageReg FROM TAX017 WHERE ManNo = :Emp"),
                                            {{QStringLiteral("Emp"), Variant(empNo)}});
             !records->Eof(); records->Next()) {
            // Records of kinds no longer listed are left out.
            if (!rows.Locate(QStringLiteral("MessageClsNo"), Variant(records->Fields(0).AsString().trimmed()))) continue;
            // A second record of the same kind overwrites the first, so the row keeps the one read
            // last.
            rows.Edit();
            rows.FieldByName(QStringLiteral("MessageReg")).SetValue(records->Fields(1).AsString());
            rows.Post();
        }
    rows.First();
    rows.FieldByName(QStringLiteral("EmpNo")).SetVisible(false);
    rows.FieldByName(QStringLiteral("MessageClsNo")).SetVisible(false);
    TField& kind = rows.FieldByName(QStringLiteral("MessageClsName"));
    kind.SetDisplayLabel(QStringLiteral("通讯类别"));
    kind.SetDisplayWidth(10);
    // Locked after the rows are appended, because appending writes this field too.
    kind.SetReadOnly(true);
    TField& reg = rows.FieldByName(QStringLiteral("MessageReg"));
    reg.SetDisplayLabel(QStringLiteral("通讯记录"));
    reg.SetDisplayWidth(20);
}

} // namespace orvia::modules::organisation
