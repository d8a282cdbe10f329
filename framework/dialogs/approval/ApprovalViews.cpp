/*
 * Shows two approval dialogs over the caller's connection: one is kept and reloaded for each
 * showing, the other lives on the stack and is gone when its modal run ends.
 */
#include "framework/dialogs/approval/ApprovalViews.h"

#include "framework/dialogs/approval/ExamineViewDialog.h"

namespace orvia {

TDyOperateView::TDyOperateView(TADOConnection& connection, QWidget* owner) : m_connection(connection), m_owner(owner) {}

// The owner may already have deleted the dialog; the QPointer is then null and the delete does
// nothing.
TDyOperateView::~TDyOperateView() { delete m_dialog.data(); }

int TDyOperateView::ShowOperateView(const QString& kind, const QString& billNo, const QString& state, TDataSet* list,
                                    const QString& keyField, const QString& stateField)
{
    if (!m_dialog) m_dialog = new TVQDyOperateViewDialog(m_connection, m_owner);
    if (RebuildExamineFlow) m_dialog->RebuildExamineFlow = RebuildExamineFlow;
    // Paging during the modal run reads these fields, so they are set before it starts.
    m_dialog->BillKind = kind;
    m_dialog->ListDataSet = list;
    m_dialog->KeyField = keyField;
    m_dialog->StateField = stateField;
    m_dialog->Load(kind, billNo, state);
    return m_dialog->ShowModal();
}

int ShowExamineView(TADOConnection& connection, const QString& billNo, const QString& kind, QWidget* owner)
{
    TVQExamineViewDialog dialog(owner);
    dialog.Load(connection, billNo, kind);
    return dialog.ShowModal();
}

} // namespace orvia
