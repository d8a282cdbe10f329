/*
 * Adapts the generic tree form to a code tree. Opened data sets get their labels, the first show
 * reads the list, and an optional quick filter, added before that show, narrows it. Heirs route a
 * node's move through MoveChecked, which surrounds the base's move with their own check and
 * follow-up work and reports a refusal to the user.
 */
#include "modules/products/common/TGoodsTreeForm.h"
#include "modules/products/common/GoodsRoutines.h"

#include "framework/data/datamodules/TvqDM.h"
#include "modules/products/common/GoodsFormParts.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"

#include <QAction>
#include <QMenu>
#include <QSplitter>
#include <QTreeWidget>

namespace orvia::modules::products {

TGoodsTreeForm::TGoodsTreeForm(const TBillFormDescriptor& descriptor, QString viewName, QString parentField, QString nameField,
                               std::vector<std::pair<const char*, const char*>> captions, QWidget* parent)
    : TvqBaseCustomizeTreeForm(descriptor, parent), m_view(std::move(viewName)), m_parent(std::move(parentField)),
      m_name(std::move(nameField)), m_captions(std::move(captions))
{
    m_codes << descriptor.Master.TableName;
}

void TGoodsTreeForm::DataSetOpened(TDataSet& dataSet)
{
    TvqBaseCustomizeTreeForm::DataSetOpened(dataSet);
    // Other data sets of the form keep what the base gave them; the captions are meant for the
    // record and the list alone.
    if (&dataSet != &datasetMaster && &dataSet != &datasetResult) return;
    SetDisplayLabels(dataSet, m_view);
    for (const auto& [field, label] : m_captions)
        if (TField* f = dataSet.FindField(QString::fromLatin1(field)); f && f->DisplayLabel() == f->FieldName())
            f->SetDisplayLabel(QString::fromUtf8(label));
}

void TGoodsTreeForm::FormShow()
{
    if (m_quick) m_quick->Attach();
    TvqBaseCustomizeTreeForm::FormShow();
    // "新增" adds below the chosen node; its menu item says so.
    if (QAction* manual = NewMenu() ? NewMenu()->findChild<QAction*>(QStringLiteral("N1")) : nullptr)
        if (const QString caption = GetPhrase(Variant(2109)); !caption.isEmpty()) manual->setText(caption);
    // Reads all rows, unless the base's FormShow has already opened the list.
    if (!datasetResult.Active()) Query(QStringLiteral("1=1"));
}

TGoodsQuickFilter& TGoodsTreeForm::AddQuickFilter(const QString& editName, const QString& caption, QStringList fields,
                                          TGoodsQuickFilter::Match match)
{
    m_quick = std::make_unique<TGoodsQuickFilter>(*this, editName, caption, std::move(fields), match);
    return *m_quick;
}

void TGoodsTreeForm::ApplyResultFilter()
{
    TvqBaseCustomizeTreeForm::ApplyResultFilter();
    // Comes after the base call so that a typed text has the last word on the filter flag.
    if (m_quick) m_quick->Hold();
}

void TGoodsTreeForm::InitNewRecord()
{
    TvqBaseCustomizeTreeForm::InitNewRecord();
    if (TField* f = datasetMaster.FindField(QStringLiteral("StopUseState"))) f->SetValue(Variant(true));
}

void TGoodsTreeForm::SetFormState(uint8_t state)
{
    TvqBaseCustomizeTreeForm::SetFormState(state);
    // Runs after the base has set the actions for the state, and only ever disables. With another
    // node selected the base's decision stands.
    if (LockTopNode && SelectedKey() == TopKey)
        for (const char* name : {"actEdit", "actDelete"})
            if (TAction* a = Action(QString::fromLatin1(name))) a->setEnabled(false);
}

void TGoodsTreeForm::BrowseNode(const QString& key)
{
    if (key.isEmpty()) return;
    if (key == TopKey) {
        // The message names the current node as the tree shows it, or the top caption when no node
        // is current.
        const QTreeWidgetItem* item = TreeView()->currentItem();
        ShowMessage(u'"' + (item ? item->text(0) : GetTopCaption()) + QStringLiteral("\"节点不能浏览。"));
        return;
    }
    SelectNode(key);
    // The dialog shows the record the list stands on, so the list must be moved to the key first.
    // If the list is closed or lacks the key, nothing opens.
    if (datasetResult.Active() && datasetResult.Locate(GetKeyFieldName(), Variant(key))) ShowInputDialog();
}

void TGoodsTreeForm::ShowTreeOnly()
{
    // Works from the tree's own panel outwards: every other side of the enclosing splitter is
    // hidden. If the panel is not directly inside a splitter, nothing changes.
    QWidget* left = TreeView()->parentWidget();
    if (auto* sides = left ? qobject_cast<QSplitter*>(left->parentWidget()) : nullptr)
        for (int i = 0; i < sides->count(); ++i)
            if (sides->widget(i) != left) sides->widget(i)->hide();
}

void TGoodsTreeForm::MoveChecked(const QString& movedKey, const QString& newParentKey, int listSn,
                                 const std::function<void()>& check, const std::function<void()>& queue)
{
    TADOConnection& c = DataModule()->DBConn;
    try {
        // The check runs before the operation scope exists, so a refusal raised here leaves
        // nothing to undo.
        if (check) check();
        TOperationScope tx(c, goodsOperation(c, GetBlKindNo(), ModifyHandle));
        // The qualified name calls the base's version directly. An heir may therefore call
        // MoveChecked from its own AfterMoveNode without coming back to itself.
        TvqBaseCustomizeTreeForm::AfterMoveNode(movedKey, newParentKey, listSn);
        if (queue) queue();
        // An exception from the move or from queue skips this line, and the scope ends uncommitted
        // before the message is shown.
        tx.commit();
    } catch (const Exception& e) {
        MessageBox(this, FailedOperationText(e.message()), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    }
}

} // namespace orvia::modules::products
