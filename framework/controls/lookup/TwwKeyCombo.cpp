/*
 * Maps each shown data field of a dataset to an item and turns a chosen item into the dataset's
 * sort. FillKeys builds the labels and m_fieldNames together, so that one index serves both, and
 * then calls SyncToDataSet to select the item of the current sort. Choosing goes the other way
 * through chooseKey, with m_changingKey keeping the two directions from feeding each other.
 */
#include "framework/controls/lookup/TwwKeyCombo.h"

#include "platform/ui/DataSource.h"

namespace orvia {

TwwKeyCombo::TwwKeyCombo(QWidget* parent) : TPopupCombo(parent)
{
    setStyle(TComboStyle::csDropDownList);
    connect(this, &TPopupCombo::valueChanged, this, &TwwKeyCombo::chooseKey);
}

void TwwKeyCombo::DropDown()
{
    ShowMatchText = CompletesWhileOpen();
    TPopupCombo::DropDown();
}

void TwwKeyCombo::CloseUp(bool accept)
{
    TPopupCombo::CloseUp(accept);
    ShowMatchText = false;
}

TDataSet* TwwKeyCombo::keyDataSet() const
{
    return m_source ? m_source->DataSet() : nullptr;
}

void TwwKeyCombo::setKeyDataSource(TDataSource* source)
{
    if (m_source == source) return;
    // The old source's signals must go first, or it would still refill the list after the switch.
    if (m_source) disconnect(m_source, nullptr, this, nullptr);
    m_source = source;
    if (source) {
        connect(source, &TDataSource::activeChanged, this, &TwwKeyCombo::FillKeys);
        connect(source, &TDataSource::dataSetChanged, this, &TwwKeyCombo::SyncToDataSet);
    }
    FillKeys();
}

void TwwKeyCombo::setShowAllIndexes(bool on)
{
    m_showAll = on;
    if (m_source) FillKeys();
}

void TwwKeyCombo::FillKeys()
{
    TDataSet* ds = keyDataSet();
    // Without a dataset the former items and m_fieldNames both stay, so their indexes still agree.
    if (!ds) return;
    QStringList items;
    m_fieldNames.clear();
    for (int i = 0; i < ds->FieldCount(); ++i) {
        TField& f = ds->Fields(i);
        if (f.FieldKind() != fkData) continue;
        switch (f.DataType()) {
        case ftBytes: case ftVarBytes: case ftBlob: case ftGraphic: continue;
        default: break;
        }
        if (!f.Visible() && !m_showAll) continue;
        items << QString(f.DisplayLabel()).replace(u'~', u' ');
        m_fieldNames << f.FieldName();
    }
    setItems(items);
    SyncToDataSet();
}

void TwwKeyCombo::SyncToDataSet()
{
    TDataSet* ds = keyDataSet();
    if (m_changingKey || !ds || !ds->Active()) return;
    // Only the leading sort field counts: "DeptNo DESC,Name" is cut to "DeptNo DESC" and then to
    // "DeptNo". A sort that matches no item leaves index at -1, which clears the selection.
    const QString first = ds->Sort().section(u',', 0, 0).section(u' ', 0, 0).trimmed();
    int index = -1;
    for (int i = 0; i < m_fieldNames.size(); ++i)
        if (m_fieldNames[i].compare(first, Qt::CaseInsensitive) == 0) index = i;
    setItemIndex(index);
}

void TwwKeyCombo::chooseKey()
{
    TDataSet* ds = keyDataSet();
    const int index = ItemIndex();
    if (!ds || !ds->Active() || index < 0 || index >= m_fieldNames.size()) return;
    m_changingKey = true; // the dataset's change notice does not come back into the list
    try {
        ds->SetSort(m_fieldNames[index]);
    } catch (...) {
        m_changingKey = false;
        throw;
    }
    m_changingKey = false;
}

} // namespace orvia
