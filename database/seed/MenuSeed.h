#pragma once
// The menus of a new account set, read from the data file menu.txt: the
// systems, the objects filed in them, the main window's own functions and the
// catalogues of the main menu bar.

#include "database/procedures/ProcedureSupport.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace orvia::seed {

struct MenuSeedRow {
    QString kind;        // system, object, function, catalogue or entry
    QStringList fields;  // trimmed, in the file's order
};

// The rows of menu.txt; raises Exception naming the line of a malformed row.
const std::vector<MenuSeedRow>& menuSeedRows();
// The rows of one kind.
std::vector<QStringList> menuSeed(const QString& kind);
// Writes them into an account set (TAF201, TAS067, TAS066, TAF226, TAF227).
void seedMenus(procedures::ProcSql& sql);
// The systems of the seed as a comma list, which the seed's operator has started.
QString seededSystemList();

} // namespace orvia::seed
