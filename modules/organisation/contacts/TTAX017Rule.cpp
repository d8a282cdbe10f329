#include "modules/organisation/contacts/TTAX017Rule.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/bills/TBillNumber.h"
#include "platform/db/Field.h"

namespace orvia::modules::organisation {

void TTAX017Rule::SaveContacts(TADOConnection& connection, TDataSet& entries)
{
    if (entries.IsEmpty()) return;
    const QString empNo = entries.FieldByName(QStringLiteral("EmpNo")).AsString().trimmed();
    if (empNo.isEmpty()) return;
    TBillNumber numbers(&connection, QStringLiteral("TAX017"), 1);
    for (entries.First(); !entries.Eof(); entries.Next()) {
        const QString value = entries.FieldByName(QStringLiteral("MessageReg")).AsString();
        const Variant kind = entries.FieldByName(QStringLiteral("MessageClsNo")).Value();
        const bills::SqlArgs of = {{QStringLiteral("Emp"), Variant(empNo)}, {QStringLiteral("Kind"), kind}};
        if (value.trimmed().isEmpty()) {
            bills::execute(connection, QStringLiteral("DELETE FROM TAX017 WHERE ManNo = :Emp AND MessageClsNo = :Kind"), of);
            continue;
        }
        auto held = bills::openRows(connection, QStringLiteral("SELECT ID, MessageReg FROM TAX017 WHERE ManNo = :Emp AND MessageClsNo = :Kind"), of);
        if (!held->IsEmpty()) {
            // One record a kind: the first keeps the value, any more go.
            const Variant id = held->Fields(0).Value();
            if (held->Fields(1).AsString() != value || held->RecordCount() > 1)
                bills::execute(connection, QStringLiteral("UPDATE TAX017 SET MessageReg = :Reg WHERE ID = :ID"),
                               {{QStringLiteral("Reg"), Variant(value)}, {QStringLiteral("ID"), id}});
            if (held->RecordCount() > 1)
                bills::execute(connection, QStringLiteral("DELETE FROM TAX017 WHERE ManNo = :Emp AND MessageClsNo = :Kind AND ID <> :ID"),
                               {{QStringLiteral("Emp"), Variant(empNo)}, {QStringLiteral("Kind"), kind}, {QStringLiteral("ID"), id}});
            continue;
        }
        Variant id;
        numbers.GetSaveBillNo(1, id);
        bills::execute(connection, QStringLiteral("INSERT INTO TAX017 (ID, ManNo, MessageClsNo, MessageReg) VALUES (:ID, :Emp, :Kind, :Reg)"),
                       {{QStringLiteral("ID"), Variant(id.toStringOr(QString()).toInt())}, {QStringLiteral("Emp"), Variant(empNo)},
                        {QStringLiteral("Kind"), kind}, {QStringLiteral("Reg"), Variant(value)}}); // as entered
    }
    entries.First();
}

void TTAX017Rule::AppendSave()
{
    SaveMode = SaveModes::Append;
    OpenTransaction();
    if (Entries) SaveContacts(*Connection(), *Entries);
}

void TTAX017Rule::EditSave()
{
    SaveMode = SaveModes::Modify;
    OpenTransaction();
    if (Entries) SaveContacts(*Connection(), *Entries);
}

} // namespace orvia::modules::organisation
