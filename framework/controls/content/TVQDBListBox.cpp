/*
 * Fills a list widget with one line per dataset record and keeps a parallel list of keys, so that
 * a row number leads back to its record. Fill walks the whole dataset and then puts its cursor
 * back; a left click goes the other way, from row to key to Locate, before the owner's callback
 * runs. The dataset and the field names must be set before Fill, as setting them does not refill
 * the list.
 */
#include "framework/controls/content/TVQDBListBox.h"

#include "framework/controls/content/FieldTemplate.h"
#include "platform/db/DataSet.h"

#include <QMouseEvent>

namespace orvia {

TVQDBListBox::TVQDBListBox(QWidget* parent) : QListWidget(parent)
{
    setObjectName(QStringLiteral("TVQDBListBox"));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

QString TVQDBListBox::FormatLine() const
{
    if (!Dataset)
        return {};
    QString line = fillFieldTemplate(TitleFormat, *Dataset);
    if (IFShowSN)
        line = QString::number(Dataset->RecNo()) + QStringLiteral("、") + line;
    return line;
}

void TVQDBListBox::Fill()
{
    clear();
    m_keys.clear();
    if (!Dataset || !Dataset->Active() || Dataset->IsEmpty())
        return;
    TDataSet& data = *Dataset;
    data.DisableControls();
    // The loop below drags the cursor through every record, so scroll handlers are suspended for
    // it.
    auto quiet = data.AfterScroll.suspend();
    const TBookmark current = data.GetBookmark();
    try {
        const QString remembered = data.FieldByName(NoFieldName).AsString();
        TField* key = data.FindField(NoFieldName);
        for (data.First(); !data.Eof(); data.Next()) {
            m_keys.append(key ? key->AsString().trimmed() : QString());
            addItem(FormatLine());
        }
        if (!remembered.isEmpty())
            data.Locate(NoFieldName, Variant(remembered));
        else
            data.GotoBookmark(current);
    } catch (...) {
        data.EnableControls();
        throw;
    }
    data.EnableControls();
}

QString TVQDBListBox::GetSelectedKey() const
{
    const int row = currentRow();
    // The row is also checked against m_keys, because lines that an owner adds with addItem have
    // no key there.
    if (count() == 0 || row < 0 || selectedItems().isEmpty() || row >= m_keys.size())
        return {};
    return m_keys[row];
}

void TVQDBListBox::SelectKey(const QString& key)
{
    for (int i = 0; i < m_keys.size(); ++i)
        if (m_keys[i].compare(key, Qt::CaseInsensitive) == 0) {
            setCurrentRow(i);
            return;
        }
}

void TVQDBListBox::mouseReleaseEvent(QMouseEvent* event)
{
    QListWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton)
        lineClicked();
}

void TVQDBListBox::lineClicked()
{
    if (Dataset && Dataset->Active() && !Dataset->IsEmpty() && currentRow() >= 0) {
        if (TField* key = Dataset->FindField(NoFieldName)) {
            const QString line = GetSelectedKey();
            if (key->AsString() != line)
                Dataset->Locate(NoFieldName, Variant(line));
        }
    }
    if (OnClick)
        OnClick();
}

void TVQDBListBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    QListWidget::mouseDoubleClickEvent(event);
    if (OnDblClick)
        OnDblClick();
}

void TVQDBListBox::SetColumns(int columns)
{
    m_columns = columns;
    if (columns > 1) {
        setFlow(QListView::TopToBottom);
        setWrapping(true);
        setResizeMode(QListView::Adjust);
    } else {
        setFlow(QListView::TopToBottom);
        setWrapping(false);
        setGridSize(QSize());
    }
    // A null event asks only for a new cell size; the base class never sees it.
    resizeEvent(nullptr);
}

void TVQDBListBox::resizeEvent(QResizeEvent* event)
{
    if (event)
        QListWidget::resizeEvent(event);
    // With 3 columns and a viewport 306 wide, a cell is 306 / 3 - 2 = 100 wide.
    if (m_columns > 1)
        setGridSize(QSize(std::max(viewport()->width() / m_columns - 2, 20), sizeHintForRow(0) > 0 ? sizeHintForRow(0) : 20));
}

} // namespace orvia
