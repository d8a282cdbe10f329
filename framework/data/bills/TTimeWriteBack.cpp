/*
 * Passes an asset bill's kind, number and detail table to the numbering procedure, along with the
 * marks of the rows whose series key was changed.
 */
#include "framework/data/bills/TTimeWriteBack.h"

#include "framework/data/bills/BillSql.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

namespace orvia::bills {

TTimeWriteBack::TTimeWriteBack(TDataSet* detail, TCustomADODataSet* master) : m_detail(detail), m_master(master) {}

void TTimeWriteBack::Run(int mode)
{
    // Another mode returns without a call and without an error.
    if (mode < 1 || mode > 3) return;
    if (!m_master->Connection()) throw EDatabaseError(QStringLiteral("单据没有连接"));
    // Rows whose series key differs from the one they were loaded with start afresh.
    QStringList changed;
    if (mode == 2 && m_detail) {
        for (m_detail->First(); !m_detail->Eof(); m_detail->Next()) {
            TField& key = m_detail->FieldByName(QStringLiteral("BankrollNo"));
            const Variant loaded = key.OldValue();
            // The rows must still hold their loaded values when this runs. A row with no loaded
            // key, such as a new one, is not listed. If rows 2 and 5 changed keys, the list sent
            // is "2,5".
            if (!loaded.isEmpty() && loaded != key.Value())
                changed << m_detail->FieldByName(QStringLiteral("RowMark")).AsString();
        }
    }
    callProcedure(*m_master->Connection(), QStringLiteral("AssetNumbers;1"),
                  {{QStringLiteral("@BlKindNo"), m_master->FieldByName(QStringLiteral("BlKindNo")).Value()},
                   {QStringLiteral("@BlNo"), m_master->FieldByName(QStringLiteral("BlNo")).Value()},
                   {QStringLiteral("@DetailTable"), identifier(DetailTable)},
                   {QStringLiteral("@Mode"), mode},
                   {QStringLiteral("@SeriesChanged"), changed.join(QLatin1Char(','))},
                   {QStringLiteral("@HandlerNo"), HandlerNo}});
}

} // namespace orvia::bills
