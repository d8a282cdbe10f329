#pragma once
// What the approval desk reads, without widgets: the kinds it offers, each
// kind's registration (TAS089: the bill fields, the list view, the shown
// columns), the waiting counts, the answered list's condition and the kind
// grid's cells. Every value is bound; the view and field names a
// registration gives are checked against the account set before use.

#include "framework/data/datamodules/SqlStatement.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace orvia {
class TADOConnection;
}

namespace orvia::modules::system::desk {

struct DeskKind {
    QString kind, code, name;
};
// The kinds whose approval is started, that register a list view (type 3)
// and whose object belongs to a system; by name.
std::vector<DeskKind> DeskKinds(TADOConnection& connection);

struct DeskRegistration {
    QString view;              // type 3; empty when the kind registers none usable
    QStringList shownColumns;  // type 4, upper-cased
    QString billNoField, stateField, actionStateField; // type 2
    bool viewHasKind = false;  // the view lists several kinds (a BlKindNo column)
    bool isUsable() const { return !view.isEmpty(); }
};
DeskRegistration ReadDeskRegistration(TADOConnection& connection, const QString& kind);

// The bills of the view waiting for the operator (his step in turn, never a check or audit level).
SqlCondition WaitingCondition(TADOConnection& connection, const DeskRegistration& reg, const QString& kind,
                              const QString& operatorNo);

// The answered list's choice: a typed bill number alone, or whole days of
// answers and which results.
struct DoneFilter {
    QString billNo;
    QDate from, to; // null: open on that side
    bool agreed = true, disagreed = true;
};
SqlCondition DoneCondition(const DeskRegistration& reg, const QString& kind, const QString& operatorNo,
                           const DoneFilter& filter);

// "SELECT * FROM <view> WHERE <condition>" by bill number, and the count.
SqlStatement ListStatement(const DeskRegistration& reg, const SqlCondition& condition);
int CountRows(TADOConnection& connection, const DeskRegistration& reg, const SqlCondition& condition);

struct KindCount {
    QString name;
    int count = 0;
    QString kind;
};
// The kinds with waiting bills, most first (kinds of equal count by name).
std::vector<KindCount> CountWaitingKinds(TADOConnection& connection, const std::vector<DeskKind>& kinds,
                                         const QString& operatorNo);
// Four cells a row, "name(count)", in the order given.
using KindGridRow = std::array<QString, 4>;
std::vector<KindGridRow> KindGridRows(const std::vector<KindCount>& counts);
// The kind name of a cell: the text before "(".
QString KindNameOfCell(const QString& cell);

// The state a listed bill shows: its step text, but "审批完" for a check or
// audit text ("核") and for a bill that waits at no step.
QString BillStateName(const QString& cachedStepText);

} // namespace orvia::modules::system::desk
