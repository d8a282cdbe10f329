/*
 * Shows levels in a tree beside a grid of members, and opens the member dialog for the chosen
 * level. All members are read at once by Reload, and choosing a level only filters them in memory
 * by LevelNo. The constructor ends with a Reload, so the tab is filled from the start. Later reads
 * come after the dialog ends with mrOk, or from RefreshIfChanged once MarkChanged has set the
 * flag.
 */
#include "modules/expenses/travel/TLevelOverview.h"

#include "framework/data/bills/BillSql.h"
#include "framework/forms/TvqRootForm.h"
#include "modules/expenses/common/FieldValues.h"
#include "modules/expenses/travel/TLevelMembersDlg.h"
#include "platform/db/Field.h"
#include "platform/ui/Form.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace orvia::modules::expenses {

TLevelOverview::TLevelOverview(const Kind& kind, TADOConnection& connection, QWidget* parent)
    : QWidget(parent), m_kind(kind), m_connection(connection)
{
    setObjectName(QString::fromLatin1(kind.name));
    auto* layout = new QVBoxLayout(this);
    auto* split = new QSplitter(Qt::Horizontal, this);
    Tree = new QTreeWidget(split);
    Tree->setHeaderLabel(QString::fromUtf8(kind.treeCaption));
    Grid = new TDBGrid(split);
    Grid->SetReadOnly(true);
    Members.SetLockType(ltBatchOptimistic);
    m_source.setDataSet(&Members);
    Grid->SetDataSource(&m_source);
    split->setSizes({220, 600});
    layout->addWidget(split, 1);
    BitBtn2 = new QPushButton(QStringLiteral("设置"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    layout->addWidget(BitBtn2, 0, Qt::AlignLeft);
    connect(BitBtn2, &QPushButton::clicked, this, [this] { EditMembers(); });
    // Reads the tree each time a row is tested, so the filter has no copy of the level that could
    // go stale.
    Members.OnFilterRecord.add([this](TDataSet& row, bool& accept) { accept = textOf(row, "LevelNo") == SelectedLevel(); });
    // A list of no levels shows all its members.
    Tree->setVisible(!kind.levels.isEmpty());
    // The first choice turns filtering on, and nothing turns it off again.
    connect(Tree, &QTreeWidget::currentItemChanged, this, [this] {
        m_filtered = true;
        applyFilter();
    });
    Reload();
}

// Empty when no level is current, which EditMembers takes as nothing chosen.
QString TLevelOverview::SelectedLevel() const
{
    const QTreeWidgetItem* item = Tree->currentItem();
    return item ? item->data(0, Qt::UserRole).toString() : QString();
}

void TLevelOverview::SelectLevel(const QString& level)
{
    // Only top-level items are searched, as Reload adds the levels without nesting.
    for (int i = 0; i < Tree->topLevelItemCount(); ++i)
        if (Tree->topLevelItem(i)->data(0, Qt::UserRole).toString() == level) Tree->setCurrentItem(Tree->topLevelItem(i));
}

void TLevelOverview::Reload()
{
    m_changed = false;
    // Taken before the tree is cleared, so the same level can be chosen again afterwards.
    const QString keep = SelectedLevel();
    {
        // Clearing and choosing again would otherwise fire currentItemChanged, turning the filter
        // on and running it over the old members. It is applied once at the end instead.
        const QSignalBlocker block(Tree);
        Tree->clear();
        if (!m_kind.levels.isEmpty()) {
            auto rows = bills::openRows(m_connection, m_kind.levels);
            for (rows->First(); !rows->Eof(); rows->Next()) {
                auto* item = new QTreeWidgetItem(Tree, {textOf(*rows, "Name")});
                item->setData(0, Qt::UserRole, textOf(*rows, "No"));
            }
        }
        if (!keep.isEmpty()) SelectLevel(keep);
    }
    Members.Close();
    Members.SetConnection(&m_connection);
    Members.SetCommandText(m_kind.members);
    Members.Open();
    for (int i = 0; i < Members.FieldCount(); ++i) Members.Fields(i).SetVisible(false);
    for (const auto& [name, label] : m_kind.shown) {
        Members.FieldByName(QString::fromLatin1(name)).SetVisible(true);
        Members.FieldByName(QString::fromLatin1(name)).SetDisplayLabel(QString::fromUtf8(label));
    }
    Grid->Columns().RebuildFromFields(Members);
    applyFilter();
}

void TLevelOverview::applyFilter()
{
    if (!Members.Active()) return;
    // Unfiltered until a level is chosen: the members no level holds show too.
    Members.SetFiltered(false);
    // Off and on again, so that the rows are tested against the level now chosen.
    if (m_filtered) Members.SetFiltered(true);
}

void TLevelOverview::RefreshIfChanged()
{
    if (m_changed) Reload();
}

void TLevelOverview::EditMembers()
{
    LastMessage.clear();
    const QString level = SelectedLevel();
    // The rows numbered -1 and -2 can be chosen in the tree but are refused here like no choice at
    // all. A kind without levels skips the check and passes an empty level on.
    if (!m_kind.levels.isEmpty() && (level.isEmpty() || level == u"-1" || level == u"-2")) {
        LastMessage = QString::fromUtf8(m_kind.noLevelMessage);
        QWidget* owner = window();
        // The box needs a root form as window; LastMessage is set either way.
        if (auto* form = qobject_cast<TvqRootForm*>(owner)) form->MessageBox(this, LastMessage, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    std::unique_ptr<TLevelMembersDlg> dialog = m_kind.dialog(m_connection, this);
    // Handed over before the dialog runs, because its save takes the object number from the data
    // module.
    if (auto* form = qobject_cast<TvqRootForm*>(window())) dialog->setDataModule(form->DataModule());
    dialog->SetLevel(level);
    if ((RunDialog ? RunDialog(*dialog) : dialog->ShowModal()) == mrOk) Reload();
}

} // namespace orvia::modules::expenses
