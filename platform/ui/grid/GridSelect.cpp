/*
 * Lets rows of a grid be ticked and keeps the choice by key, so it does not depend on row
 * positions. m_keys holds the keys in the order chosen and m_chosen their texts for quick lookup;
 * the two must change together. A click goes through cellClick to Select or Unselect and on to
 * changed, which refreshes the marks and calls OnChange. The OnCalcFields handler turns the choice
 * into the check field's value, and cellParams colours the chosen rows. The dataset is the one the
 * grid has at construction, and its opening reloads the initial choice.
 */
#include "platform/ui/grid/GridSelect.h"

#include "platform/core/CommaText.h"
#include "platform/ui/grid/DBGrid.h"

namespace orvia {

TGridSelect::TGridSelect(TDBGrid* grid, const QString& checkField, const QString& keyField, const QString& initField)
    : QObject(grid), m_grid(grid), m_dataSet(grid->DataSet()), m_checkField(checkField), m_keyField(keyField),
      m_initField(initField)
{
    if (m_dataSet)
        if (TField* check = m_dataSet->FindField(m_checkField)) {
            m_checkWasVisible = check->Visible();
            check->SetVisible(true);
        }
    LoadInitialChoice();
    if (m_dataSet) {
        m_calc = m_dataSet->OnCalcFields.connectFirst([this](TDataSet& ds) {
            // Nothing chosen yet (a list just read): no row's key needs looking up.
            if (TField* check = ds.FindField(m_checkField))
                check->SetValue(Variant(!m_chosen.isEmpty() && IsSelected(ds.FieldByName(m_keyField).Value())));
        });
        m_afterOpen = m_dataSet->AfterOpen.connect([this](TDataSet&) { LoadInitialChoice(); });
    }
    m_savedCellClick = m_grid->OnCellClick;
    m_grid->OnCellClick = [this](TColumn& column) { cellClick(column); };
    m_savedCellParams = m_grid->OnGetCellParams;
    m_grid->OnGetCellParams = [this](TCellParams& params) { cellParams(params); };
}

TGridSelect::~TGridSelect()
{
    m_grid->OnCellClick = m_savedCellClick;
    m_grid->OnGetCellParams = m_savedCellParams;
    if (m_dataSet)
        if (TField* check = m_dataSet->FindField(m_checkField))
            check->SetVisible(m_checkWasVisible);
}

// Keys count as the same when their texts are, whatever types the variants hold.
QString TGridSelect::keyText(const Variant& key) { return key.isEmpty() ? QString() : key.toString(); }

bool TGridSelect::IsSelected(const Variant& key) const
{
    return !key.isEmpty() && m_chosen.contains(keyText(key));
}

bool TGridSelect::append(const Variant& key)
{
    // Refusing empty and known keys keeps m_keys free of duplicates; the false result also tells
    // Select that there is nothing to announce.
    if (key.isEmpty() || IsSelected(key))
        return false;
    m_keys.push_back(key);
    m_chosen.insert(keyText(key));
    return true;
}

bool TGridSelect::hasRecordWithKey(const Variant& key) const
{
    if (!m_dataSet || !m_dataSet->Active() || key.isEmpty())
        return false;
    // Read by position, so the cursor (and a row being edited) stays.
    const int field = m_dataSet->FieldByName(m_keyField).Index();
    for (int r = 0; r < m_dataSet->RecordCount(); ++r)
        if (Variant::compare(m_dataSet->ValueAt(r, field), key) == 0)
            return true;
    return false;
}

void TGridSelect::changed()
{
    // The marks are refreshed first, so OnChange runs with the current row already recalculated.
    // The list it gets is cut at MaxCount.
    RefreshChecks();
    if (OnChange) {
        QStringList keys;
        GetSelectedList(keys);
        OnChange(keys);
    }
}

void TGridSelect::Select(const Variant& key)
{
    // A key without a row is refused, and choosing a known key again does not call OnChange.
    if (hasRecordWithKey(key) && append(key))
        changed();
}

void TGridSelect::Unselect(const Variant& key)
{
    if (!IsSelected(key))
        return;
    const QString text = keyText(key);
    m_chosen.remove(text);
    std::erase_if(m_keys, [&](const Variant& k) { return keyText(k) == text; });
    changed();
}

void TGridSelect::SelectAll()
{
    m_keys.clear();
    m_chosen.clear();
    if (m_dataSet && m_dataSet->Active()) {
        const int field = m_dataSet->FieldByName(m_keyField).Index();
        for (int r = 0; r < m_dataSet->RecordCount(); ++r) {
            if (MaxCount > 0 && SelectedCount() >= MaxCount)
                break;
            append(m_dataSet->ValueAt(r, field));
        }
    }
    changed();
}

void TGridSelect::UnselectAll()
{
    m_keys.clear();
    m_chosen.clear();
    changed();
}

void TGridSelect::LoadInitialChoice()
{
    // The choice is cleared even without an initial field, so opening the dataset anew forgets it;
    // OnChange is not called from here.
    m_keys.clear();
    m_chosen.clear();
    if (m_initField.isEmpty() || !m_dataSet || !m_dataSet->Active())
        return;
    const int init = m_dataSet->FieldByName(m_initField).Index();
    const int key = m_dataSet->FieldByName(m_keyField).Index();
    for (int r = 0; r < m_dataSet->RecordCount(); ++r) {
        const Variant marked = m_dataSet->ValueAt(r, init);
        if (!marked.isEmpty() && marked.toBool())
            append(m_dataSet->ValueAt(r, key));
    }
    RefreshChecks();
}

void TGridSelect::ResetChoice()
{
    if (!m_initField.isEmpty()) {
        LoadInitialChoice();
    } else if (m_dataSet) {
        // Read again, keeping the choice.
        m_afterOpen.disconnect();
        // AfterOpen is off during this because its handler would clear the choice. It is connected
        // again on both ways out; after a failure the exception goes on and changed is not
        // reached.
        try {
            m_dataSet->Close();
            m_dataSet->Open();
        } catch (...) {
            m_afterOpen = m_dataSet->AfterOpen.connect([this](TDataSet&) { LoadInitialChoice(); });
            throw;
        }
        m_afterOpen = m_dataSet->AfterOpen.connect([this](TDataSet&) { LoadInitialChoice(); });
    }
    changed();
}

void TGridSelect::GetSelectedList(QStringList& list, const QString& prefix, const QString& suffix) const
{
    int n = 0;
    for (const Variant& key : m_keys) {
        // The limit counts the keys added by this call, not those already in the list: with
        // MaxCount 2, keys A, B, C and the affixes ( and ), it appends (A) and (B).
        if (MaxCount > 0 && n >= MaxCount)
            break;
        list << prefix + keyText(key) + suffix;
        ++n;
    }
}

QString TGridSelect::GetSelectedText(const QString& prefix, const QString& suffix) const
{
    QStringList list;
    GetSelectedList(list, prefix, suffix);
    return list.isEmpty() ? QString() : toCommaText(list);
}

void TGridSelect::SelectKeys(const QStringList& keys)
{
    for (const QString& key : keys)
        if (hasRecordWithKey(Variant(key)))
            append(Variant(key));
    RefreshChecks();
}

void TGridSelect::AddKeyList(const QStringList& keys)
{
    for (const QString& key : keys) {
        bool known = false;
        // Case is ignored in this comparison: ab01 is not added when AB01 is held. Unlike in
        // SelectKeys, a key needs no row in the dataset.
        for (const Variant& k : m_keys)
            if (keyText(k).compare(key, Qt::CaseInsensitive) == 0) {
                known = true;
                break;
            }
        if (!known)
            append(Variant(key));
    }
    RefreshChecks();
}

void TGridSelect::DropMissingKeys()
{
    // Rows are searched without moving the cursor, and each dropped key leaves m_chosen too, which
    // keeps both in step.
    std::vector<Variant> kept;
    for (const Variant& key : m_keys)
        if (hasRecordWithKey(key))
            kept.push_back(key);
        else
            m_chosen.remove(keyText(key));
    m_keys = std::move(kept);
    RefreshChecks();
}

void TGridSelect::DropUnlocatedKeys()
{
    if (!m_dataSet || !m_dataSet->Active())
        return;
    std::vector<Variant> kept;
    // Locate decides here, and finding a key moves the dataset to its row, so the current record
    // can be another one afterwards.
    for (const Variant& key : m_keys)
        if (m_dataSet->Locate(m_keyField, key))
            kept.push_back(key);
        else
            m_chosen.remove(keyText(key));
    m_keys = std::move(kept);
    RefreshChecks();
}

void TGridSelect::DeleteChosenRows()
{
    if (!m_dataSet || !m_dataSet->Active() || m_keys.empty())
        return;
    // From the last row up, so the rows still to look at keep their places.
    const int key = m_dataSet->FieldByName(m_keyField).Index();
    m_dataSet->DisableControls();
    try {
        for (int r = m_dataSet->RecordCount() - 1; r >= 0; --r)
            if (IsSelected(m_dataSet->ValueAt(r, key))) {
                // RecNo counts from 1 while r counts from 0: the row r = 4 is record 5.
                m_dataSet->SetRecNo(r + 1);
                m_dataSet->Delete();
            }
    } catch (...) {
        m_dataSet->EnableControls();
        throw;
    }
    m_dataSet->EnableControls();
}

void TGridSelect::RefreshChecks()
{
    // Other rows' marks are calculated as the grid reads them; the current
    // row keeps its calculated values until asked again.
    if (m_dataSet && m_dataSet->Active())
        m_dataSet->RecalcCurrentRow();
    m_grid->viewport()->update();
}

void TGridSelect::cellClick(TColumn& column)
{
    if (Checkable && column.FieldName().compare(m_checkField, Qt::CaseInsensitive) == 0 && m_dataSet &&
        m_dataSet->Active() && !m_dataSet->IsEmpty()) {
        // The key is that of the current record, so the clicked row has to be current by the time
        // this runs.
        const Variant key = m_dataSet->FieldByName(m_keyField).Value();
        if (IsSelected(key))
            Unselect(key);
        else
            Select(key);
    }
    // The earlier handler runs for clicks on other columns too, and after the tick has changed, so
    // it sees the new choice.
    if (m_savedCellClick)
        m_savedCellClick(column);
}

void TGridSelect::cellParams(TCellParams& params)
{
    if (m_savedCellParams)
        m_savedCellParams(params);
    if (params.row < 0 || !m_dataSet || !m_dataSet->Active())
        return;
    // Set after the earlier handler ran, so the colour of a chosen row wins over its background.
    if (IsSelected(m_dataSet->ValueAt(params.row, m_dataSet->FieldByName(m_keyField).Index())))
        params.background = chosenColor();
}

} // namespace orvia
