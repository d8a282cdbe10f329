#pragma once
// The picture menu of a new account set: one button per system of menu.txt's
// "button" rows, at its place, with its picture from pictures/.

#include "database/procedures/ProcedureSupport.h"

#include <QByteArray>
#include <QString>

namespace orvia::seed {

// The bytes of a picture of pictures/ ("system-1.png"); empty when there is none.
QByteArray seedPicture(const QString& name);
// Writes the buttons into an account set (TAS079).
void seedPictureMenu(procedures::ProcSql& sql);

} // namespace orvia::seed
