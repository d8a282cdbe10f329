/*
 * Ties a grid's tick column, the check-all box and the footer sums to one dataset. TGridSelect
 * holds the ticks, while m_allChecked holds what the box shows. A change of the ticks comes in
 * through OnChange to changed(), which corrects the box and passes the news on to OnChanged. The
 * check field has to exist before Attach, and until Attach has made the selection there are no
 * ticks and the key lists are empty.
 */
#include "framework/forms/queryinput/TResultMarks.h"

#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridSelect.h"
#include "platform/ui/grid/VQGridEhFooter.h"

#include <QApplication>
#include <QHeaderView>
#include <QSet>

#include <utility>

namespace orvia {

TResultMarks::TResultMarks(QWidget* dialogParent, TDBGrid* grid, TDataSet& dataSet, QString markField, QString keyField)
    : m_parent(dialogParent), m_grid(grid), m_dataSet(dataSet), m_markField(std::move(markField)),
      m_keyField(std::move(keyField))
{
    m_checkAll = new QCheckBox(grid);
    m_checkAll->setObjectName(QStringLiteral("IfCheckAll"));
    m_checkAll->hide();
    // Qt flips the box before it sends clicked, so `on` is the state the operator asked for. The
    // box is then set back to m_allChecked, which differs from `on` when the question was answered
    // No. setChecked sends no clicked, so this does not call itself.
    QObject::connect(m_checkAll, &QCheckBox::clicked, m_checkAll, [this](bool on) {
        if (on != m_allChecked) ToggleCheckAll();
        m_checkAll->setChecked(m_allChecked);
    });
}

TResultMarks::~TResultMarks() = default;

void TResultMarks::CreateMarkField()
{
    if (m_dataSet.FindField(m_markField)) return;
    // The field is added to a closed dataset, and one that was open is opened again afterwards.
    const bool wasOpen = m_dataSet.Active();
    m_dataSet.Close();
    m_dataSet.CreateField(m_markField, ftBoolean, 0, fkCalculated).SetDisplayLabel(QStringLiteral(" "));
    if (wasOpen) m_dataSet.Open();
}

void TResultMarks::Attach()
{
    if (!m_dataSet.Active() || !m_dataSet.FindField(m_markField) || !m_dataSet.FindField(m_keyField)) return;
    if (!m_select) {
        m_select = std::make_unique<TGridSelect>(m_grid, m_markField, m_keyField);
        m_select->Checkable = true;
        m_select->OnChange = [this](const QStringList&) { changed(); };
    }
    // A new list starts without ticks.
    m_allChecked = false;
    m_checkAll->setChecked(false);
    m_grid->Columns().RebuildFromFields(m_dataSet);
    PutMarkFirst();
    // The default order; an operator's layout may place them elsewhere.
    int next = 1;
    // The position moves on just for columns that exist, so a missing one leaves no gap: with A,
    // B, C wanted and no B, A goes to 1 and C to 2.
    for (const QString& field : FollowMark)
        if (TColumn* column = m_grid->Columns().FindColumnByField(field)) {
            if (const int at = m_grid->Columns().IndexOf(column); at != next) m_grid->Columns().Move(at, next);
            ++next;
        }
}

void TResultMarks::PutMarkFirst()
{
    if (TColumn* mark = m_grid->Columns().FindColumnByField(m_markField)) {
        mark->SetVisible(true);
        if (const int at = m_grid->Columns().IndexOf(mark); at > 0) m_grid->Columns().Move(at, 0);
    }
    m_grid->SetFrozenCols(1);
    // Centred above the first column.
    const int first = m_grid->columnWidth(0) > 0 ? m_grid->columnWidth(0) : 24;
    // With a 24 pixel column and a 16 pixel box this gives 12 - 8 + 1 = 5. The lower bound of 1
    // keeps a box wider than its column from starting left of the grid.
    m_checkAll->move(std::max(1, first / 2 - m_checkAll->sizeHint().width() / 2 + 1), 3);
    m_checkAll->show();
    m_checkAll->raise();
}

int TResultMarks::Ticked() const { return m_select ? m_select->SelectedCount() : 0; }

bool TResultMarks::IsTicked(const QString& key) const { return m_select && m_select->IsSelected(Variant(key)); }

void TResultMarks::ToggleCheckAll()
{
    if (!m_select) return;
    // While this is set, changed() leaves the box alone; a report sent halfway through the ticking
    // would otherwise look like a row unticked by hand. Done resets it and the cursor on each way
    // out.
    m_toggling = true;
    struct Done {
        TResultMarks* self;
        ~Done()
        {
            self->m_toggling = false;
            QApplication::restoreOverrideCursor();
        }
    } done{this};
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (m_allChecked) {
        m_allChecked = false;
        m_select->UnselectAll();
        return;
    }
    // Removes the cap an earlier limited check-all may have left.
    m_select->MaxCount = 0;
    const int count = m_dataSet.RecordCount();
    // With a limit of 200, 350 rows bring up the question and 200 rows do not.
    if (CheckAllLimit >= 1 && CheckAllLimit < count) {
        const QString question =
            QStringLiteral("当前的记录数为%1，是否只勾选前%2条记录？").arg(count).arg(CheckAllLimit);
        // No is the default button, and it clears the ticks already made by hand as well.
        if (messageBox(m_parent, question, QStringLiteral("提示"), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES) {
            m_allChecked = false;
            m_select->UnselectAll();
            return;
        }
        m_select->MaxCount = CheckAllLimit;
    }
    // Set even when just the first CheckAllLimit rows get ticked, so the next click on the box
    // clears them.
    m_allChecked = true;
    m_select->SelectAll();
}

void TResultMarks::ClearTicks()
{
    if (!m_select) return;
    m_allChecked = false;
    m_checkAll->setChecked(false);
    m_select->UnselectAll();
}

bool TResultMarks::DropHidden()
{
    if (!m_select || m_select->SelectedCount() == 0 || !m_dataSet.Active()) return false;
    const TField* key = m_dataSet.FindField(m_keyField);
    if (!key) return false;
    // One pass over the shown rows, read by position so the cursor stays.
    QSet<QString> shown;
    for (int row = 0, n = m_dataSet.RecordCount(); row < n; ++row) shown.insert(m_dataSet.ValueAt(row, key->Index()).toString());
    const QStringList before = Keys();
    // Follows the order of `before`, so the remaining ticks keep the order in which they were
    // made.
    QStringList kept;
    for (const QString& k : before)
        if (shown.contains(k)) kept << k;
    if (kept.size() == before.size()) return false;
    {
        // The listener is taken off while the ticks are cleared and put back, so the owner hears
        // of one change, by the changed() call below, and not of the empty state in between.
        auto told = std::exchange(m_select->OnChange, nullptr);
        m_select->UnselectAll();
        m_select->AddKeyList(kept);
        m_select->OnChange = std::move(told);
    }
    m_select->RefreshChecks();
    if (kept.isEmpty()) {
        m_allChecked = false;
        m_checkAll->setChecked(false);
    }
    changed();
    return true;
}

QStringList TResultMarks::Keys() const
{
    QStringList keys;
    if (m_select) m_select->GetSelectedList(keys);
    return keys;
}

QString TResultMarks::KeyList(bool quoted, int limit) const
{
    QStringList keys = Keys();
    // The cut comes before the quoting and keeps the keys ticked first: a limit of 2 on A, B, C
    // gives A,B.
    if (limit > 0 && keys.size() > limit) keys = keys.mid(0, limit);
    if (quoted)
        for (QString& k : keys) k = sql::quotedLiteral(k);
    return keys.join(u',');
}

void TResultMarks::changed()
{
    // Unticking a row while all were ticked unticks the box.
    if (!m_toggling && m_allChecked && m_select && m_select->SelectedCount() < m_dataSet.RecordCount()) {
        // After a limited check-all, say 200 of 350 rows, the count is below the total though
        // nothing was unticked. So the current row decides: if it carries no tick, the operator
        // has just removed one and the box is cleared.
        const TField* key = m_dataSet.FindField(m_keyField);
        if (!key || m_dataSet.IsEmpty() || !m_select->IsSelected(key->Value())) {
            m_allChecked = false;
            m_checkAll->setChecked(false);
        }
    }
    if (OnChanged) OnChanged();
}

void TResultMarks::InitFooter(const QStringList& sumFields, const QString& countField)
{
    // The footer is built once; later calls change neither its fields nor the label.
    if (m_footer || sumFields.isEmpty()) return;
    m_countField = countField;
    m_footer = std::make_unique<TVQGridEhFooter>(m_grid);
    if (!countField.isEmpty()) m_footer->AddFields(countField, fvtStaticText);
    m_footer->AddFields(sumFields.join(u','), fvtSum);
}

void TResultMarks::RefreshFooter(bool overAll)
{
    if (!m_footer || !m_dataSet.Active()) return;
    if (m_dataSet.IsEmpty()) {
        m_footer->HideFooter();
        return;
    }
    m_footer->ShowFooter();
    if (!m_countField.isEmpty()) m_footer->SetFooterText(m_countField, QStringLiteral(" 合计:"));
    const int ticked = Ticked();
    // Sums as "#,##0.00" texts either way: an empty key list sums every row.
    const bool some = !overAll && ticked > 0 && ticked < m_dataSet.RecordCount();
    // A footer of part of the rows needs m_select, which exists here because Ticked() gives 0
    // without it.
    m_footer->CalcFooters(some ? m_select->GetSelectedText() : QString(), m_keyField);
}

} // namespace orvia
