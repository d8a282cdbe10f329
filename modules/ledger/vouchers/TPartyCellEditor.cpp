/*
 * Offers the settlement parties for a voucher row in a lookup combo, limited by a filter made from
 * the row and its voucher. The filter is worked out when the editor is created, so it follows the
 * kind the row has then.
 */
#include "modules/ledger/vouchers/TPartyCellEditor.h"

#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"

namespace orvia::modules::ledger {

namespace {

// A closed dataset, a missing field and a null value all give an empty string, so callers need one
// test.
QString textOf(TDataSet& rows, const char* field)
{
    const TField* f = rows.Active() ? rows.FindField(QString::fromLatin1(field)) : nullptr;
    return f && !f->IsNull() ? f->AsString().trimmed() : QString();
}

} // namespace

QString TPartyCellEditor::Filter() const
{
    const QString kind = textOf(m_rows, "SquareManTypeNo");
    // Without a kind nothing is offered: the kind comes first.
    QString filter = QStringLiteral("SquareManTypeNo = ") + sql::quotedLiteral(kind.isEmpty() ? QStringLiteral("-") : kind);
    // Company C01 adds the condition ID <> 'C01'; without a company the whole kind stays on offer.
    if (kind == u"GS")
        if (const QString own = textOf(m_voucher, "ComNo"); !own.isEmpty()) filter += QStringLiteral(" AND ID <> ") + sql::quotedLiteral(own);
    return filter;
}

QWidget* TPartyCellEditor::Create(QWidget* parent, TDataSource* source, const QString& fieldName)
{
    auto* combo = new TvqDBLookUpComboBox2(parent);
    combo->setDispatchCode(QStringLiteral("VAF120"));
    combo->IfShowStopItem = true;
    combo->SetFilter(Filter());
    combo->SetFiltered(true);
    combo->setFrame(false);
    combo->setDataSource(source);
    combo->setDataField(fieldName);
    return combo;
}

void TPartyCellEditor::Commit(QWidget* editor)
{
    if (auto* combo = qobject_cast<TvqDBLookUpComboBox2*>(editor)) combo->dataLink().UpdateRecord();
}

} // namespace orvia::modules::ledger
