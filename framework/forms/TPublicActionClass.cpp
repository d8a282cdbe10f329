#include "framework/forms/TPublicActionClass.h"

#include "framework/data/ado/TADOConnection.h"
#include "framework/data/bills/BillSql.h"
#include "framework/forms/FormDataInterface.h"
#include "framework/forms/TvqRootForm.h"
#include "platform/ui/Action.h"

namespace orvia {

namespace {

const QString FlowActionName = QStringLiteral("VQ_1_ActObjectFlowView");

// Whether a bill flow is keyed by the object's number. A database that cannot
// tell has none to offer; the form opens all the same.
bool hasBillFlow(TADOConnection* connection, int objectNo)
{
    if (objectNo < 1 || !connection || !connection->Connected()) return false;
    try {
        return !bills::openRows(*connection, QStringLiteral("SELECT ID FROM TAS096 WHERE FlowNo = :No"),
                                {{QStringLiteral("No"), Variant(QString::number(objectNo))}})
                    ->IsEmpty();
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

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
    const bool hasFlow = hasBillFlow(m_connection, GetObjectNo());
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
