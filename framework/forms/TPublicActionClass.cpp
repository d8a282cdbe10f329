#include "framework/forms/TPublicActionClass.h"

#include "framework/data/ado/TADOConnection.h"
#include "framework/data/bills/BillSql.h"
#include "framework/forms/FormDataInterface.h"
#include "framework/forms/TvqRootForm.h"
#include "platform/ui/Action.h"

namespace orvia {

namespace {
const QString FlowActionName = QStringLiteral("VQ_1_ActObjectFlowView");
}

TPublicActionClass::TPublicActionClass(TActionList& actions, TADOConnection* connection)
    : m_actions(actions), m_connection(connection)
{
    AddFlowAction();
}

int TPublicActionClass::GetObjectNo() const
{
    const auto* form = qobject_cast<const TvqRootForm*>(m_actions.parent());
    return form ? form->ObjectNo : -1;
}

void TPublicActionClass::AddFlowAction()
{
    if (m_actions.findAction(FlowActionName)) return;
    m_flowAction = m_actions.addAction(FlowActionName, QStringLiteral("查看流程图"), TagNoRightNeeded);
    m_flowAction->setToolTip(QStringLiteral("查看流程图"));
    m_flowAction->setStatusTip(QStringLiteral("查看流程图"));
    m_flowAction->OnExecute = [this](TAction*) { showFlow(); };
    const int objectNo = GetObjectNo();
    bool hasFlow = false;
    if (objectNo > 0 && m_connection && m_connection->Connected())
        hasFlow = !bills::openRows(*m_connection, QStringLiteral("SELECT ID FROM TAS096 WHERE FlowNo = :No"),
                                   {{QStringLiteral("No"), Variant(QString::number(objectNo))}})
                       ->IsEmpty();
    m_flowAction->setVisible(hasFlow);
    // Rights applied later show every action they permit: this one stays away without a flow.
    if (!hasFlow)
        QObject::connect(m_flowAction, &QAction::visibleChanged, m_flowAction, [action = m_flowAction] {
            if (action->isVisible()) action->setVisible(false);
        });
}

void TPublicActionClass::showFlow()
{
    if (m_objectNo < 1) m_objectNo = GetObjectNo();
    ShowBillFlowChart(qobject_cast<QWidget*>(m_actions.parent()), QString::number(m_objectNo));
}

} // namespace orvia
