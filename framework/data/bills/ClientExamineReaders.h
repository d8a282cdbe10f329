#pragma once
// What the approval views read about one bill's approval through the client's
// connection (locally or through the data server): the bill's steps as a list
// with the step in turn marked, and the field names the kind registers for its bills.

#include "framework/data/ado/TADOConnection.h"

#include <QString>

namespace orvia {
class TDataSet;
}

namespace orvia::bills {

// Shown for a step that needs approvers and has none.
inline QString MissingApproverText() { return QStringLiteral("缺少审批人"); }
// The mark of the step in turn.
inline QString CurrentStepMark() { return QStringLiteral("▲"); }

// Gives a closed dataset the fields of the step list (MarkCurr, HandleName,
// BlProcStateName, ExamineManNo, IsCurrState, HandleNo, ExamineTime) and opens
// it empty.
void CreateExamineFlowViewDataSet(TDataSet& target);

// Appends one row per step of the bill in step order: "已" or "待" before the
// step's name as it is done or not, the names of who approved a done step or of
// everyone who may approve an open one ("缺少审批人" when a step that needs
// approvers has none), and the step in turn marked "▲". The state has no effect.
void LoadExamineFlowView(const QString& billNo, const QString& kind, const QString& state,
                         TADOConnection& connection, TDataSet& target);

// How far the bill's approval has come: "1" no step answered yet, "2" under
// way, "3" no steps or none left in turn.
QString BillExamineProgress(const QString& kind, const QString& billNo, TADOConnection& connection);

// The field names the kind registers for its bills (first the bill-number
// field), empty when it registers none.
QStringList ExamineRegisteredFields(const QString& kind, TADOConnection& connection);

} // namespace orvia::bills
