/*
 * Builds a one-list window whose order the operator changes, and keeps each entry's text and key
 * together in one QListWidgetItem. SetItems fills the list, dragging, MoveEntry or ToggleSort
 * reorders the items themselves, and Texts and Keys read the rows back from top to bottom. The
 * title bar and both arrow buttons lead to ToggleSort; m_ascending records the direction it last
 * applied and FormShow clears it.
 */
#include "framework/forms/query/TVQTaxiDialog.h"

#include "framework/controls/lookup/TVQSelectListBox.h"

#include <QCollator>
#include <QEvent>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace orvia {

TVQTaxiDialog::TVQTaxiDialog(const QString& caption, int width, QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("VQTaxiDialog"));
    setWindowTitle(caption);
    resize(width, 382);
    auto* l = new QVBoxLayout(ClientArea());
    l->setContentsMargins(8, 8, 8, 8);
    l->setSpacing(0);
    SelectListTitle = new QFrame(ClientArea());
    SelectListTitle->setObjectName(QStringLiteral("SelectListTitle"));
    SelectListTitle->setFixedHeight(16);
    SelectListTitle->setCursor(Qt::PointingHandCursor);
    // A QFrame has no clicked signal, so eventFilter watches the title for the mouse release.
    SelectListTitle->installEventFilter(this);
    auto* titleRow = new QHBoxLayout(SelectListTitle);
    titleRow->setContentsMargins(0, 0, 0, 0);
    titleRow->setSpacing(0);
    titleRow->addStretch();
    const auto sortButton = [this, titleRow](const char* name, Qt::ArrowType arrow) {
        auto* b = new QToolButton(SelectListTitle);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoRaise(true);
        b->setFixedSize(16, 16);
        b->setArrowType(arrow);
        connect(b, &QToolButton::clicked, this, &TVQTaxiDialog::ToggleSort);
        titleRow->addWidget(b);
        return b;
    };
    btnDescSort = sortButton("btnDescSort", Qt::DownArrow);
    btnAscSort = sortButton("btnAscSort", Qt::UpArrow);
    btnDescSort->hide();
    btnAscSort->hide();
    l->addWidget(SelectListTitle);
    VQSelectListBox = new TVQSelectListBox(ClientArea());
    OrderListBox = VQSelectListBox->SelectBox();
    OrderListBox->setObjectName(QStringLiteral("OrderListBox"));
    l->addWidget(VQSelectListBox, 1);
    QPushButton* ok = AddButton(QStringLiteral("btnOrderOK"), QStringLiteral("确定"));
    connect(ok, &QPushButton::clicked, this, [this] { setModalResult(mrOk); });
}

void TVQTaxiDialog::FormShow()
{
    TvqDialog::FormShow();
    // Every showing starts unsorted: its first click sorts ascending.
    m_ascending = false;
    btnAscSort->hide();
    btnDescSort->hide();
}

bool TVQTaxiDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == SelectListTitle && event->type() == QEvent::MouseButtonRelease) {
        ToggleSort();
        return true;
    }
    return TvqDialog::eventFilter(watched, event);
}

void TVQTaxiDialog::ToggleSort()
{
    // takeItem hands ownership to this method, so each item taken here must go back through
    // addItem below or it leaks. Moving the items themselves also keeps each key with its text.
    QList<QListWidgetItem*> items;
    while (OrderListBox->count() > 0) items << OrderListBox->takeItem(0);
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(items.begin(), items.end(),
                     [&collator](const QListWidgetItem* a, const QListWidgetItem* b) { return collator.compare(a->text(), b->text()) < 0; });
    // The flag flips before it is used: from false, the entries b, A, c become A, b, c; the next
    // call reverses the sorted list to c, b, A.
    m_ascending = !m_ascending;
    if (!m_ascending) std::reverse(items.begin(), items.end());
    for (QListWidgetItem* item : items) OrderListBox->addItem(item);
    btnAscSort->setVisible(m_ascending);
    btnDescSort->setVisible(!m_ascending);
}

void TVQTaxiDialog::SetItems(const QStringList& texts, const QStringList& keys)
{
    OrderListBox->clear();
    for (qsizetype i = 0; i < texts.size(); ++i) {
        auto* item = new QListWidgetItem(texts[i], OrderListBox);
        // An entry without a key of its own uses its text: texts A, B with the single key 1 read
        // back as 1, B. Surplus keys are ignored.
        item->setData(Qt::UserRole, i < keys.size() ? keys[i] : texts[i]);
    }
}

QStringList TVQTaxiDialog::Texts() const
{
    QStringList out;
    for (int i = 0; i < OrderListBox->count(); ++i) out << OrderListBox->item(i)->text();
    return out;
}

QStringList TVQTaxiDialog::Keys() const
{
    QStringList out;
    for (int i = 0; i < OrderListBox->count(); ++i) out << OrderListBox->item(i)->data(Qt::UserRole).toString();
    return out;
}

void TVQTaxiDialog::MoveEntry(int from, int to)
{
    // The target row counts after the removal: moving 0 to 2 in A, B, C leaves B, C and then gives
    // B, C, A.
    QListWidgetItem* item = OrderListBox->takeItem(from);
    OrderListBox->insertItem(to, item);
}

} // namespace orvia
