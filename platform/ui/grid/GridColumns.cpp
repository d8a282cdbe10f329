/*
 * Keeps the grid's column list and what each column shows, and reports changes through one path,
 * changed(), which calls OnChange or, during an update, only marks a change as pending. Columns
 * are held by unique_ptr, so moving one in the list leaves pointers to it valid. A column stores
 * just the name of its field and looks the field up in the collection's dataset when asked.
 */
#include "platform/ui/grid/GridColumns.h"

#include "platform/db/DataSet.h"

#include <QStringList>
#include <algorithm>

namespace orvia {

void TColumn::SetFieldName(const QString& name)
{
    m_fieldName = name;
    m_owner->changed(this, TDBGridColumns::Change::Structure);
}

TField* TColumn::Field() const
{
    TDataSet* ds = m_owner->DataSet();
    return ds && !m_fieldName.isEmpty() ? ds->FindField(m_fieldName) : nullptr;
}

// The column's own title comes first, then the field's display label, then the bare field name, so
// a column without a title follows later changes of the label.
QString TColumn::Title() const
{
    if (!m_title.isEmpty())
        return m_title;
    if (TField* f = Field())
        return f->DisplayLabel();
    return m_fieldName;
}

void TColumn::SetTitle(const QString& title)
{
    m_title = title;
    m_owner->changed(this, TDBGridColumns::Change::Look);
}

QStringList TColumn::TitleLevels() const { return Title().split(QLatin1Char('|')); }

void TColumn::SetWidth(int width)
{
    // Clamped before the compare, so -5 on a column of width 0 changes nothing and tells nothing.
    width = std::max(width, 0);
    if (width == m_width)
        return;
    m_width = width;
    m_owner->changed(this, TDBGridColumns::Change::Width);
}

void TColumn::SetVisible(bool visible)
{
    if (visible == m_visible)
        return;
    m_visible = visible;
    m_owner->changed(this, TDBGridColumns::Change::Structure);
}

int TColumn::Index() const { return m_owner->IndexOf(this); }

void TColumn::SetIndex(int index) { m_owner->Move(Index(), index); }

void TColumn::SetAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    m_owner->changed(this, TDBGridColumns::Change::Look);
}

void TColumn::SetDisplayFormat(const QString& format)
{
    m_displayFormat = format;
    m_owner->changed(this, TDBGridColumns::Change::Look);
}

void TColumn::SetFooter(const TColumnFooter& footer)
{
    m_footer = footer;
    m_owner->changed(this, TDBGridColumns::Change::Footer);
}

void TColumn::SetFooterValueType(TFooterValueType type)
{
    m_footer.ValueType = type;
    m_owner->changed(this, TDBGridColumns::Change::Footer);
}

void TColumn::SetFooterText(const QString& text)
{
    m_footer.Value = text;
    m_owner->changed(this, TDBGridColumns::Change::Footer);
}

// --- the collection ----------------------------------------------------------------

TColumn& TDBGridColumns::Add(const QString& fieldName)
{
    // TColumn's constructor is private and open to this class as a friend; std::make_unique could
    // not call it.
    m_items.push_back(std::unique_ptr<TColumn>(new TColumn(this)));
    TColumn& c = *m_items.back();
    c.m_fieldName = fieldName;
    changed(&c, Change::Structure);
    return c;
}

void TDBGridColumns::Delete(int index)
{
    // The caller gives an index from 0 to Count() - 1. The column is destroyed before the change
    // is told, hence the null.
    m_items.erase(m_items.begin() + index);
    changed(nullptr, Change::Structure);
}

void TDBGridColumns::Clear()
{
    m_items.clear();
    changed(nullptr, Change::Structure);
}

// The target is the place after the removal: with a, b, c, d, Move(0, 2) takes out a and inserts
// it at 2, giving b, c, a, d.
void TDBGridColumns::Move(int from, int to)
{
    const int n = Count();
    if (from < 0 || from >= n)
        return;
    to = std::clamp(to, 0, n - 1);
    if (from == to)
        return;
    auto item = std::move(m_items[size_t(from)]);
    m_items.erase(m_items.begin() + from);
    m_items.insert(m_items.begin() + to, std::move(item));
    changed(m_items[size_t(to)].get(), Change::Structure);
}

int TDBGridColumns::IndexOf(const TColumn* column) const
{
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i].get() == column)
            return int(i);
    return -1;
}

TColumn* TDBGridColumns::FindColumnByField(const QString& fieldName) const
{
    for (const auto& c : m_items)
        if (c->m_fieldName.compare(fieldName, Qt::CaseInsensitive) == 0)
            return c.get();
    return nullptr;
}

void TDBGridColumns::EndUpdate()
{
    // An end without a begin is ignored, and an inner end leaves m_pending set for the outer one.
    // What was held back is told as one Structure change without a column, since the single
    // changes are not recorded.
    if (m_updating == 0 || --m_updating > 0 || !std::exchange(m_pending, false))
        return;
    changed(nullptr, Change::Structure);
}

void TDBGridColumns::RebuildFromFields(const TDataSet& dataSet)
{
    BeginUpdate();
    m_items.clear();
    for (int i = 0; i < dataSet.FieldCount(); ++i) {
        const TField& f = dataSet.Fields(i);
        if (!f.Visible())
            continue;
        TColumn& c = Add(f.FieldName());
        c.m_width = defaultColumnWidth(f, 8);
    }
    // Emptying the list does not go through changed(), so this makes the rebuild known even when
    // no field is visible.
    m_pending = true;
    EndUpdate();
}

int defaultColumnWidth(const TField& field, int averageCharWidth)
{
    // At 8 pixels a character a display width of 10 gives 10 * 8 + 12 = 92; widths of 2 and 100
    // count as 4 and 40, giving 44 and 332.
    const int chars = std::clamp(field.DisplayWidth(), 4, 40);
    return chars * averageCharWidth + 12;
}

} // namespace orvia
