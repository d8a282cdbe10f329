/*
 * Joins the node model to a tree widget and puts such a tree into a popup below a read-only edit.
 * The selection model asks OnChanging, through mayChangeTo, before it lets Qt change the current
 * node or the selection. A click on a box arrives through the delegate and the space key through
 * keyPressEvent; both call the model's clickNode and then OnClickBox. The model's nodeChecked
 * signal makes the drop-down rewrite its text, as do a model reset and the closing of the popup.
 */
#include "platform/ui/tree/DBTreeView.h"

#include "platform/db/DataSet.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvia {

namespace {

// Lets the view refuse a new current node.
class TVetoSelectionModel : public QItemSelectionModel {
public:
    TVetoSelectionModel(QAbstractItemModel* model, TDBTreeView* view) : QItemSelectionModel(model, view), m_view(view) {}

    void setCurrentIndex(const QModelIndex& index, QItemSelectionModel::SelectionFlags command) override
    {
        if (index != currentIndex() && !m_view->mayChangeTo(index))
            return;
        // Qt's version calls select in turn, so OnChanging can be asked more than once for one
        // change and should give the same answer each time.
        QItemSelectionModel::setCurrentIndex(index, command);
    }
    void select(const QModelIndex& index, QItemSelectionModel::SelectionFlags command) override
    {
        // Commands that only clear or deselect pass without a question.
        if (index.isValid() && (command & (Select | Toggle)) && !m_view->mayChangeTo(index))
            return;
        QItemSelectionModel::select(index, command);
    }
    void select(const QItemSelection& selection, QItemSelectionModel::SelectionFlags command) override
    {
        // One refused node refuses the whole selection. The current node is not asked about, as it
        // has been accepted before.
        if (command & (Select | Toggle))
            for (const QModelIndex& i : selection.indexes())
                if (i != currentIndex() && !m_view->mayChangeTo(i))
                    return;
        QItemSelectionModel::select(selection, command);
    }

private:
    TDBTreeView* m_view;
};

// A click on a node's box goes to the tree's check rule, not to Qt's toggle.
class TTreeCheckDelegate : public QStyledItemDelegate {
public:
    TTreeCheckDelegate(TDBTreeView* view) : QStyledItemDelegate(view), m_view(view) {}

    bool editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override
    {
        // Returning false leaves the event to the view, so clicks beside the box select the node
        // as usual.
        if (!(index.flags() & Qt::ItemIsUserCheckable))
            return false;
        if (event->type() != QEvent::MouseButtonRelease && event->type() != QEvent::MouseButtonPress &&
            event->type() != QEvent::MouseButtonDblClick)
            return false;
        auto* mouse = static_cast<QMouseEvent*>(event);
        QStyleOptionViewItem opt = option;
        // Fills in the text, font and check state of the item, from which the style works out
        // where the box lies.
        initStyleOption(&opt, index);
        const QWidget* w = option.widget;
        QStyle* style = w ? w->style() : QApplication::style();
        const QRect box = style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, w);
        if (mouse->button() != Qt::LeftButton || !box.contains(mouse->position().toPoint()))
            return false;
        // Only the release changes the check, so a press and its release count once.
        if (event->type() == QEvent::MouseButtonRelease) {
            const int node = m_view->treeModel()->nodeOf(index);
            m_view->treeModel()->clickNode(node);
            if (m_view->OnClickBox)
                m_view->OnClickBox(node);
        }
        return true; // the press and double click on the box are the click's, too
    }

private:
    TDBTreeView* m_view;
};

} // namespace

TDBTreeView::TDBTreeView(QWidget* parent) : QTreeView(parent), m_model(new TDataTreeModel(this))
{
    setModel(m_model);
    // Has to follow setModel, which installs a plain selection model of its own and would replace
    // this one.
    setSelectionModel(new TVetoSelectionModel(m_model, this));
    setItemDelegate(new TTreeCheckDelegate(this));
    setHeaderHidden(true);
    setEditTriggers(NoEditTriggers);
    setUniformRowHeights(true);
}

// Without a handler everything is allowed, and an invalid index is never asked about, so clearing
// the current node cannot be refused.
bool TDBTreeView::mayChangeTo(const QModelIndex& index) const
{
    return !OnChanging || !index.isValid() || OnChanging(m_model->nodeOf(index));
}

void TDBTreeView::FillFromDataSet(TDataSet& dataSet, const QString& idField, const QString& pidField,
                                  const QString& textField, const QString& pathField)
{
    const auto rows = treeRowsFromDataSet(dataSet, idField, pidField, textField, pathField);
    m_model->setRows(rows, pidField.isEmpty() ? TTreeNodes::Link::ByPath : TTreeNodes::Link::ByParentKey);
}

QString TDBTreeView::GetSelectedID() const
{
    const int n = SelectedNode();
    return n < 0 ? QString() : m_model->nodes()[n].ID;
}

// Searches only the nodes already in the model and loads none.
bool TDBTreeView::LocateID(const QString& id)
{
    const int n = m_model->nodes().FindNodeByID(id);
    if (n < 0)
        return false;
    for (int p = m_model->nodes()[n].Parent; p >= 0; p = m_model->nodes()[p].Parent)
        expand(m_model->indexOf(p));
    const QModelIndex index = m_model->indexOf(n);
    setCurrentIndex(index);
    // OnChanging may have refused the node, so false can also mean that the ID exists but was not
    // made current; its parents stay expanded even then.
    return currentIndex() == index;
}

void TDBTreeView::keyPressEvent(QKeyEvent* event)
{
    // The space key acts as a click on the box and goes no further. On a node without a box it
    // falls through to Qt's own handling.
    if (event->key() == Qt::Key_Space && m_model->CheckBoxes()) {
        const int n = SelectedNode();
        if (n >= 0 && m_model->nodes()[n].State != csNoBox) {
            m_model->clickNode(n);
            if (OnClickBox)
                OnClickBox(n);
            event->accept();
            return;
        }
    }
    QTreeView::keyPressEvent(event);
}

// --- the drop-down -----------------------------------------------------------------------

TDropDownCheckTree::TDropDownCheckTree(QWidget* parent)
    : QWidget(parent), m_edit(new QLineEdit(this)), m_button(new QToolButton(this)), m_popup(new QFrame(this, Qt::Popup)),
      m_tree(new TDBTreeView(m_popup))
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(m_edit);
    row->addWidget(m_button);
    m_edit->setReadOnly(true);
    m_button->setArrowType(Qt::DownArrow);
    m_button->setFocusPolicy(Qt::NoFocus);
    m_popup->setFrameShape(QFrame::Box);
    // The popup also closes by itself on a click elsewhere, without CloseUp, so its Hide event is
    // what tells of every closing.
    m_popup->installEventFilter(this);
    auto* inside = new QVBoxLayout(m_popup);
    inside->setContentsMargins(1, 1, 1, 1);
    inside->addWidget(m_tree);
    m_tree->SetCheckBoxes(true);
    connect(m_button, &QToolButton::clicked, this, [this] { isDroppedDown() ? CloseUp() : DropDown(); });
    connect(m_tree->treeModel(), &TDataTreeModel::nodeChecked, this, [this] {
        RefreshText();
        Q_EMIT checksChanged();
    });
    connect(m_tree->treeModel(), &QAbstractItemModel::modelReset, this, &TDropDownCheckTree::RefreshText);
    // During construction the virtual calls inside reach this class's CheckedText and hintOf; a
    // subclass with its own versions shows them from the next refresh on.
    RefreshText();
}

QString TDropDownCheckTree::Text() const { return m_edit->text(); }

QString TDropDownCheckTree::CheckedText() const { return m_tree->Nodes().CheckedText(); }

void TDropDownCheckTree::RefreshText()
{
    const QString text = CheckedText();
    // EmptyText is read here only, so a new value shows after the next refresh.
    m_edit->setText(text.isEmpty() ? EmptyText : text);
    m_edit->setToolTip(hintOf(m_edit->text()));
}

void TDropDownCheckTree::DropDown()
{
    const QPoint below = mapToGlobal(QPoint(0, height()));
    // At least 200 pixels wide and 15 text lines high: a font height of 16 gives 30 * 16 / 2 = 240
    // pixels.
    m_popup->setGeometry(below.x(), below.y(), std::max(width(), 200), 30 * fontMetrics().height() / 2);
    m_popup->show();
    m_tree->setFocus();
}

void TDropDownCheckTree::CloseUp() { m_popup->hide(); }

bool TDropDownCheckTree::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_popup && event->type() == QEvent::Hide) {
        // The text is renewed first, so OnCloseUp can already read the final one.
        RefreshText();
        if (OnCloseUp)
            OnCloseUp();
    }
    return QWidget::eventFilter(watched, event);
}

bool TDropDownCheckTree::isDroppedDown() const { return m_popup->isVisible(); }

} // namespace orvia
