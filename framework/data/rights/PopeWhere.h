#pragma once
// The operator's data-permission condition for a bill kind and operation: the
// companies, departments, employees and operation types he may work on, his
// date range, and the field restrictions the administrator set for him, as one
// bracketed condition over the columns of the kind's table ("(1=1)" when
// nothing restricts him).
//
// Values are parameters (or, in the text form, typed literals): a restriction
// value with a quote, "%" or "_" matches exactly itself, and the list "-1" the
// rights procedures give for "nothing permitted" matches no row. A permitted
// list that cannot be read raises; it never reads as "no restriction". Names
// that come from configuration are checked against the schema
// (RightsCatalogue).

#include "framework/data/rights/TSqlCondition.h"

#include <QString>

namespace orvia {

class TvqDM;

// The field map of a table code (upper-cased first): the six keys "ComFNm",
// "DeptFNm", "EmpFNm", "OperTypeFNm", "OperateSDT", "OperateEDT" in that order,
// each with "=" and its comma list of columns (empty for none), joined with ";".
QString GetBillKindFieldMap(const QString& tableCode);

// The permitted codes (comma list) or the date text of a field-map key, for
// the object and operation: "ComFNm", "DeptFNm", "EmpFNm", "OperTypeFNm",
// "OperateSDT", "OperateEDT" (ignoring case); any other key gives "". Login 0:
// the data module's operator; otherwise that operator's (a server that lets the
// caller ask for him). No data module: the program's.
QString GetPopeListText(const QString& key, int objectNo, int handleNo, int loginId = 0, TvqDM* dm = nullptr);

// The operator's field restrictions of the object and operation, joined with
// " AND ", without brackets; empty when none applies. Appended to `out`.
// Returns whether a term was added.
bool AddFieldRestrictions(TSqlCondition& out, int objectNo, int handleNo, TvqDM* dm = nullptr);
// The same as a text with literals.
QString GetFieldRestrictionWhere(int objectNo, int handleNo, TvqDM* dm = nullptr);

// The condition of a bill kind for an operation; an empty field map means the
// kind's built-in one.
TSqlCondition BuildPopeCondition(const QString& billKind, int handleNo, const QString& fieldMap = QString(),
                                 int loginId = 0, TvqDM* dm = nullptr);
// Its text form, for callers that join it into their own condition text.
QString BuildPopeWhere(const QString& billKind, int handleNo, const QString& fieldMap = QString(), int loginId = 0,
                       TvqDM* dm = nullptr);

} // namespace orvia
