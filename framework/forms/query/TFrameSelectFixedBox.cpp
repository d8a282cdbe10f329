/*
 * Lets the user split the items of a selection model into available, optional and fixed ones, and
 * tick the levels of a fixed item. m_items is the single source: a move resolves the highlighted
 * rows to items with chosen, changes the items or their order, refills the boxes with FillLists
 * and highlights the same items again with select. That order matters because rows are matched to
 * items by position only. Optional and fixed entries share the model's selected list and differ
 * just in the Fixed mark. Moves into the fixed list and newly ticked levels are held against
 * Maximum by HasLevelRoom.
 */
#include "framework/forms/query/TFrameSelectFixedBox.h"

#include "framework/controls/LevelNumerals.h"
#include "framework/dialogs/MoveChooser.h"

#include "platform/ui/MessageBox.h"

#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvia {

namespace {

// Each box copies this into its own Maximum when it is constructed, so a later change leaves
// existing boxes as they are.
int g_summaryLevelMax = 10;

QAction* fixedAction(QWidget* owner, const char* name, const QString& text, const QString& hint)
{
    auto* a = new QAction(text, owner);
    a->setObjectName(QString::fromLatin1(name));
    a->setToolTip(hint);
    owner->addAction(a);
    return a;
}

QString levelCaption(const TSelectItem& item, int entry)
{
    if (item.IsDateGroup) return TSelectItem::GetPeriodCaption(entry);
    return LevelSummaryCaption(entry);
}

// Number of entries in an item's level list; a negative Depth means the item has no levels. With
// Depth 3 and OffIndex 0 there are 4 entries, or 3 when FirstLevelOne is set on an item that is no
// date group, because levelFlag then leaves out flag 0 and starts at 1.
int levelCount(const TSelectItem& item)
{
    if (item.Depth < 0) return 0;
    return item.Depth - item.OffIndex + (item.FirstLevelOne && !item.IsDateGroup ? 0 : 1);
}

// The level flag an entry of the level list stands for.
int levelFlag(const TSelectItem& item, int entry) { return entry + (item.FirstLevelOne && !item.IsDateGroup ? 1 : 0); }

} // namespace

int SummaryLevelMax() { return g_summaryLevelMax; }

void SetSummaryLevelMax(const QString& switchValue)
{
    if (switchValue.trimmed().isEmpty()) return;
    // toInt gives 0 for text that is no number, so "abc" ends as 1, while "12" ends as 10.
    g_summaryLevelMax = std::clamp(switchValue.trimmed().toInt(), 1, 10);
}

TFrameSelectFixedBox::TFrameSelectFixedBox(QWidget* parent) : QWidget(parent), Maximum(SummaryLevelMax())
{
    setObjectName(QStringLiteral("FrameSelectFixedBox"));
    resize(720, 146);
    m_items.SelectedOrderMode = 1;
    m_items.UnselectedOrderMode = 1;
    actLeft = fixedAction(this, "actLeft", QStringLiteral("<"), QStringLiteral("左移"));
    actRight = fixedAction(this, "actRight", QStringLiteral(">"), QStringLiteral("右移"));
    actUp = fixedAction(this, "actUp", QStringLiteral("↑"), QStringLiteral("上移"));
    actDown = fixedAction(this, "actDown", QStringLiteral("↓"), QStringLiteral("下移"));
    actSelectAll = fixedAction(this, "actSelectAll", QStringLiteral(">>"), QStringLiteral("全部右移"));
    actUnSelectAll = fixedAction(this, "actUnSelectAll", QStringLiteral("<<"), QStringLiteral("全部左移"));
    actFixedLeft = fixedAction(this, "actFixedLeft", QStringLiteral("<"), QStringLiteral("左移"));
    actFixedRight = fixedAction(this, "actFixedRight", QStringLiteral(">"), QStringLiteral("右移"));
    actFixedUp = fixedAction(this, "actFixedUp", QStringLiteral("↑"), QStringLiteral("上移"));
    actFixedDown = fixedAction(this, "actFixedDown", QStringLiteral("↓"), QStringLiteral("下移"));
    actFixedAllLeft = fixedAction(this, "actFixedAllLeft", QStringLiteral("<<"), QStringLiteral("全部左移"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    Label1 = new QLabel(QStringLiteral("汇总条件"), this);
    Label2 = new QLabel(QStringLiteral("可选汇总条件"), this);
    Label3 = new QLabel(QStringLiteral("固定汇总条件"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2->setObjectName(QStringLiteral("Label2"));
    Label3->setObjectName(QStringLiteral("Label3"));
    auto makeList = [this](const char* name) {
        auto* l = new QListWidget(this);
        l->setObjectName(QString::fromLatin1(name));
        l->setSelectionMode(QAbstractItemView::ExtendedSelection);
        return l;
    };
    lbUnselect = makeList("lbUnselect");
    lbSelected = makeList("lbSelected");
    lbSelectedFixed = makeList("lbSelectedFixed");
    clbLevel = new QListWidget(this);
    clbLevel->setObjectName(QStringLiteral("clbLevel"));
    clbLevel->hide();
    auto column = [this](std::initializer_list<std::pair<const char*, QAction*>> buttons) {
        auto* v = new QVBoxLayout;
        for (const auto& [name, a] : buttons) {
            auto* b = new QToolButton(this);
            b->setObjectName(QString::fromLatin1(name));
            // The button takes its text, tool tip and enabled state from the action, which is why
            // UpdateActions touches actions only.
            b->setDefaultAction(a);
            v->addWidget(b);
        }
        v->addStretch(1);
        return v;
    };
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(Label2, 0, 2);
    grid->addWidget(Label3, 0, 4);
    grid->addWidget(lbUnselect, 1, 0);
    grid->addLayout(column({{"IncAllBtn", actSelectAll}, {"SpeedButton3", actRight}, {"SpeedButton5", actUnSelectAll},
                            {"SpeedButton4", actLeft}, {"SpeedButton1", actUp}, {"SpeedButton2", actDown}}),
                    1, 1);
    grid->addWidget(lbSelected, 1, 2);
    grid->addLayout(column({{"SpeedButton6", actFixedRight}, {"SpeedButton7", actFixedAllLeft}, {"SpeedButton8", actFixedLeft},
                            {"SpeedButton9", actFixedUp}, {"SpeedButton10", actFixedDown}}),
                    1, 3);
    grid->addWidget(lbSelectedFixed, 1, 4);
    grid->addWidget(clbLevel, 1, 5);

    // An unset MayChange permits the move. It is read at each trigger, so the owner can set it
    // after construction.
    auto may = [this] { return !MayChange || MayChange(); };
    connect(actRight, &QAction::triggered, this, [this, may] {
        if (!may()) return;
        // Entries still marked Fixed are passed over and stay among the available ones.
        QList<TSelectItem*> items;
        for (TSelectItem* i : chosen(lbUnselect))
            if (!i->Fixed) items << i;
        setSelected(items, true, false);
        select(lbSelected, items);
    });
    connect(actLeft, &QAction::triggered, this, [this, may] {
        if (!may()) return;
        const QList<TSelectItem*> items = chosen(lbSelected);
        setSelected(items, false, false);
        select(lbUnselect, items);
    });
    connect(actFixedRight, &QAction::triggered, this, [this, may] {
        if (!may()) return;
        QList<TSelectItem*> moved;
        for (TSelectItem* i : chosen(lbSelected)) {
            // Asked again for each item, since the one before may have used up the last level.
            // With Maximum 3 and two levels in use, two chosen items without levels give one move
            // and then the message; the first stays moved.
            if (!HasLevelRoom()) break;
            i->SetSelected(false);
            i->SetSelected(true);
            i->Fixed = true;
            moved << i;
        }
        FillLists();
        select(lbSelectedFixed, moved);
        // Brings up the levels of the lowest highlighted fixed entry, so an item that arrives with
        // no level ticked can get its first one at once.
        ShowLevels();
    });
    connect(actFixedLeft, &QAction::triggered, this, [this, may] {
        if (!may()) return;
        const QList<TSelectItem*> items = chosen(lbSelectedFixed);
        for (TSelectItem* i : items) {
            i->SetSelected(false);
            i->SetSelected(true);
            i->Fixed = false;
        }
        FillLists();
        select(lbSelected, items);
    });
    connect(actSelectAll, &QAction::triggered, this, [this] {
        // Highlighting the rows goes through itemSelectionChanged and UpdateActions, so actRight
        // is enabled by the time it is triggered. MayChange is asked in its handler, not here.
        lbUnselect->selectAll();
        actRight->trigger();
    });
    connect(actUnSelectAll, &QAction::triggered, this, [this] {
        lbSelected->selectAll();
        actLeft->trigger();
    });
    connect(actFixedAllLeft, &QAction::triggered, this, [this] {
        lbSelectedFixed->selectAll();
        actFixedLeft->trigger();
    });
    connect(actUp, &QAction::triggered, this, [this, may] { if (may()) moveWithin(lbSelected, -1); });
    connect(actDown, &QAction::triggered, this, [this, may] { if (may()) moveWithin(lbSelected, 1); });
    connect(actFixedUp, &QAction::triggered, this, [this, may] { if (may()) moveWithin(lbSelectedFixed, -1); });
    connect(actFixedDown, &QAction::triggered, this, [this, may] { if (may()) moveWithin(lbSelectedFixed, 1); });
    connect(lbUnselect, &QListWidget::itemDoubleClicked, actRight, &QAction::trigger);
    connect(lbSelectedFixed, &QListWidget::itemDoubleClicked, actFixedLeft, &QAction::trigger);
    // An optional entry goes left or to the fixed list by the pop-up's choice.
    actSelectLeft = fixedAction(this, "actSelectLeft", QStringLiteral("<"), QStringLiteral("左移"));
    actSelectRight = fixedAction(this, "actSelectRight", QStringLiteral(">"), QStringLiteral("右移"));
    // The pop-up's actions only relay to the existing ones, so MayChange and the level maximum
    // apply to them as well.
    connect(actSelectLeft, &QAction::triggered, actLeft, &QAction::trigger);
    connect(actSelectRight, &QAction::triggered, actFixedRight, &QAction::trigger);
    connect(lbSelected, &QListWidget::itemDoubleClicked, this, [this] { MoveChooser()->ShowModal(); });
    connect(lbSelectedFixed, &QListWidget::itemClicked, this, [this] { ShowLevels(); });
    // Comes after the check box has already changed, so ClickLevel judges the new state and has to
    // put it back when it refuses.
    connect(clbLevel, &QListWidget::itemChanged, this, [this](QListWidgetItem* entry) {
        if (m_levelItem) ClickLevel(clbLevel->row(entry));
    });
    for (QListWidget* l : {lbUnselect, lbSelected, lbSelectedFixed}) {
        connect(l, &QListWidget::itemSelectionChanged, this, &TFrameSelectFixedBox::UpdateActions);
        connect(l, &QListWidget::itemClicked, this, [this, l] {
            if (OnListClick) OnListClick(l);
        });
    }
    UpdateActions();
}

std::vector<TSelectItem*> TFrameSelectFixedBox::optional() const
{
    std::vector<TSelectItem*> out;
    for (TSelectItem* i : m_items.SelectedItems())
        if (!i->Fixed) out.push_back(i);
    return out;
}

std::vector<TSelectItem*> TFrameSelectFixedBox::fixed() const
{
    std::vector<TSelectItem*> out;
    for (TSelectItem* i : m_items.SelectedItems())
        if (i->Fixed) out.push_back(i);
    return out;
}

// Row i of a box stands for element i of the matching model list. This holds only while the box
// still shows the model as it is, so call it before changing any item and keep the result; after a
// change the same rows would name other items.
QList<TSelectItem*> TFrameSelectFixedBox::chosen(QListWidget* box) const
{
    const std::vector<TSelectItem*> items = box == lbUnselect ? m_items.UnselectedItems()
                                            : box == lbSelected ? optional()
                                                                : fixed();
    QList<TSelectItem*> out;
    for (int i = 0; i < box->count() && i < int(items.size()); ++i)
        if (box->item(i)->isSelected()) out << items[size_t(i)];
    return out;
}

// The counterpart of chosen, for items that may have changed rows or boxes since. The box must
// already be refilled: a model entry without a row would give a null list item here.
void TFrameSelectFixedBox::select(QListWidget* box, const QList<TSelectItem*>& items)
{
    const std::vector<TSelectItem*> all = box == lbUnselect ? m_items.UnselectedItems()
                                          : box == lbSelected ? optional()
                                                              : fixed();
    box->clearSelection();
    for (int i = 0; i < int(all.size()); ++i)
        if (items.contains(all[size_t(i)])) {
            box->item(i)->setSelected(true);
            // The default command would clear the rows highlighted just before; Current alone
            // moves the cursor and leaves them highlighted.
            box->setCurrentRow(i, QItemSelectionModel::Current);
        }
    UpdateActions();
}

// An item put back among the available ones also loses its Fixed mark, so that actRight, which
// passes over Fixed entries, can take it again.
void TFrameSelectFixedBox::setSelected(const QList<TSelectItem*>& items, bool selected, bool fixedMark)
{
    for (TSelectItem* i : items) {
        i->SetSelected(selected);
        i->Fixed = fixedMark;
    }
    FillLists();
}

// Moves the highlighted block one place by carrying the entry beside it to the block's other end.
// With A B C D and B C highlighted, up puts A after C and gives B C A D; down puts D before B and
// gives A D B C. Entries between highlighted ones travel along: with B and D highlighted, up gives
// B C D A.
void TFrameSelectFixedBox::moveWithin(QListWidget* box, int delta)
{
    const QList<TSelectItem*> items = chosen(box);
    if (items.isEmpty()) return;
    auto& list = m_items.list(true);
    // The neighbour is looked up among the entries of this box. The model's list holds optional
    // and fixed items together, so the entry next to the block there may belong to the other box.
    const std::vector<TSelectItem*> shown = box == lbSelected ? optional() : fixed();
    const auto first = std::find(shown.begin(), shown.end(), delta < 0 ? items.front() : items.back()) - shown.begin();
    const auto target = first + delta;
    if (target < 0 || target >= qsizetype(shown.size())) return;
    // The neighbour in this list changes place with the block.
    TSelectItem* neighbour = shown[size_t(target)];
    auto at = std::find(list.begin(), list.end(), neighbour);
    list.erase(at);
    // Searched only after the erase, which shifts the later entries and would invalidate a
    // position found earlier.
    auto anchor = std::find(list.begin(), list.end(), delta < 0 ? items.back() : items.front());
    list.insert(delta < 0 ? anchor + 1 : anchor, neighbour);
    FillLists();
    select(box, items);
}

void TFrameSelectFixedBox::FillLists()
{
    lbUnselect->clear();
    lbSelected->clear();
    lbSelectedFixed->clear();
    for (TSelectItem* i : m_items.UnselectedItems()) lbUnselect->addItem(i->Caption);
    for (TSelectItem* i : optional()) lbSelected->addItem(i->Caption);
    for (TSelectItem* i : fixed()) lbSelectedFixed->addItem(i->Caption);
    // Needed even where no highlighting changed, because the move-all actions depend on the row
    // counts. AfterFill then finds nothing highlighted, since callers restore the highlighting
    // only after this method returns.
    UpdateActions();
    if (AfterFill) AfterFill();
}

int TFrameSelectFixedBox::CountLevels() const
{
    int n = 0;
    for (TSelectItem* i : fixed()) {
        if (levelCount(*i) == 0) {
            ++n;
            continue;
        }
        for (int k = 0; k < levelCount(*i); ++k) n += i->GetPeriodChecked(k) ? 1 : 0;
    }
    return n;
}

// Answers for one further level, so it must be asked before that level is added: with Maximum 3 it
// passes at 2 levels in use and refuses at 3.
bool TFrameSelectFixedBox::HasLevelRoom()
{
    if (CountLevels() < Maximum) return true;
    messageBox(this, QStringLiteral("只允许同时汇总%1级").arg(Maximum), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    return false;
}

TForm* TFrameSelectFixedBox::MoveChooser()
{
    if (!m_moveChooser)
        m_moveChooser = new TMoveChooser(this, actSelectLeft, "SpeedButton11", actSelectRight, "SpeedButton12", 170);
    return m_moveChooser;
}

void TFrameSelectFixedBox::ShowLevels()
{
    clbLevel->hide();
    // While this is null ClickLevel refuses, so no tick can reach an item whose levels are not on
    // show.
    m_levelItem = nullptr;
    const QList<TSelectItem*> items = chosen(lbSelectedFixed);
    if (items.isEmpty() || levelCount(*items.back()) == 0) return;
    TSelectItem* item = items.back();
    // Filling in the entries must not count as clicks. The blocker silences the widget's own
    // signals; the view is still redrawn, as it listens to the model.
    QSignalBlocker quiet(clbLevel);
    clbLevel->clear();
    bool any = false;
    for (int k = 0; k < levelCount(*item); ++k) {
        auto* entry = new QListWidgetItem(levelCaption(*item, k), clbLevel);
        entry->setFlags(entry->flags() | Qt::ItemIsUserCheckable);
        entry->setCheckState(item->GetPeriodChecked(levelFlag(*item, k)) ? Qt::Checked : Qt::Unchecked);
        any = any || item->GetPeriodChecked(levelFlag(*item, k));
    }
    // A fixed item shown without a ticked level gets its first one if the maximum leaves room.
    // Unticking the last level may therefore hold only until the entry is shown again.
    if (!any && clbLevel->count() && CountLevels() < Maximum) {
        clbLevel->item(0)->setCheckState(Qt::Checked);
        item->SetPeriodChecked(levelFlag(*item, 0), true);
    }
    m_levelItem = item;
    clbLevel->show();
}

// Takes over the state the check box already shows; it does not toggle it. A newly ticked level
// must first fit the maximum and then, except in a date group, form an allowed choice with the
// other ticks. A refusal unticks the box again and leaves the item's flag off.
bool TFrameSelectFixedBox::ClickLevel(int entry)
{
    TSelectItem* item = m_levelItem;
    if (!item || entry < 0 || entry >= clbLevel->count()) return false;
    QSignalBlocker quiet(clbLevel);
    QListWidgetItem* e = clbLevel->item(entry);
    const bool checked = e->checkState() == Qt::Checked;
    if (checked && item->GetPeriodChecked(levelFlag(*item, entry)) == false) {
        item->SetPeriodChecked(levelFlag(*item, entry), false);
        if (!HasLevelRoom()) {
            e->setCheckState(Qt::Unchecked);
            return false;
        }
    }
    if (!item->IsDateGroup) {
        if (checked) {
            // Allowed are one single level or an unbroken run from the first. Row k equals count -
            // 1 as long as no row was skipped: rows 0 and 1 pass, rows 0 and 2 fail because 2 is
            // not 1. Row 2 alone also clears run, but a count of 1 is accepted anyway.
            int count = 0;
            bool run = true;
            for (int k = 0; k < clbLevel->count(); ++k)
                if (clbLevel->item(k)->checkState() == Qt::Checked) {
                    ++count;
                    if (k != count - 1) run = false;
                }
            if (count > 1 && !run) {
                e->setCheckState(Qt::Unchecked);
                messageBox(this, QStringLiteral("只能单选某个级别，或从第一级开始连续选择！"), QStringLiteral("提示"),
                           MB_OK | MB_ICONINFORMATION);
                return false;
            }
        } else {
            // Unticking a level takes the deeper ones with it, so that no gap is left in the run:
            // with rows 0 to 3 ticked, unticking row 1 leaves only row 0.
            for (int k = entry + 1; k < clbLevel->count(); ++k) {
                clbLevel->item(k)->setCheckState(Qt::Unchecked);
                item->SetPeriodChecked(levelFlag(*item, k), false);
            }
        }
    }
    item->SetPeriodChecked(levelFlag(*item, entry), checked);
    return true;
}

void TFrameSelectFixedBox::UpdateActions()
{
    auto has = [](QListWidget* l) { return !l->selectedItems().isEmpty(); };
    actLeft->setEnabled(has(lbSelected));
    actRight->setEnabled(has(lbUnselect));
    actFixedRight->setEnabled(has(lbSelected));
    actFixedLeft->setEnabled(has(lbSelectedFixed));
    actSelectAll->setEnabled(lbUnselect->count() > 0);
    actUnSelectAll->setEnabled(lbSelected->count() > 0);
    actFixedAllLeft->setEnabled(lbSelectedFixed->count() > 0);
    // The test for a highlighted row comes first because item(0) is null in an empty list. A
    // highlighted first row disables moving up, in line with moveWithin, which finds no neighbour
    // above it.
    actUp->setEnabled(has(lbSelected) && !lbSelected->item(0)->isSelected());
    actDown->setEnabled(has(lbSelected) && !lbSelected->item(lbSelected->count() - 1)->isSelected());
    actFixedUp->setEnabled(has(lbSelectedFixed) && !lbSelectedFixed->item(0)->isSelected());
    actFixedDown->setEnabled(has(lbSelectedFixed) && !lbSelectedFixed->item(lbSelectedFixed->count() - 1)->isSelected());
}

} // namespace orvia
