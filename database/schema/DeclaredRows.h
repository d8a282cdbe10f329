#pragma once
// Writes the modules' declared rows (ModuleDeclarations.h) into an account
// set: every row whose key its table does not hold yet. A row already there
// is left as the account set has it, so running it again changes nothing.

#include "database/schema/DemoCalendar.h"
#include "database/schema/ModuleDeclaration.h"
#include "platform/db/drivers/Driver.h"

#include <QString>
#include <QStringList>

namespace orvia::schema {

// One row as it is written: its table, its values and the columns it is known by.
struct TableRow {
    QString table;
    std::vector<std::pair<QString, Variant>> values;
    QStringList key;
    Variant value(const QString& column) const; // unassigned when the row has none
};

// The rows of the declarations in the order they are written: objects and
// their operations, phrases, menus, the other rows and, for a demo account
// set, the demo rows (their dates moved by the demo's calendar). Raises Exception naming a row that names an undeclared
// operation, a table or column the schema does not have, or a missing picture.
std::vector<TableRow> declaredRows(const std::vector<const ModuleDeclaration*>& declarations, bool demo,
                                   const DemoCalendar& calendar = DemoCalendar());

// Writes those the account set lacks, in one transaction; returns how many it wrote.
int installDeclaredRows(db::Connection& connection, const std::vector<const ModuleDeclaration*>& declarations, bool demo,
                        const DemoCalendar& calendar = DemoCalendar());
// The same for every module, demo rows included (on the demo's calendar,
// DemoMonths of TAS007) when the account set is a demo one.
int installDeclaredRows(db::Connection& connection);

// The bytes of a picture of the picture menu (declarations/pictures/system-1.png); empty when there is none.
QByteArray declaredPicture(const QString& name);

} // namespace orvia::schema
