#pragma once
// Which users' report layouts (TAF225 rows that are not query templates) an
// operator is offered: complete ones (conditions, group fields and columns
// all kept) that he made, whose viewer list names him as a whole entry, or
// that name no viewers. Every reader that offers layouts (the report's
// layout menu, "我的报表", the help page, the management window, the report
// store) asks here; the layout upkeep window lists all of them.

#include <QList>
#include <QString>

#include <vector>

namespace orvia {

class TADOConnection;

struct TOfferedLayout {
    int ObjectNo = 0;
    int No = 0;
    QString Name, Note, HandlerNo, HandlerName, Viewers;
    int ListNo = 0;
};

// The rule on one row: maker and viewer list ('E01','E07' or E01,E07).
bool LayoutOfferedTo(const QString& handlerNo, const QString& viewers, const QString& employeeNo);

// The layouts of the objects (every object when empty) offered to the
// employee, by object and list order.
std::vector<TOfferedLayout> OfferedLayouts(TADOConnection& connection, const QString& employeeNo, const QList<int>& objects = {});

} // namespace orvia
