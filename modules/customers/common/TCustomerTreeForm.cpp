/*
 * Extends the base tree form in three places: deleting a node with its subtree, labelling fields
 * as datasets open, and moving a node under an operation scope. The move goes through the base's
 * AfterMoveNode first and then queues the server's check, so both stand or fall with the scope's
 * commit.
 */
#include "modules/customers/common/TCustomerTreeForm.h"

#include "framework/data/datamodules/TvqDM.h"
#include "framework/data/rights/TOperationScope.h"
#include "modules/customers/common/CustomerRoutines.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"

namespace orvia::modules::customers {

TCustomerTreeForm::TCustomerTreeForm(const TBillFormDescriptor& descriptor, QString viewName, QString checkKind,
                                     std::vector<std::pair<const char*, const char*>> captions, QWidget* parent)
    : TvqBaseCustomizeTreeForm(descriptor, parent), m_checkKind(std::move(checkKind)), m_view(std::move(viewName)),
      m_captions(std::move(captions))
{
    m_codes << descriptor.Master.TableName;
    // A node with children goes with its subtree where the tree allows it, after one question.
    TAction* remove = Action(QStringLiteral("actDelete"));
    // The base handler is kept so that forms without subtree deletion behave as before.
    // DeletesSubtree is read at each click, so it can be set after construction.
    auto baseDelete = remove->OnExecute;
    remove->OnExecute = [this, baseDelete](TAction* a) {
        if (!DeletesSubtree) {
            if (baseDelete) baseDelete(a);
            return;
        }
        if (FormState != FormStates::Browse || !datasetResult.Active() || datasetResult.IsEmpty()) return;
        Delete();
        NotifyCodesChanged();
        // The subtree went along with the row, so the tree's rows are read again before the nodes
        // are rebuilt from them.
        datasetTree.Close();
        datasetTree.Open();
        RebuildTree();
    };
}

void TCustomerTreeForm::DataSetOpened(TDataSet& dataSet)
{
    TvqBaseCustomizeTreeForm::DataSetOpened(dataSet);
    if (&dataSet != &datasetMaster && &dataSet != &datasetResult) return;
    SetDisplayLabels(dataSet, m_view);
    // The view's labels come first. A caption from m_captions is used only where the label still
    // equals the field name, so it never replaces one the view supplied.
    for (const auto& [field, label] : m_captions)
        if (TField* f = dataSet.FindField(QString::fromLatin1(field)); f && f->DisplayLabel() == f->FieldName())
            f->SetDisplayLabel(QString::fromUtf8(label));
}

void TCustomerTreeForm::FormShow()
{
    TvqBaseCustomizeTreeForm::FormShow();
    // Lists every row on showing, unless the result is already open and would lose its present
    // query.
    if (!datasetResult.Active()) Query(QStringLiteral("1=1"));
}

void TCustomerTreeForm::ShowRefusal(const QString& text)
{
    LastRefusal = text;
    MessageBox(this, text, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
}

void TCustomerTreeForm::AfterMoveNode(const QString& movedKey, const QString& newParentKey, int listSn)
{
    TADOConnection& c = DataModule()->DBConn;
    // Cleared first, so after a move that succeeds LastRefusal is empty and does not show an older
    // failure.
    LastRefusal.clear();
    try {
        TOperationScope scope(c, TOperation::OfBill(GetBlKindNo(), 203, {}));
        TvqBaseCustomizeTreeForm::AfterMoveNode(movedKey, newParentKey, listSn);
        if (!m_checkKind.isEmpty()) queueCustomerCheck(c, m_checkKind, movedKey, QStringLiteral("SAVE"));
        // An exception from the move, the check or the commit itself ends in the catch below, with
        // the scope not committed.
        scope.commit();
    } catch (const Exception& e) {
        ShowRefusal(FailedOperationText(e.message()));
    }
}

} // namespace orvia::modules::customers
