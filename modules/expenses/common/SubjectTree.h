#pragma once
// The expense subjects as a tree of six columns (ChargeSubjectNo,
// ChargeSubjectName, ParentNo, NoPath, ListSn, StopUseState) for the budget
// and claim pickers. While asset payouts (function 61) or accruals (123) are
// in use, each payout kind in use is a root of its own ("当期费用支出" FYZC,
// "计提冲销支出" JTZC, "资产性支出" ZCZC) and its top subjects hang under it,
// their paths led by the kind; otherwise the subjects keep their own paths.
// ListSn is the subject's path as the orders of its subjects, so that the
// rows sort in tree order. The text has no ORDER BY: callers wrap it.

#include <QString>

namespace orvia {
class TADOConnection;
}

namespace orvia::modules::expenses {

// The payout kinds in use, quoted for an IN list: 'FYZC', then 'JTZC' and 'ZCZC' as their functions are in use.
QString PayoutTypeList(TADOConnection* connection);
// `onlyEnabled` keeps the subjects in use (the roots stay); `withAllRoot` adds the root "全部" (0A1).
QString ChargeSubjectTreeSql(bool onlyEnabled, bool withAllRoot, TADOConnection* connection);

} // namespace orvia::modules::expenses
