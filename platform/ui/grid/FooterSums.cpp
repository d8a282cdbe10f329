/*
 * Keeps footer totals cheap while the user moves and edits: m_base holds each sum without the
 * cursor row, and that row is read afresh whenever a total is asked for. sumValue calls ensure
 * first, which rebuilds the base only after rowValuesChanged has dropped it or the summed columns
 * differ. cursorMoved swaps the excluded row, so it has to be told of cursor changes, including
 * the start of an insert.
 */
#include "platform/ui/grid/FooterSums.h"

#include "platform/ui/grid/DataSetGridModel.h"

namespace orvia {

void TFooterSums::Sum::add(const Variant& v, int sign)
{
    // Empty values add nothing. Integers and currency amounts keep totals of their own type, so
    // they do not pass through double.
    if (v.isEmpty())
        return;
    switch (kind) {
    case StorageKind::Int:
        i += sign * v.toInt64();
        break;
    case StorageKind::Scaled:
        c = sign > 0 ? c + v.toCurrency() : c - v.toCurrency();
        break;
    default:
        d += sign * v.toDouble();
        break;
    }
}

Variant TFooterSums::Sum::value() const
{
    switch (kind) {
    case StorageKind::Int:
        return Variant(i);
    case StorageKind::Scaled:
        return Variant(c);
    default:
        return Variant(d);
    }
}

std::vector<TFooterSums::Sum> TFooterSums::currentSums() const
{
    std::vector<Sum> sums;
    TDataSet* ds = m_model.DataSet();
    if (!ds || !ds->Active())
        return sums;
    for (int c = 0; c < m_model.columnCount(); ++c) {
        const TColumn* col = m_model.column(c);
        if (col->Footer().ValueType != fvtSum)
            continue;
        TField* f = col->Field();
        if (!f)
            continue;
        Sum s;
        s.column = col;
        s.field = f->Index();
        s.kind = storageKind(f->DataType());
        sums.push_back(s);
    }
    return sums;
}

bool TFooterSums::sameColumns(const std::vector<Sum>& sums) const
{
    if (sums.size() != m_base.size())
        return false;
    // Compared position by position, so a moved column or one bound to another field forces a
    // rebuild.
    for (size_t i = 0; i < sums.size(); ++i)
        if (sums[i].column != m_base[i].column || sums[i].field != m_base[i].field)
            return false;
    return true;
}

void TFooterSums::addRow(int row, int sign)
{
    TDataSet* ds = m_model.DataSet();
    for (Sum& s : m_base)
        s.add(ds->ValueAt(row, s.field), sign);
}

void TFooterSums::ensure()
{
    auto sums = currentSums();
    if (m_valid && sameColumns(sums))
        return;
    m_base = std::move(sums);
    m_excluded = -1;
    // Set even when the dataset is closed: once it opens, its sum columns make the two lists
    // differ and the base is built then.
    m_valid = true;
    TDataSet* ds = m_model.DataSet();
    if (m_base.empty() || !ds || !ds->Active())
        return;
    if (ds->State() != dsInsert && !ds->IsEmpty())
        m_excluded = ds->RecNo() - 1;
    const int n = ds->RecordCount();
    for (int r = 0; r < n; ++r)
        if (r != m_excluded)
            addRow(r, +1);
}

void TFooterSums::rowValuesChanged(int datasetRow, bool wholeView)
{
    // A change in the excluded row leaves the base right, since sumValue reads that row again; -1,
    // the inserted row, is not in the base either.
    if (wholeView || (datasetRow >= 0 && datasetRow != m_excluded))
        m_valid = false;
}

void TFooterSums::cursorMoved()
{
    TDataSet* ds = m_model.DataSet();
    if (!m_valid || !ds || !ds->Active())
        return;
    if (ds->State() == dsInsert) {
        // The buffer is added on its own; the cursor row counts as any other row.
        if (m_excluded >= 0)
            addRow(m_excluded, +1);
        m_excluded = -1;
        return;
    }
    const int now = ds->IsEmpty() ? -1 : ds->RecNo() - 1;
    if (now == m_excluded)
        return;
    // With values 10, 20, 30 and the cursor on the first row the base is 50. Moving to the second
    // adds 10 and takes off 20, giving 40, and sumValue adds 20 back for 60.
    if (m_excluded >= 0)
        addRow(m_excluded, +1);
    if (now >= 0)
        addRow(now, -1);
    m_excluded = now;
}

Variant TFooterSums::sumValue(int c)
{
    ensure();
    const TColumn* col = m_model.column(c);
    TDataSet* ds = m_model.DataSet();
    for (const Sum& base : m_base) {
        if (base.column != col)
            continue;
        // A copy keeps the live values out of the base. A base built during an insert leaves no
        // record out, and the buffer's value comes on top.
        Sum s = base;
        if (m_excluded >= 0 && m_excluded < ds->RecordCount())
            s.add(ds->ValueAt(m_excluded, s.field), +1);
        if (ds->State() == dsInsert)
            s.add(ds->Fields(s.field).Value(), +1);
        return s.value();
    }
    return Variant::null();
}

QString TFooterSums::footerText(int c)
{
    const TColumn* col = m_model.column(c);
    TDataSet* ds = m_model.DataSet();
    if (!col || !ds || !ds->Active())
        return {};
    const TColumnFooter& footer = col->Footer();
    switch (footer.ValueType) {
    case fvtStaticText:
        return footer.Value;
    case fvtCount:
        // The model's row count includes a row being inserted, so 5 records show 6 while another
        // is typed.
        return QString::number(m_model.rowCount());
    case fvtSum: {
        TField* f = col->Field();
        if (!f)
            return {};
        QString format = footer.DisplayFormat;
        if (format.isEmpty())
            format = col->DisplayFormat();
        if (format.isEmpty())
            format = f->DisplayFormat();
        return TField::FormatValue(sumValue(c), f->DataType(), format);
    }
    default:
        return {};
    }
}

} // namespace orvia
