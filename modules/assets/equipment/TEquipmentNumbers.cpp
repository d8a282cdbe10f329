/*
 * Keeps a map from a piece's system number to its equipment number and uses it to refuse
 * duplicates while numbers are being typed. Load fills the map from the database and then from the
 * shown list, and must run before Check has anything to compare with. Check is meant for the
 * moment before a post: it clears a duplicate in the row and then records the outcome, so later
 * rows are compared with what was typed earlier.
 */
#include "modules/assets/equipment/TEquipmentNumbers.h"

#include "framework/data/bills/BillSql.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"

namespace orvia::modules::assets {

namespace {

QString textOf(const TDataSet& rows, const char* name)
{
    const TField* f = rows.Active() ? rows.FindField(QLatin1String(name)) : nullptr;
    return f && !f->IsNull() ? f->AsString().trimmed() : QString();
}

} // namespace

void TEquipmentNumbers::Load(TADOConnection& connection, const QString& code, bool everyPiece, TDataSet& shown)
{
    m_numbers.clear();
    auto compared = everyPiece ? bills::openRows(connection, QStringLiteral("SELECT SysNo, EquipmentNo FROM TCD009"))
                               : bills::openRows(connection,
                                                 QStringLiteral("SELECT TCD009.SysNo, TCD009.EquipmentNo FROM TCD009 LEFT OUTER JOIN TCF002 ON "
                                                                "TCF002.BlNo = TCD009.EquipmentBlNo AND TCF002.RowMark = TCD009.EquipmentRowMark "
                                                                "WHERE TCF002.BankrollEquipmentNo = :Code"),
                                                 {{QStringLiteral("Code"), Variant(code)}});
    // The system number is the key, so a piece that is also in the shown list takes its number
    // from there.
    for (compared->First(); !compared->Eof(); compared->Next()) m_numbers.insert(textOf(*compared, "SysNo"), textOf(*compared, "EquipmentNo"));
    // The pieces shown are compared too, whatever registered them.
    for (shown.First(); !shown.Eof(); shown.Next()) m_numbers.insert(textOf(shown, "SysNo"), textOf(shown, "EquipmentNo"));
    shown.First();
}

void TEquipmentNumbers::Check(QWidget* owner, TDataSet& pieces)
{
    const QString sysNo = textOf(pieces, "SysNo"), number = textOf(pieces, "EquipmentNo");
    // Case is ignored: with piece 3 holding "A-01", typing "a-01" on piece 7 shows the box.
    if (!number.isEmpty())
        for (auto it = m_numbers.cbegin(); it != m_numbers.cend(); ++it)
            if (it.key() != sysNo && it.value().compare(number, Qt::CaseInsensitive) == 0) {
                messageBox(owner, QStringLiteral("该设备编号已经存在，不能重复录入！"), QStringLiteral("错误"), MB_OK | MB_ICONINFORMATION);
                // Nothing is thrown, so the post goes on with a null number, and the map then
                // holds an empty text for the piece.
                pieces.FieldByName(QStringLiteral("EquipmentNo")).SetValue(Variant::null());
                break;
            }
    // Later numbers of this showing are compared with this one too.
    if (m_numbers.contains(sysNo)) m_numbers[sysNo] = textOf(pieces, "EquipmentNo");
}

} // namespace orvia::modules::assets
