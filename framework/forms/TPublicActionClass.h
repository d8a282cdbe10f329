#pragma once
// The actions every module form carries beside its own: "查看流程图", the
// bill flow of the form's object, offered only where such a flow exists.

#include <QString>

namespace orvia {

class TADOConnection;
class TAction;
class TActionList;

class TPublicActionClass {
public:
    // Adds the public actions to the list (a form's "VQPublicActionList").
    TPublicActionClass(TActionList& actions, TADOConnection* connection);

    // "VQ_1_ActObjectFlowView", once per list: visible when a bill flow is
    // keyed by the form's object number; it shows that flow modally.
    void AddFlowAction();
    // The object number of the root form that owns the list; -1 for any other owner.
    int GetObjectNo() const;
    TAction* FlowAction() const { return m_flowAction; }

private:
    void showFlow();

    TActionList& m_actions;
    TADOConnection* m_connection;
    TAction* m_flowAction = nullptr;
    int m_objectNo = -1;
};

} // namespace orvia
