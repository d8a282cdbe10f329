/*
 * Builds a dialog with a navigation tree, a candidate list and a chosen list, and moves rows
 * between the two lists. A row is a map from column name to text, kept whole in its tree item, so
 * values that are not shown travel with it and come back from ChosenRows. The buttons and double
 * clicks all end in move, which also refreshes the counts. A derived picker fills the candidates
 * through SetCandidates and may swap the tree through PlaceNavigation.
 */
#include "modules/facilities/uses/TTwoListPicker.h"

#include "platform/ui/MessageBox.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace orvia::modules::facilities {

namespace {

// The whole row sits under this role in column 0 of its item; item writes it there and ChosenRows
// reads it back.
constexpr int RowRole = Qt::UserRole + 1;

} // namespace

TTwoListPicker::TTwoListPicker(const QString& navigationCaption, const std::vector<std::pair<QString, QString>>& columns, const QString& candidates,
                               const QString& chosen, const QString& unit, const QString& emptyRefusal, QWidget* parent)
    : TvqDialog(parent), m_columns(columns), m_candidateText(candidates), m_chosenText(chosen), m_unit(unit), m_emptyRefusal(emptyRefusal)
{
    auto* row = new QHBoxLayout(ClientArea());
    m_tree = new QTreeWidget;
    m_tree->setObjectName(QStringLiteral("TreeViewClsNavigation"));
    m_tree->setHeaderHidden(true);
    auto* navigation = new QVBoxLayout;
    m_treeCaption = new QLabel(navigationCaption);
    navigation->addWidget(m_treeCaption);
    navigation->addWidget(m_tree, 1);
    row->addLayout(navigation, 1);
    QStringList captions;
    for (const auto& [name, caption] : m_columns) captions << caption;
    // Builds one captioned list and appends it to the dialog's row, so the order of the calls is
    // the order on screen. The label comes back through the reference; the captions must be
    // complete before the first call.
    const auto list = [&](const char* name, QLabel*& caption) {
        auto* column = new QVBoxLayout;
        caption = new QLabel;
        column->addWidget(caption);
        auto* l = new QTreeWidget;
        l->setObjectName(QString::fromLatin1(name));
        l->setRootIsDecorated(false);
        l->setSelectionMode(QAbstractItemView::ExtendedSelection);
        l->setHeaderLabels(captions);
        l->setSortingEnabled(true);
        column->addWidget(l, 1);
        row->addLayout(column, 2);
        return l;
    };
    m_candidates = list("CandidateGrid", m_candidateCaption);
    auto* buttons = new QVBoxLayout;
    buttons->addStretch(1);
    const auto button = [&](const char* name, const char* caption, std::function<void()> work) {
        auto* b = new QPushButton(QString::fromUtf8(caption));
        b->setObjectName(QString::fromLatin1(name));
        connect(b, &QPushButton::clicked, this, std::move(work));
        buttons->addWidget(b);
    };
    button("actSelOne", ">", [this] { MoveToChosen(); });
    button("actSelAll", ">>", [this] { MoveToChosen(true); });
    button("actDelAll", "<<", [this] { MoveToCandidates(true); });
    button("actDelOne", "<", [this] { MoveToCandidates(); });
    buttons->addStretch(1);
    // The middle column: the buttons between the lists.
    auto* middle = new QWidget;
    middle->setLayout(buttons);
    // Index 2 follows the navigation (0) and the candidates (1); the chosen list, added next,
    // becomes 3.
    row->insertWidget(2, middle);
    m_chosen = list("ChosenGrid", m_chosenCaption);
    // Unsorted, so that the chosen rows keep the order in which they were added, which is the
    // order ChosenRows returns.
    m_chosen->setSortingEnabled(false);
    connect(m_candidates, &QTreeWidget::itemDoubleClicked, this, [this] { MoveToChosen(); });
    connect(m_chosen, &QTreeWidget::itemDoubleClicked, this, [this] { MoveToCandidates(); });
    // A refused choice leaves the dialog open, since the modal result is set only after Confirm
    // agrees.
    connect(AddButton(QStringLiteral("btnPost"), QStringLiteral("确定")), &QPushButton::clicked, this, [this] {
        if (Confirm()) setModalResult(mrOk);
    });
    ShowListCounts();
}

void TTwoListPicker::PlaceNavigation(QWidget* navigation)
{
    navigation->setObjectName(m_tree->objectName());
    // The layout search goes into nested layouts and hands back the old layout item, which now
    // belongs to the caller, hence the delete. The tree is not deleted with it and needs its own.
    // Afterwards Navigation() is null, so this can be done only once per picker.
    delete ClientArea()->layout()->replaceWidget(m_tree, navigation);
    delete m_tree;
    m_tree = nullptr;
}

QTreeWidgetItem* TTwoListPicker::item(const Row& row) const
{
    auto* it = new QTreeWidgetItem;
    // A column the row has no value for shows as empty text.
    for (int i = 0; i < int(m_columns.size()); ++i) it->setText(i, row.value(m_columns[size_t(i)].first));
    QVariantHash values;
    for (auto v = row.cbegin(); v != row.cend(); ++v) values.insert(v.key(), v.value());
    it->setData(0, RowRole, values);
    return it;
}

void TTwoListPicker::SetCandidates(const std::vector<Row>& rows)
{
    // Clearing deletes the old items; the chosen list is left alone.
    m_candidates->clear();
    for (const Row& row : rows) m_candidates->addTopLevelItem(item(row));
    ShowListCounts();
}

// The count in the caption is not refreshed here; ShowListCounts brings it up to date after the
// last row added.
void TTwoListPicker::AddChosen(const Row& row) { m_chosen->addTopLevelItem(item(row)); }

void TTwoListPicker::ClearChosen()
{
    m_chosen->clear();
    ShowListCounts();
}

std::vector<TTwoListPicker::Row> TTwoListPicker::ChosenRows() const
{
    std::vector<Row> rows;
    for (int i = 0; i < m_chosen->topLevelItemCount(); ++i) {
        Row row;
        const QVariantHash values = m_chosen->topLevelItem(i)->data(0, RowRole).toHash();
        for (auto v = values.cbegin(); v != values.cend(); ++v) row.insert(v.key(), v.value().toString());
        rows.push_back(row);
    }
    return rows;
}

void TTwoListPicker::move(QTreeWidget* from, QTreeWidget* to, bool all)
{
    // The items are collected before any is taken out, because each removal shifts the indexes of
    // those behind it.
    QList<QTreeWidgetItem*> moving;
    if (all)
        for (int i = 0; i < from->topLevelItemCount(); ++i) moving << from->topLevelItem(i);
    else
        moving = from->selectedItems();
    // With an empty list there is no current item either, and nothing moves.
    if (moving.isEmpty() && from->currentItem()) moving << from->currentItem();
    // Taking an item out does not delete it, so the same object, with its stored values, passes to
    // the other list.
    for (QTreeWidgetItem* it : moving) to->addTopLevelItem(from->takeTopLevelItem(from->indexOfTopLevelItem(it)));
    from->clearSelection();
    to->clearSelection();
    ShowListCounts();
}

void TTwoListPicker::MoveToChosen(bool all) { move(m_candidates, m_chosen, all); }
void TTwoListPicker::MoveToCandidates(bool all) { move(m_chosen, m_candidates, all); }

void TTwoListPicker::ShowListCounts()
{
    // With the text "已选设施列表", three rows and the unit "个", a caption reads "已选设施列表:3个".
    m_candidateCaption->setText(QStringLiteral("%1:%2%3").arg(m_candidateText).arg(m_candidates->topLevelItemCount()).arg(m_unit));
    m_chosenCaption->setText(QStringLiteral("%1:%2%3").arg(m_chosenText).arg(m_chosen->topLevelItemCount()).arg(m_unit));
}

bool TTwoListPicker::Confirm()
{
    if (m_chosen->topLevelItemCount() > 0) return true;
    MessageBox(this, m_emptyRefusal, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    return false;
}

} // namespace orvia::modules::facilities
