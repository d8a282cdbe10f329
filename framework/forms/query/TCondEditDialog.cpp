/*
 * Edits one query template by moving condition names between a candidate list and two columns,
 * while the model behind Template holds the controls and values. The caller sets Template, calls
 * Execute to fill the lists and then shows the dialog. Moves, drops, sorting and value edits all
 * end in RefreshValueTexts, which hands the columns to the model and rebuilds the row texts from
 * its answer. The bare name in each item's UserRole is the identity used for comparing, moving and
 * saving. Saving checks the name and the columns first and keeps the dialog open on a refusal.
 */
#include "framework/forms/query/TCondEditDialog.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/datamodules/DataInterface.h"
#include "framework/dialogs/MoveChooser.h"
#include "framework/forms/query/TQueryCondSelFrm.h"
#include "framework/forms/query/TQueryTemplate.h"
#include "framework/forms/query/TVQTaxiDialog.h"
#include "platform/ui/Edits.h"
#include "platform/ui/MessageBox.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDropEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace orvia {

namespace {

// The owner is the action's parent and also lists it, so the action lives as long as the owner.
// Without a hint the action keeps its default tooltip.
QAction* act(QWidget* owner, const char* name, const QString& caption, const QString& hint = {})
{
    auto* a = new QAction(caption, owner);
    a->setObjectName(QString::fromLatin1(name));
    if (!hint.isEmpty()) a->setToolTip(hint);
    owner->addAction(a);
    return a;
}

// The click goes through the action, so disabling the action blocks the button as well. Caption
// and tooltip are copied once here; a later change of the action carries over only its enabled and
// visible state.
QPushButton* button(QWidget* parent, QAction* a)
{
    auto* b = new QPushButton(a->text(), parent);
    b->setObjectName(QStringLiteral("btn") + a->objectName());
    b->setToolTip(a->toolTip());
    QObject::connect(b, &QPushButton::clicked, a, &QAction::trigger);
    QObject::connect(a, &QAction::changed, b, [a, b] {
        b->setEnabled(a->isEnabled());
        b->setVisible(a->isVisible());
    });
    return b;
}

QListWidget* list(QWidget* parent, const char* name)
{
    auto* l = new QListWidget(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Drags start in every list; the editor places the dropped items itself.
    l->setDragEnabled(true);
    l->setAcceptDrops(true);
    l->viewport()->setAcceptDrops(true);
    l->setDragDropMode(QAbstractItemView::DragDrop);
    l->setDefaultDropAction(Qt::MoveAction);
    return l;
}

// The visible text cannot serve as a key, because RefreshValueTexts appends the prefix, the value
// and the kind to it. This role keeps the plain condition name.
QString caption(const QListWidgetItem* item) { return item->data(Qt::UserRole).toString(); }
// A placed condition's described value: the bracketed prefix, the value, the kind.
constexpr int PrefixRole = Qt::UserRole + 1;
constexpr int ValueRole = Qt::UserRole + 2;
constexpr int KindRole = Qt::UserRole + 3;

// Giving the list to the constructor appends the item and makes the list its owner. The item
// starts without value roles, so RefreshValueTexts has to run after items are added to a column.
void addItem(QListWidget* l, const QString& name)
{
    auto* item = new QListWidgetItem(name, l);
    item->setData(Qt::UserRole, name);
}

} // namespace

// Template is still null while this runs, so the handlers wired here may use it only when they
// fire. The lists must exist before the buttons are connected, since the handlers move items
// between them.
TCondEditDialog::TCondEditDialog(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("CondEditDialog"));
    setWindowTitle(QStringLiteral("条件组编辑窗"));
    resize(760, 420);
    Act2Select = act(this, "Act2Select", QStringLiteral("右选"));
    Act2SelectAll = act(this, "Act2SelectAll", QStringLiteral("全部右选"));
    Act2UnSelect = act(this, "Act2UnSelect", QStringLiteral("左选"));
    Act2UnSelectAll = act(this, "Act2UnSelectAll", QStringLiteral("全部左选"));
    ActLToR = act(this, "ActLToR", QStringLiteral(">"));
    ActALLLToR = act(this, "ActALLLToR", QStringLiteral(">>"));
    ActRToL = act(this, "ActRToL", QStringLiteral("<"));
    ActAllRToL = act(this, "ActAllRToL", QStringLiteral("<<"));
    ActLeftvalue = act(this, "ActLeftvalue", QStringLiteral("设置值"));
    ActRightvalue = act(this, "ActRightvalue", QStringLiteral("设置值"));
    ActSetOrder = act(this, "ActSetOrder", QStringLiteral("排序"));
    ActSetOrder2 = act(this, "ActSetOrder2", QStringLiteral("排序"));
    ActSave = act(this, "ActSave", QStringLiteral("确定"));
    actSetCondition = act(this, "actSetCondition", QStringLiteral("选择条件"), QStringLiteral("选择可以摆放在界面上的查询条件"));

    auto* grid = new QGridLayout(ClientArea());
    grid->setContentsMargins(8, 8, 8, 8);
    auto* head = new QWidget(ClientArea());
    m_fieldsBox = head;
    auto* hl = new QGridLayout(head);
    hl->setContentsMargins(0, 0, 0, 0);
    hl->addWidget(new QLabel(QStringLiteral("查询名:"), head), 0, 0);
    CondName = new QLineEdit(head);
    CondName->setObjectName(QStringLiteral("CondName"));
    hl->addWidget(CondName, 0, 1);
    hl->addWidget(new QLabel(QStringLiteral("设置人:"), head), 0, 2);
    ConMaker = new QLineEdit(head);
    ConMaker->setObjectName(QStringLiteral("ConMaker"));
    ConMaker->setReadOnly(true);
    hl->addWidget(ConMaker, 0, 3);
    hl->addWidget(new QLabel(QStringLiteral("说明:"), head), 1, 0);
    CondStr = new QLineEdit(head);
    CondStr->setObjectName(QStringLiteral("CondStr"));
    hl->addWidget(CondStr, 1, 1, 1, 3);
    CheckIfServer = new QCheckBox(QStringLiteral("向外提供服务"), head);
    CheckIfServer->setObjectName(QStringLiteral("CheckIfServer"));
    CheckIfServer->hide();
    hl->addWidget(CheckIfServer, 2, 1);
    grid->addWidget(head, 0, 0, 1, 5);

    auto column = [&](const QString& heading, QListWidget* l, int at) {
        auto* box = new QWidget(ClientArea());
        auto* v = new QVBoxLayout(box);
        v->setContentsMargins(0, 0, 0, 0);
        v->addWidget(new QLabel(heading, box));
        v->addWidget(l, 1);
        grid->addWidget(box, 1, at);
        return box;
    };
    lbSelected = list(ClientArea(), "lbSelected");
    lbLeftSelect = list(ClientArea(), "lbLeftSelect");
    lbRightSelect = list(ClientArea(), "lbRightSelect");
    m_candidatesBox = column(QStringLiteral(" 备选条件"), lbSelected, 0);
    auto* moves1 = new QWidget(ClientArea());
    auto* m1 = new QVBoxLayout(moves1);
    for (QAction* a : {Act2Select, Act2SelectAll, Act2UnSelect, Act2UnSelectAll}) m1->addWidget(button(moves1, a));
    m1->addWidget(button(moves1, actSetCondition));
    m1->addStretch(1);
    grid->addWidget(moves1, 1, 1);
    auto* left = column(QStringLiteral("左边条件"), lbLeftSelect, 2);
    auto* moves2 = new QWidget(ClientArea());
    auto* m2 = new QVBoxLayout(moves2);
    for (QAction* a : {ActLToR, ActALLLToR, ActRToL, ActAllRToL}) m2->addWidget(button(moves2, a));
    m2->addStretch(1);
    grid->addWidget(moves2, 1, 3);
    auto* right = column(QStringLiteral("右边条件"), lbRightSelect, 4);
    left->layout()->addWidget(button(left, ActLeftvalue));
    left->layout()->addWidget(button(left, ActSetOrder));
    right->layout()->addWidget(button(right, ActRightvalue));
    right->layout()->addWidget(button(right, ActSetOrder2));
    moves1->setObjectName(QStringLiteral("CandidateButtons"));
    grid->setColumnStretch(0, 2);
    grid->setColumnStretch(2, 3);
    grid->setColumnStretch(4, 3);

    QPushButton* save = AddButton(QStringLiteral("btnSave"), QStringLiteral("确定"));
    connect(save, &QPushButton::clicked, ActSave, &QAction::trigger);

    // Moves out of the candidates also name the opposite column, because an exclusive mate may be
    // sitting in either one. The moves below that start from a column pass null there, as that
    // search runs for candidates only.
    connect(Act2Select, &QAction::triggered, this, [this] { MoveItems(false, lbSelected, lbRightSelect, lbLeftSelect); });
    connect(Act2SelectAll, &QAction::triggered, this, [this] { MoveItems(true, lbSelected, lbRightSelect, lbLeftSelect); });
    connect(Act2UnSelect, &QAction::triggered, this, [this] { MoveItems(false, lbLeftSelect, nullptr, lbSelected); });
    connect(Act2UnSelectAll, &QAction::triggered, this, [this] { MoveItems(true, lbLeftSelect, nullptr, lbSelected); });
    connect(ActLToR, &QAction::triggered, this, [this] { MoveItems(false, lbLeftSelect, nullptr, lbRightSelect); });
    connect(ActALLLToR, &QAction::triggered, this, [this] { MoveItems(true, lbLeftSelect, nullptr, lbRightSelect); });
    connect(ActRToL, &QAction::triggered, this, [this] { MoveItems(false, lbRightSelect, nullptr, lbLeftSelect); });
    connect(ActAllRToL, &QAction::triggered, this, [this] { MoveItems(true, lbRightSelect, nullptr, lbLeftSelect); });
    connect(ActLeftvalue, &QAction::triggered, this, [this] { EditValue(lbLeftSelect); });
    connect(ActRightvalue, &QAction::triggered, this, [this] { EditValue(lbRightSelect); });
    connect(ActSetOrder, &QAction::triggered, this, [this] { sortColumn(lbLeftSelect); });
    connect(ActSetOrder2, &QAction::triggered, this, [this] { sortColumn(lbRightSelect); });
    // A refused save sets no modal result, so the dialog stays open with everything the user
    // entered.
    connect(ActSave, &QAction::triggered, this, [this] {
        if (Save()) setModalResult(mrOk);
    });
    // Once the selection form is confirmed, the model reads its layout again before loadLists,
    // which derives the candidates from that layout. The two columns keep their items; only the
    // candidate list is rebuilt.
    connect(actSetCondition, &QAction::triggered, this, [this] {
        TQueryCondSelFrm form(this);
        form.Init(Template->Store(), Template->Groups(), GetLoginID() == 1 || CanConfigure);
        if (form.ShowModal() != mrOk) return;
        Template->LoadLayout();
        Template->ShowTemplate(QString::number(TemplateNo));
        loadLists(true);
    });
    // A double click on a candidate sends it left, and one in the right column sends it back left.
    // A left item could go either way, so its double click opens the chooser, whose two actions
    // relay to the ordinary move actions.
    connect(lbSelected, &QListWidget::itemDoubleClicked, Act2Select, &QAction::trigger);
    connect(lbRightSelect, &QListWidget::itemDoubleClicked, ActRToL, &QAction::trigger);
    actSelectLeft = act(this, "actSelectLeft", QStringLiteral("<"), QStringLiteral("左移"));
    actSelectRight = act(this, "actSelectRight", QStringLiteral(">"), QStringLiteral("右移"));
    connect(actSelectLeft, &QAction::triggered, Act2UnSelect, &QAction::trigger);
    connect(actSelectRight, &QAction::triggered, ActLToR, &QAction::trigger);
    connect(lbLeftSelect, &QListWidget::itemDoubleClicked, this, [this] { MoveChooser()->ShowModal(); });
    // Drag and drop events of a list arrive at its viewport rather than at the list itself, so the
    // filter has to sit there.
    for (QListWidget* l : {lbSelected, lbLeftSelect, lbRightSelect}) l->viewport()->installEventFilter(this);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, &TCondEditDialog::UpdateLeftHint);
    // The single moves and the value buttons follow the selection, while the sort buttons follow
    // the item count. The count can change without a selection signal, which is why
    // RefreshValueTexts sets the sort buttons as well.
    for (QListWidget* l : {lbSelected, lbLeftSelect, lbRightSelect})
        connect(l, &QListWidget::itemSelectionChanged, this, [this, l] {
            Act2Select->setEnabled(!lbSelected->selectedItems().isEmpty());
            Act2UnSelect->setEnabled(!lbLeftSelect->selectedItems().isEmpty());
            ActLeftvalue->setEnabled(!lbLeftSelect->selectedItems().isEmpty());
            ActRightvalue->setEnabled(!lbRightSelect->selectedItems().isEmpty());
            ActSetOrder->setEnabled(lbLeftSelect->count() > 0);
            ActSetOrder2->setEnabled(lbRightSelect->count() > 0);
            (void)l;
        });
    // A click in a column leaves a selection in that column alone and then extends it to the mates
    // that must travel with the clicked condition.
    for (QListWidget* l : {lbLeftSelect, lbRightSelect})
        connect(l, &QListWidget::itemClicked, this, [this, l] {
            for (QListWidget* o : {lbSelected, lbLeftSelect, lbRightSelect})
                if (o != l) o->clearSelection();
            SelectMates(l);
        });
}

QStringList TCondEditDialog::Captions(const QListWidget* l)
{
    QStringList out;
    for (int i = 0; i < l->count(); ++i) out << caption(l->item(i));
    return out;
}

// Template must be set, since its state is loaded here. For a copy the source template is still
// read, but its number and name are dropped: Execute(7, no, true) loads template 7, sets
// TemplateNo to -1 and leaves the name empty, so saving does not address template 7. The
// description is kept.
void TCondEditDialog::Execute(int templateNo, const QString& objectNo, bool asCopy)
{
    SetLookupDesignMode(true);
    TemplateNo = asCopy ? -1 : templateNo;
    m_objectNo = objectNo;
    QStringList right, left;
    QString name, description;
    Template->LoadTemplateState(false, QString::number(templateNo), right, left, &name, &description);
    lbLeftSelect->clear();
    lbRightSelect->clear();
    // The columns are filled before loadLists runs, because it leaves out of the candidates
    // whatever is already placed.
    for (const QString& n : left) addItem(lbLeftSelect, n);
    for (const QString& n : right) addItem(lbRightSelect, n);
    CondName->setText(asCopy ? QString() : name);
    CondStr->setText(description);
    loadLists(false);
}

// The candidates are the model's conditions that are offered by the layout and not yet placed.
// With conditions A, B, C, D, a layout offering A, B, C and B in the left column, the candidates
// become A and C. If the layout yields no known condition, every unplaced one is offered.
void TCondEditDialog::loadLists(bool)
{
    // m_master records the model's own order, which putBackInMasterOrder later restores. Its size
    // also sets the column limit in CheckBeforeSave, so it counts all conditions and not just the
    // offered ones.
    m_master.clear();
    for (const auto& g : Template->Groups()) m_master << g->CondName();
    m_conditionCount = int(m_master.size());
    QStringList offered;
    const QStringList& layout = Template->Layout();
    // The layout is a flat list of pairs whose first entry is a group number, hence the step of
    // two. Numbers the model does not know are skipped.
    for (qsizetype i = 0; i < layout.size(); i += 2)
        if (const TCondGroupItem* g = Template->GroupOfNo(layout[i])) offered << g->CondName();
    const QStringList placed = Captions(lbLeftSelect) + Captions(lbRightSelect);
    lbSelected->clear();
    for (const QString& n : m_master)
        if (!placed.contains(n) && (offered.isEmpty() || offered.contains(n))) addItem(lbSelected, n);
    RefreshValueTexts();
    CheckIfServer->hide();
    CheckIfServer->setChecked(false);
}

void TCondEditDialog::FormShow()
{
    TvqDialog::FormShow();
    CondName->setFocus();
    ConMaker->setText(GetLoginHandlerNm());
    // The caller keeps showing a picture of its condition panel while the
    // editor moves the real one about.
    delete m_panelView;
    // The picture is a sibling label with the panel's geometry, raised above it, so the caller's
    // window looks unchanged while controls are lent to the value window. It has to be grabbed
    // before any control is moved.
    if (ConditionPanel && ConditionPanel->parentWidget()) {
        m_panelView = new QLabel(ConditionPanel->parentWidget());
        m_panelView->setObjectName(QStringLiteral("PanelView"));
        m_panelView->setPixmap(ConditionPanel->grab());
        m_panelView->setGeometry(ConditionPanel->geometry());
        m_panelView->show();
        m_panelView->raise();
    }
    RefreshValueTexts();
    Timer1->start();
    // Once the window stands: the value texts again, the left column repainted.
    QTimer::singleShot(100, this, [this] {
        RefreshValueTexts();
        lbLeftSelect->viewport()->update();
    });
}

// Undoes what Execute and FormShow started: the hint timer, the picture over the panel and the
// lookups' design mode. Deleting the picture uncovers the real panel again.
void TCondEditDialog::FormClose(TCloseAction& action)
{
    TvqDialog::FormClose(action);
    Timer1->stop();
    delete m_panelView;
    SetLookupDesignMode(false);
}

// Walks the controls of all groups; the cast yields null for anything that is not a lookup combo,
// and those are passed over. Without a Template it does nothing, so closing a dialog that never
// got one is harmless here.
void TCondEditDialog::SetLookupDesignMode(bool on)
{
    if (!Template) return;
    for (const auto& g : Template->Groups())
        for (const auto& c : g->Controls())
            if (auto* lookup = qobject_cast<TvqLookUpComboBox2*>(c.data())) lookup->SetDesignMode(on);
}

// The chooser is built on first use and kept, with the dialog as its owner, so later double clicks
// reuse the same window.
TForm* TCondEditDialog::MoveChooser()
{
    if (!m_moveChooser)
        m_moveChooser = new TMoveChooser(this, actSelectLeft, "SpeedButton18", actSelectRight, "SpeedButton19", 170, 90);
    return m_moveChooser;
}

// A name N with prefix P, kind K and value 5 gives "N(P)(K):" with 5 on the next line. The value
// comes from its role and not from the row text, so its line breaks survive in the hint. Without a
// current item or a value the hint is cleared, or the previous item's would linger.
void TCondEditDialog::UpdateLeftHint()
{
    const QListWidgetItem* item = lbLeftSelect->currentItem();
    const QString value = item ? item->data(ValueRole).toString() : QString();
    if (value.isEmpty()) {
        lbLeftSelect->setToolTip(QString());
        return;
    }
    const QString prefix = item->data(PrefixRole).toString();
    lbLeftSelect->setToolTip(caption(item) + (prefix.isEmpty() ? QString() : u'(' + prefix + u')') + u'('
                             + item->data(KindRole).toString() + QStringLiteral("):\n") + value);
}

// A drag from elsewhere arrives with a null source and is refused before the source is used. Moves
// between two different lists are accepted whenever something is selected. Within the candidates
// nothing can be reordered, because their order follows m_master.
bool TCondEditDialog::CanDrop(const QListWidget* source, const QListWidget* target, int row) const
{
    const auto ours = [this](const QListWidget* l) { return l == lbSelected || l == lbLeftSelect || l == lbRightSelect; };
    if (!ours(source) || !ours(target) || source->selectedItems().isEmpty()) return false;
    if (source != target) return true;
    if (target == lbSelected || target->count() == 0) return false;
    // Within a column: not onto a selected item (the last one when none is under the mouse).
    const QListWidgetItem* at = target->item(row >= 0 && row < target->count() ? row : target->count() - 1);
    return !at->isSelected();
}

// There are three cases: reordering within a column, placing candidates through MoveItems so the
// exclusive rules apply, and moving from a column to another list. CanDrop is asked again because
// the reordering relies on an anchor that is not selected.
bool TCondEditDialog::DropItems(QListWidget* source, QListWidget* target, int row)
{
    if (!CanDrop(source, target, row)) return false;
    if (source == target) {
        // With A, B, C, D, E in the column, A and E selected and a drop on C, above holds A, below
        // holds E and rest holds B, C, D. The anchor C expands to E, C, A, so the result is B, E,
        // C, A, D. A selected anchor would be absent from rest and the dragged names would be
        // lost.
        const int at = row >= 0 && row < target->count() ? row : target->count() - 1;
        QStringList above, below, rest;
        for (int i = 0; i < target->count(); ++i) {
            const QListWidgetItem* item = target->item(i);
            if (!item->isSelected()) rest << caption(item);
            else (i < at ? above : below) << caption(item);
        }
        // Those from above go right after the item, those from below right before it.
        const QString anchor = caption(target->item(at));
        QStringList order;
        for (const QString& n : rest) {
            if (n == anchor) order << below << n << above;
            else order << n;
        }
        // Clearing deletes the items, so everything needed must already be copied as names. The
        // moved ones are selected again so the user can go on dragging them.
        target->clear();
        for (const QString& n : order) {
            addItem(target, n);
            if (above.contains(n) || below.contains(n)) target->item(target->count() - 1)->setSelected(true);
        }
    } else if (source == lbSelected) {
        // The drop row plays no part here: MoveItems appends candidates to the end of the column.
        MoveItems(false, lbSelected, target == lbLeftSelect ? lbRightSelect : lbLeftSelect, target);
    } else {
        QStringList moved;
        for (int i = 0; i < source->count(); ++i)
            if (source->item(i)->isSelected()) moved << caption(source->item(i));
        target->clearSelection();
        // Without an item under the mouse the drop appends. Advancing the position after each
        // insertion keeps the moved items in their old relative order.
        int at = row >= 0 && row <= target->count() ? row : target->count();
        for (const QString& n : moved) {
            // The item is created without a list, since giving it one would append it at the end.
            // It can be selected only after insertion, because a selection belongs to the list.
            auto* item = new QListWidgetItem(n);
            item->setData(Qt::UserRole, n);
            target->insertItem(at++, item);
            item->setSelected(true);
        }
        // Going backwards keeps the rows still to be visited in place. takeItem hands the item
        // over to the caller, so it has to be deleted here.
        for (int i = source->count() - 1; i >= 0; --i)
            if (source->item(i)->isSelected()) delete source->takeItem(i);
        if (target == lbSelected) putBackInMasterOrder(target);
    }
    RefreshValueTexts();
    return true;
}

// The three drag events are fully consumed for the editor's lists, so the list widget's own drop
// handling never runs and cannot insert the items a second time. Other events pass on to the base
// class.
bool TCondEditDialog::eventFilter(QObject* watched, QEvent* event)
{
    const auto type = event->type();
    if (type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::Drop) {
        for (QListWidget* target : {lbSelected, lbLeftSelect, lbRightSelect}) {
            if (watched != target->viewport()) continue;
            // Qt derives the enter and move events from QDropEvent, so this one cast fits all
            // three types. The source becomes null when the drag began outside a list of this
            // program, which CanDrop refuses.
            auto* drag = static_cast<QDropEvent*>(event);
            auto* source = qobject_cast<QListWidget*>(drag->source());
            const QPoint at = drag->position().toPoint();
            const QListWidgetItem* under = target->itemAt(at);
            const int row = under ? target->row(under) : -1;
            // While items are dragged within their own list, the current item follows the mouse to
            // show where they would land. NoUpdate leaves the selection alone, because the
            // selection is what is being dragged.
            if (type != QEvent::Drop && source == target && under) target->setCurrentItem(target->item(row), QItemSelectionModel::NoUpdate);
            const bool done = type == QEvent::Drop ? DropItems(source, target, row) : CanDrop(source, target, row);
            // The editor has placed the items: the source must not remove them again.
            drag->setDropAction(Qt::CopyAction);
            if (done) drag->accept();
            else drag->ignore();
            return true;
        }
    }
    return TvqDialog::eventFilter(watched, event);
}

// Rebuilds the list by walking m_master, so a name missing from m_master would not come back, and
// loadLists must have filled it first. The new items have lost their value roles, so callers run
// RefreshValueTexts afterwards.
void TCondEditDialog::putBackInMasterOrder(QListWidget* l)
{
    QStringList selected;
    for (QListWidgetItem* i : l->selectedItems()) selected << caption(i);
    const QStringList names = Captions(l);
    l->clear();
    for (const QString& n : m_master)
        if (names.contains(n)) {
            addItem(l, n);
            if (selected.contains(n)) l->item(l->count() - 1)->setSelected(true);
        }
}

// Only group type 3, conditions that go together, extends the selection. The outer loop works on a
// copy of the selected items, so mates added on the way are not themselves examined.
void TCondEditDialog::SelectMates(QListWidget* l)
{
    for (QListWidgetItem* item : l->selectedItems()) {
        int type = 0;
        const QStringList mates = Template->GroupMates(caption(item), &type);
        if (type != 3) continue;
        for (int i = 0; i < l->count(); ++i)
            if (mates.contains(caption(l->item(i)))) l->item(i)->setSelected(true);
    }
}

// Works in a fixed order: exclusive mates already placed are sent back, the selection is adjusted
// to the grouping rules, and then the selected items move. The rules apply to a move of all items
// too, so an exclusive candidate can stay behind. The target's old selection is dropped first.
void TCondEditDialog::MoveItems(bool all, QListWidget* source, QListWidget* other, QListWidget* target)
{
    target->clearSelection();
    if (all)
        for (int i = 0; i < source->count(); ++i) source->item(i)->setSelected(true);
    QList<int> rows;
    for (int i = 0; i < source->count(); ++i)
        if (source->item(i)->isSelected()) rows << i;
    if (rows.isEmpty()) return;
    const int firstRow = rows.front();
    if (source == lbSelected) {
        // Exclusive mates of a chosen candidate go back to the candidates.
        for (int r : rows) {
            int type = 0;
            const QStringList mates = Template->GroupMates(caption(source->item(r)), &type);
            if (type != 2) continue;
            for (QListWidget* l : {target, other}) {
                if (!l) continue;
                for (int i = l->count() - 1; i >= 0; --i)
                    if (mates.contains(caption(l->item(i)))) {
                        addItem(lbSelected, caption(l->item(i)));
                        delete l->takeItem(i);
                    }
            }
        }
    }
    // The grouping rules on the selection.
    for (int i = 0; i < source->count(); ++i) {
        QListWidgetItem* item = source->item(i);
        if (!item->isSelected()) continue;
        int type = 0;
        const QStringList mates = Template->GroupMates(caption(item), &type);
        // Type 2 deselects exclusive mates, but only among candidates, as in a column the conflict
        // has been settled before. Type 3 selects the mates so that the group moves as a whole.
        // Both must happen before the first item is taken out.
        for (int j = 0; j < source->count(); ++j) {
            if (!mates.contains(caption(source->item(j)))) continue;
            if (type == 2 && source == lbSelected) source->item(j)->setSelected(false);
            if (type == 3) source->item(j)->setSelected(true);
        }
    }
    // The index advances only past items that stay. After a removal the next item slides into the
    // same row and would otherwise be skipped.
    for (int i = 0; i < source->count();) {
        if (source->item(i)->isSelected()) {
            addItem(target, caption(source->item(i)));
            delete source->takeItem(i);
        } else {
            ++i;
        }
    }
    if (target == lbSelected) putBackInMasterOrder(target);
    // A move from right to left also puts what remains in the right column into the model's order,
    // replacing an order set by sorting or dragging.
    if (target == lbLeftSelect && source != lbSelected) putBackInMasterOrder(source);
    RefreshValueTexts();
    // The cursor stays where the first moved item was, or on the last one left. Taking rows 3 and
    // 4 out of five leaves three items, so min(3, 2) makes row 2 current.
    if (source->count()) source->setCurrentRow(std::min(firstRow, source->count() - 1));
}

// Brings the model in line with the columns before asking it to describe each condition. Any code
// that changes a column has to call this, or the texts and the model would lag behind the lists.
void TCondEditDialog::RefreshValueTexts()
{
    if (!Template) return;
    // The left column comes first here, whereas LoadTemplateState and SaveTemplate take the right
    // one first. The parameters are all string lists, so the compiler does not catch a swap.
    Template->ApplySelection(Captions(lbLeftSelect), Captions(lbRightSelect));
    for (QListWidget* l : {lbLeftSelect, lbRightSelect})
        for (int i = 0; i < l->count(); ++i) {
            const QString name = caption(l->item(i));
            // [prefix "&@"] value ["@&" kind]
            QString text = Template->DescribeCondition(name, true);
            // Taking "P&@5@&K": the kind mark is at 4, so K is split off and "P&@5" remains; the
            // prefix mark at 1 then gives prefix P and value 5. The row reads name(P), 5 and K
            // with gaps between. A missing mark leaves its part empty, and with an empty value the
            // row shows only the name and prefix.
            const qsizetype kind = text.indexOf(QStringLiteral("@&"));
            const QString which = kind < 0 ? QString() : text.mid(kind + 2);
            if (kind >= 0) text.truncate(kind);
            const qsizetype mark = text.indexOf(QStringLiteral("&@"));
            const QString prefix = mark < 0 ? QString() : text.left(mark);
            const QString value = mark < 0 ? text : text.mid(mark + 2);
            QListWidgetItem* item = l->item(i);
            item->setData(PrefixRole, prefix);
            item->setData(ValueRole, value);
            item->setData(KindRole, which);
            const QString head = prefix.isEmpty() ? name : name + u'(' + prefix + u')';
            // Line breaks become commas to keep the row on one line; ValueRole keeps them for the
            // hint.
            item->setText(value.isEmpty() ? head : head + QStringLiteral("    ") + QString(value).replace(u'\n', u',')
                                                       + QStringLiteral("    ") + which);
        }
    // Depends on the selection just applied to the model. Save takes the box into account only
    // while it is enabled.
    CheckIfServer->setEnabled(Template->HasNoEditableGroup());
    ActSetOrder->setEnabled(lbLeftSelect->count() > 0);
    ActSetOrder2->setEnabled(lbRightSelect->count() > 0);
}

// The sorter receives bare names, so its texts can be turned straight back into items. Unless it
// closes with mrOk, the column stays untouched.
void TCondEditDialog::sortColumn(QListWidget* column)
{
    TVQTaxiDialog sorter(QStringLiteral("查询条件调整窗"), 280, this);
    sorter.SetItems(Captions(column));
    if (sorter.ShowModal() != mrOk) return;
    column->clear();
    for (const QString& n : sorter.Texts()) addItem(column, n);
    RefreshValueTexts();
    if (column->count()) column->setCurrentRow(0);
}

// Edits the first selected condition in a modal window that borrows its real controls. The result
// of ShowModal is not looked at: the controls must go back before the window is destroyed, because
// Qt deletes children together with their parent. Values therefore reach the model however the
// window is closed.
void TCondEditDialog::EditValue(QListWidget* column, const std::function<void(TvqDialog&)>& settle)
{
    if (column->selectedItems().isEmpty()) return;
    TCondGroupItem* g = Template->GroupOfName(caption(column->selectedItems().front()));
    if (!g) return;
    TvqDialog window(this);
    window.setObjectName(QStringLiteral("SetValuesPanel"));
    window.setWindowTitle(QStringLiteral("条件组值设置"));
    window.resize(380, 185);
    auto* v = new QVBoxLayout(window.ClientArea());
    auto* fixed = new QCheckBox(QStringLiteral("固定值"), window.ClientArea());
    fixed->setObjectName(QStringLiteral("IfCanUseBox"));
    auto* changeable = new QCheckBox(QStringLiteral("默认值"), window.ClientArea());
    changeable->setObjectName(QStringLiteral("MRCheckBox"));
    auto* controls = new QWidget(window.ClientArea());
    controls->setObjectName(QStringLiteral("SetControlPl"));
    // The condition's controls, with those chosen together with it, are lent to the window and given back.
    const QString name = g->CondName();
    const TQueryTemplate::EditPlacement placed = Template->PlaceGroupForEdit(name, controls);
    controls->setMinimumSize(placed.size);
    fixed->setChecked(!placed.enable);
    changeable->setChecked(placed.enable);
    // The two boxes act as one choice, each setting the other to its opposite. toggled fires only
    // on a real change, so the mutual calls stop after one round.
    connect(fixed, &QCheckBox::toggled, changeable, [changeable](bool on) { changeable->setChecked(!on); });
    connect(changeable, &QCheckBox::toggled, fixed, [fixed](bool on) { fixed->setChecked(!on); });
    // A negative dateType means the condition is no date, 0 is a date range, and 1 to 5 pick an
    // entry of the period list. A value of 3 selects index 2, "本月", and is turned back into 2 + 1
    // = 3 after the window closes.
    const bool isDate = placed.dateType >= 0;
    auto* period = new TRadioGroup(QString(), window.ClientArea());
    period->setObjectName(QStringLiteral("ACheckState"));
    period->setItems({QStringLiteral("日期范围"), QStringLiteral("当期")});
    auto* periods = new QComboBox(window.ClientArea());
    periods->setObjectName(QStringLiteral("DateTypeList"));
    periods->addItems({QStringLiteral("本日"), QStringLiteral("本周"), QStringLiteral("本月"), QStringLiteral("本季"),
                       QStringLiteral("本年")});
    period->setVisible(isDate);
    periods->setVisible(isDate && placed.dateType > 0);
    period->setItemIndex(placed.dateType > 0 ? 1 : 0);
    // For 0 or a negative type the subtraction would go below zero, so the list starts at its
    // first entry while it is hidden.
    periods->setCurrentIndex(std::max(0, placed.dateType - 1));
    connect(period, &TRadioGroup::itemIndexChanged, periods, [periods](int i) { periods->setVisible(i == 1); });
    v->addWidget(period);
    v->addWidget(periods);
    v->addWidget(controls, 1);
    auto* marks = new QHBoxLayout;
    marks->addWidget(fixed);
    marks->addWidget(changeable);
    v->addLayout(marks);
    QPushButton* ok = window.AddButton(QStringLiteral("btnOK"), QStringLiteral("确定"));
    connect(ok, &QPushButton::clicked, &window, [&window] { window.setModalResult(mrOk); });
    // ShowModal blocks, so settle is queued and runs inside its event loop. The captured
    // references stay valid because this method cannot return before the window closes.
    if (settle) QTimer::singleShot(0, &window, [&] { settle(window); });
    window.ShowModal();
    const int dateType = !isDate ? -1 : period->ItemIndex() == 1 ? periods->currentIndex() + 1 : 0;
    // The date passed along comes from GetServerNow and not from the workstation's clock.
    Template->RestoreGroupFromEdit(name, !fixed->isChecked(), dateType, GetServerNow().toQDateTime(Qt::UTC).date());
    RefreshValueTexts();
}

// The first failing check decides the message. A new template, number -1, is compared with every
// stored name, while an existing one skips its own row so that it can be saved under its unchanged
// name.
QString TCondEditDialog::CheckBeforeSave()
{
    const QString name = CondName->text().trimmed();
    if (name.isEmpty()) return emptyNameMessage();
    for (const QueryTemplateRow& r : Template->Templates())
        if (r.Name == name && (TemplateNo == -1 || r.TemplateNo.toInt() != TemplateNo)) return sameNameMessage();
    if (lbLeftSelect->count() == 0 && lbRightSelect->count() == 0) return QStringLiteral("条件区没有条件，不能保存。");
    if (!Template->NarrowDesign) {
        // Each column may hold half of all conditions, rounded up: 5 gives 5.1 / 2 = 2.55 and so
        // 3, while 4 gives 2.05 and so 2. The limit is dropped when the model's NarrowDesign is
        // set.
        const int n = int(qRound((m_conditionCount + 0.1) / 2));
        if (lbLeftSelect->count() > n) return QStringLiteral("左边条件数量超过%1个，不能保存。").arg(n);
        if (lbRightSelect->count() > n) return QStringLiteral("右边条件数量超过%1个，不能保存。").arg(n);
    }
    return {};
}

// Only an empty name moves the focus to the name field; other refusals leave it where it was.
bool TCondEditDialog::Save()
{
    const QString message = CheckBeforeSave();
    if (!message.isEmpty()) {
        MessageBox(this, message, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        if (CondName->text().trimmed().isEmpty()) CondName->setFocus();
        return false;
    }
    Template->SaveTemplate(QString::number(TemplateNo), CondName->text().trimmed(),
                           CheckIfServer->isEnabled() && CheckIfServer->isChecked(), KeyField, ListTable, ListSql,
                           Captions(lbRightSelect), Captions(lbLeftSelect), CondStr->text().trimmed());
    // A returned number is taken over, so a further save addresses the same template and the name
    // check no longer trips over its own row.
    if (!Template->SavedTemplateNo.isEmpty()) TemplateNo = Template->SavedTemplateNo.toInt();
    return true;
}

} // namespace orvia
