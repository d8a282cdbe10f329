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
    bills::execute(connection, QStringLiteral("DELETE FROM TAX017 WHERE ManNo = :Emp"), {{QStringLiteral("Emp"), Variant(empNo)}});
    TBillNumber numbers(&connection, QStringLiteral("TAX017"), 1);
    for (entries.First(); !entries.Eof(); entries.Next()) {
        const QString value = entries.FieldByName(QStringLiteral("MessageReg")).AsString();
        if (value.trimmed().isEmpty()) continue;
        Variant id;
        numbers.GetSaveBillNo(1, id);
        bills::execute(connection, QStringLiteral("INSERT INTO TAX017 (ID, ManNo, MessageClsNo, MessageReg) VALUES (:ID, :Emp, :Kind, :Reg)"),
                       {{QStringLiteral("ID"), Variant(id.toStringOr(QString()).toInt())}, {QStringLiteral("Emp"), Variant(empNo)},
                        {QStringLiteral("Kind"), entries.FieldByName(QStringLiteral("MessageClsNo")).Value()},
                        {QStringLiteral("Reg"), Variant(value)}}); // as entered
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
