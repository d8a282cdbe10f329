/*
 * Gives an entry grid its links, colours and group shading through two callbacks set on the grid.
 * CollectGroups numbers the verification groups by first appearance, and RowColour shades by that
 * number, so the numbering must be redone whenever the rows are read or sorted again. Painting
 * looks values up by row index, while a click works on the dataset's current record.
 */
#include "modules/current/common/TEntryGridLook.h"

#include "modules/current/common/ListWindows.h"

#include "framework/forms/BillOpening.h"
#include "framework/forms/FormRoutines.h"
#include "framework/forms/TvqStandardForm.h"
#include "framework/registry/BillClassRegistry.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/DataSetGridModel.h"
#include "platform/ui/grid/GridColumns.h"

namespace orvia::modules::current {

namespace {

bool named(const QString& field, const char16_t* name) { return field.compare(QString::fromUtf16(name), Qt::CaseInsensitive) == 0; }

} // namespace

TEntryGridLook::TEntryGridLook(TDBGrid& grid, TDataSet& rows, bool verificationLinks)
    : m_grid(grid), m_rows(rows), m_verificationLinks(verificationLinks)
{
    grid.OnGetCellParams = [this](TCellParams& cell) {
        if (!cell.column || cell.row < 0 || cell.row >= m_rows.RecordCount()) return;
        const QString& field = cell.column->FieldName();
        if (named(field, u"BlNo") || (m_verificationLinks && named(field, u"MoneyVerifyNo"))) {
            cell.textColor = Qt::blue;
            cell.font.setUnderline(true);
        } else if (named(field, u"HangMarkStr")) {
            // ValueAt reads the row being painted; FieldText would give the current record's mark
            // for each row painted.
            if (const TField* hang = m_rows.FindField(QStringLiteral("HangMark"));
                hang && m_rows.ValueAt(cell.row, hang->Index()).toString().trimmed() == u"1")
                cell.textColor = Qt::red;
        }
        // Set apart from the text colour, so a link or a red mark keeps its look on a shaded row.
        if (const QColor back = RowColour(cell.row); back.isValid()) cell.background = back;
    };
    grid.OnCellClick = [this](TColumn& column) { clicked(column.FieldName()); };
}

TEntryGridLook::~TEntryGridLook()
{
    // Both callbacks capture `this` and the grid lives longer, so they must go before the look
    // does.
    m_grid.OnGetCellParams = nullptr;
    m_grid.OnCellClick = nullptr;
}

void TEntryGridLook::CollectGroups()
{
    m_positions.clear();
    if (!m_rows.Active()) return;
    // A clone is walked so that the current record of m_rows, which clicks rely on, does not move.
    TDataSet walk;
    walk.Clone(m_rows);
    // Rows V7, V7, blank, V3, V7 give V7 position 0 and V3 position 1; the blank is skipped and
    // the later V7 keeps its first position.
    for (walk.First(); !walk.Eof(); walk.Next())
        if (const QString group = FieldText(walk, "MoneyVerifyNo"); !group.isEmpty() && !m_positions.contains(group))
            m_positions.insert(group, int(m_positions.size()));
}

QColor TEntryGridLook::RowColour(int row)
{
    const TField* group = m_rows.Active() ? m_rows.FindField(QStringLiteral("MoneyVerifyNo")) : nullptr;
    if (!Banded || !group || row < 0 || row >= m_rows.RecordCount()) return {};
    const auto at = m_positions.constFind(m_rows.ValueAt(row, group->Index()).toString().trimmed());
    // Positions 0, 2, 4 are shaded and 1, 3 stay plain. A row without a verification number is not
    // in the map and stays plain too.
    if (at == m_positions.constEnd() || *at % 2 != 0) return {};
    return QColor(0xC4, 0xD5, 0xEE);
}

void TEntryGridLook::clicked(const QString& field)
{
    // The callback passes only the column, so the bill or group is taken from the current record;
    // without one there is nothing to open.
    if (!m_rows.Active() || m_rows.IsEmpty()) return;
    if (named(field, u"BlNo")) {
        const QString kind = FieldText(m_rows, "BlKindNo"), no = FieldText(m_rows, "BlNo");
        if (kind.isEmpty() || no.isEmpty()) return;
        if (openBill) openBill(kind, no);
        else OpenBill(kind, no, BillNoColumn(kind));
    } else if (m_verificationLinks && named(field, u"MoneyVerifyNo")) {
        const QString number = FieldText(m_rows, "MoneyVerifyNo");
        if (number.isEmpty()) return;
        if (openVerification) {
            openVerification(number);
            return;
        }
        // The matching window on that group alone.
        if (auto* form = qobject_cast<TvqStandardForm*>(CreateObjectForm(GetBillClass(QStringLiteral("TCC010_1")), QStringLiteral("TCC010_1"), ShowHidden))) {
            // The form is created hidden and loaded with the group before it is shown; from here
            // on closing it also deletes it.
            form->setAttribute(Qt::WA_DeleteOnClose);
            form->ShowBill(number);
            form->ShowForm();
        }
    }
}

} // namespace orvia::modules::current
