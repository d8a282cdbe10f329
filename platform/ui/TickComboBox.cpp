/*
 * Keeps a tick and a value on each row of a standard item model and shows the result as the box's
 * placeholder, with no current item. Clicks are caught in an event filter and go through
 * SetTicked; the model's itemChanged then refreshes the text and sends TickedChanged. Changes to
 * many rows at once set m_quiet to silence that path and refresh the text themselves at the end.
 */
#include "platform/ui/TickComboBox.h"

#include <QAbstractItemView>
#include <QMouseEvent>
#include <QStandardItemModel>

namespace orvia {

namespace {
// The value is stored beside the shown text, so two rows may share a text and still be told apart.
constexpr int ValueRole = Qt::UserRole;
}

TTickComboBox::TTickComboBox(QWidget* parent) : QComboBox(parent)
{
    auto* model = new QStandardItemModel(this);
    setModel(model);
    // Mouse events in the list go to its viewport, not to the view. The filter installed last runs
    // first, so eventFilter sees a click before the combo box's own handling.
    view()->viewport()->installEventFilter(this);
    connect(model, &QStandardItemModel::itemChanged, this, [this] {
        if (m_quiet) return;
        showTicked();
        emit TickedChanged();
    });
    showTicked();
}

void TTickComboBox::SetNullText(const QString& text)
{
    m_nullText = text;
    showTicked();
}

void TTickComboBox::SetItems(const std::vector<std::pair<QString, QString>>& items, const QSet<QString>& ticked)
{
    // The cast here and in the other methods relies on the model set in the constructor; it must
    // not be replaced by one of another class.
    auto* model = static_cast<QStandardItemModel*>(this->model());
    m_quiet = true;
    model->clear();
    for (const auto& item : items) {
        auto* row = new QStandardItem(item.second);
        row->setData(item.first, ValueRole);
        // Not selectable: a row can only be ticked.
        row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        row->setCheckState(ticked.contains(item.first) ? Qt::Checked : Qt::Unchecked);
        model->appendRow(row);
    }
    m_quiet = false;
    showTicked();
}

QStringList TTickComboBox::TickedValues() const
{
    QStringList out;
    const auto* model = static_cast<const QStandardItemModel*>(this->model());
    for (int r = 0; r < model->rowCount(); ++r)
        if (model->item(r)->checkState() == Qt::Checked) out << model->item(r)->data(ValueRole).toString();
    return out;
}

QStringList TTickComboBox::TickedTexts() const
{
    QStringList out;
    const auto* model = static_cast<const QStandardItemModel*>(this->model());
    for (int r = 0; r < model->rowCount(); ++r)
        if (model->item(r)->checkState() == Qt::Checked) out << model->item(r)->text();
    return out;
}

void TTickComboBox::SetTickedValues(const QStringList& values)
{
    auto* model = static_cast<QStandardItemModel*>(this->model());
    // As a set, repeated values count once, and values that no row has are ignored.
    const QSet<QString> wanted(values.begin(), values.end());
    bool changed = false;
    m_quiet = true;
    for (int r = 0; r < model->rowCount(); ++r) {
        const Qt::CheckState state = wanted.contains(model->item(r)->data(ValueRole).toString()) ? Qt::Checked : Qt::Unchecked;
        // Only real changes count: going from A and C ticked to B and C touches the rows A and B,
        // and still sends one TickedChanged after the loop.
        if (model->item(r)->checkState() == state) continue;
        model->item(r)->setCheckState(state);
        changed = true;
    }
    m_quiet = false;
    showTicked();
    if (changed) emit TickedChanged();
}

void TTickComboBox::SetTicked(int row, bool on)
{
    auto* model = static_cast<QStandardItemModel*>(this->model());
    if (row < 0 || row >= model->rowCount()) return;
    // No signal is sent here; itemChanged leads to the handler in the constructor, which refreshes
    // the text and sends TickedChanged.
    model->item(row)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

QString TTickComboBox::ValueAt(int row) const
{
    const auto* model = static_cast<const QStandardItemModel*>(this->model());
    return row >= 0 && row < model->rowCount() ? model->item(row)->data(ValueRole).toString() : QString();
}

std::vector<std::pair<QString, QString>> TTickComboBox::Items() const
{
    std::vector<std::pair<QString, QString>> out;
    const auto* model = static_cast<const QStandardItemModel*>(this->model());
    for (int r = 0; r < model->rowCount(); ++r) out.emplace_back(model->item(r)->data(ValueRole).toString(), model->item(r)->text());
    return out;
}

void TTickComboBox::hidePopup()
{
    QComboBox::hidePopup();
    // Clears a current item that closing may have left and refreshes the text before ClosedUp is
    // sent, so its receivers find the box up to date.
    showTicked();
    emit ClosedUp();
}

void TTickComboBox::showTicked()
{
    // No current item: the box shows the ticked texts as its placeholder.
    if (currentIndex() != -1) setCurrentIndex(-1);
    const QStringList texts = TickedTexts();
    // A combo box shows its placeholder only while the current index is -1. Ticked texts "A" and
    // "C" show as "A,C".
    setPlaceholderText(texts.isEmpty() ? m_nullText : texts.join(u','));
    setToolTip(texts.isEmpty() ? QString() : texts.join(u','));
}

bool TTickComboBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == view()->viewport() && event->type() == QEvent::MouseButtonRelease) {
        // A click ticks the item under the mouse; the list stays open for the next.
        const QModelIndex at = view()->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        if (at.isValid()) SetTicked(at.row(), static_cast<QStandardItemModel*>(model())->item(at.row())->checkState() != Qt::Checked);
        // Swallows the release, also one beside the items; passed on, it would let the combo box
        // choose the row and close the list.
        return true;
    }
    return QComboBox::eventFilter(watched, event);
}

} // namespace orvia
