/*
 * Lets the user tick groups of grid columns, with movable groups in ListView and fixed groups in
 * ListView1. Prepare fills both lists, and listClicked keeps ticks to one side at a time. Mode
 * decides where the movable ticks go: 1 applies them to the grid on OK, 2 exchanges them through
 * CheckedNames and OtherNames, and 3 applies them at each click. Ticked fixed groups are not
 * applied here; the caller reads their fields through GetCheckedFixedFields.
 */
#include "framework/dialogs/TSetColGroupFrm.h"

#include "platform/db/Field.h"
#include "platform/ui/grid/DBGrid.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvia {

namespace {

QListWidget* checkList(const char* name, QWidget* parent)
{
    auto* list = new QListWidget(parent);
    list->setObjectName(QLatin1String(name));
    return list;
}

void addChecked(QListWidget* list, const QString& caption, bool checked)
{
    // The item joins the list in its constructor, so setting the flags and the check state already
    // raises itemChanged. Callers therefore block the list's signals while filling it.
    auto* item = new QListWidgetItem(caption, list);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

// The row must exist, since item() returns null outside the list.
bool ticked(const QListWidget* list, int row) { return list->item(row)->checkState() == Qt::Checked; }

} // namespace

TSetColGroupFrm::TSetColGroupFrm(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("SetColGroupFrm"));
    setCaption(QStringLiteral("分组字段设置窗"));
    resize(320, 187);
    auto* root = new QVBoxLayout(this);
    auto* lists = new QHBoxLayout;
    ListView = checkList("ListView", this);
    lists->addWidget(ListView, 1);
    Panel3 = new QWidget(this);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel3->setFixedWidth(160);
    auto* right = new QVBoxLayout(Panel3);
    right->setContentsMargins(0, 0, 0, 0);
    ListView1 = checkList("ListView1", Panel3);
    right->addWidget(ListView1);
    lists->addWidget(Panel3);
    root->addLayout(lists, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    btnOK = new QPushButton(QStringLiteral("确定"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("取消"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    root->addLayout(buttons);
    connect(btnOK, &QPushButton::clicked, this, &TSetColGroupFrm::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });
    connect(ListView, &QListWidget::itemChanged, this, [this] { listClicked(ListView); });
    connect(ListView1, &QListWidget::itemChanged, this, [this] { listClicked(ListView1); });
}

void TSetColGroupFrm::Prepare(TDBGrid* grid)
{
    m_grid = grid;
    m_seenNames.clear();
    // Both blockers last to the end of the method. Without them each added item would reach
    // listClicked, which clears the other list and in mode 3 applies a half-filled list to the
    // grid.
    const QSignalBlocker quiet(ListView), quiet1(ListView1);
    ListView->clear();
    if (Mode == 2) {
        for (const QString& name : CheckedNames) {
            // In mode 2 the former checked names only come first; the tick itself depends on
            // PreCheckedNames.
            addChecked(ListView, name, PreCheckedNames.contains(name));
            m_seenNames << name;
        }
        for (const QString& name : OtherNames)
            if (!m_seenNames.contains(name)) {
                addChecked(ListView, name, false);
                m_seenNames << name;
            }
    } else if (grid) {
        const TDBGridColumns& columns = grid->Columns();
        for (int i = 0; i < columns.Count(); ++i) {
            const TField* field = columns[i].Field();
            if (!field) continue;
            const QString label = field->DisplayLabel();
            const int bar = label.indexOf(QLatin1Char('|'));
            if (bar < 0) continue;
            // The group is the text before the first bar: "A|B|C" belongs to "A", and a label
            // without a bar to no group. The first column found for a group decides its tick by
            // being visible or not.
            const QString caption = label.left(bar);
            if (m_seenNames.contains(caption)) continue;
            m_seenNames << caption;
            addChecked(ListView, caption, columns[i].Visible());
        }
    }
    ListView1->clear();
    const bool fixed = m_fixedGroups && !m_fixedGroups->empty();
    Panel3->setVisible(fixed);
    if (fixed)
        for (const auto& group : *m_fixedGroups)
            addChecked(ListView1, group->Caption, PreCheckedNames.contains(group->Caption));
}

void TSetColGroupFrm::listClicked(QListWidget* clicked)
{
    // Either movable groups or fixed groups: ticking one side clears the other.
    QListWidget* other = clicked == ListView ? ListView1 : ListView;
    {
        // Without the blocker, clearing a tick here would call listClicked for the other list,
        // which would in turn clear the tick just made.
        const QSignalBlocker quiet(other);
        for (int i = 0; i < other->count(); ++i) other->item(i)->setCheckState(Qt::Unchecked);
    }
    // A click among the fixed groups changes no column, even though it clears the movable ticks.
    if (clicked == ListView && Mode == 3) {
        applyToGrid();
        if (OnApply) OnApply();
    }
}

void TSetColGroupFrm::applyToGrid()
{
    if (!m_grid) return;
    TDBGridColumns& columns = m_grid->Columns();
    for (int row = 0; row < ListView->count(); ++row) {
        // The bar is part of the search text, so group "AB" does not match a plain label "ABC".
        // Columns that match no row keep their visibility and their tag.
        const QString prefix = ListView->item(row)->text() + QLatin1Char('|');
        for (int i = 0; i < columns.Count(); ++i) {
            const TField* field = columns[i].Field();
            if (!field || !field->DisplayLabel().contains(prefix)) continue;
            columns[i].SetVisible(ticked(ListView, row));
            columns[i].SetTag(0);
        }
    }
}

void TSetColGroupFrm::btnOKClick()
{
    if (Mode == 1) applyToGrid();
    if (Mode == 2) {
        // Both lists are rebuilt from the rows in list order, so they replace the names Prepare
        // started from.
        CheckedNames.clear();
        OtherNames.clear();
        for (int row = 0; row < ListView->count(); ++row)
            (ticked(ListView, row) ? CheckedNames : OtherNames) << ListView->item(row)->text();
    }
    setModalResult(mrOk);
}

// Groups are found again by caption, so m_fixedGroups must still be alive. Each match adds a comma
// and its fields, and mid(1) drops the first comma: "A,B" and "C" build ",A,B,C" and return
// "A,B,C".
QString TSetColGroupFrm::GetCheckedFixedFields() const
{
    if (!m_fixedGroups) return {};
    QString out;
    for (int row = 0; row < ListView1->count(); ++row) {
        if (!ticked(ListView1, row)) continue;
        for (const auto& group : *m_fixedGroups)
            if (group->Caption == ListView1->item(row)->text()) out += QLatin1Char(',') + group->Fields;
    }
    return out.mid(1);
}

// Joins the fields of all fixed groups whether ticked or not, and is empty when no groups are set.
QString TSetColGroupFrm::GetAllFixedFields() const
{
    QStringList all;
    if (m_fixedGroups)
        for (const auto& group : *m_fixedGroups) all << group->Fields;
    return all.join(QLatin1Char(','));
}

} // namespace orvia
