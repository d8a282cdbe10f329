/*
 * Trims and upper-cases a form's class name and compares it whole with fixed names, so a name
 * added here must be written in upper case.
 */
#include "framework/data/datamodules/FormRoutines.h"

#include <QStringList>

namespace orvia {

int GetFormInputStyle(const QString& className)
{
    static const QStringList inPlace{QStringLiteral("TTBD002FORM"), QStringLiteral("TTBD003FORM"),
                                     QStringLiteral("TTEA013FORM"), QStringLiteral("TTAC043FORM")};
    const QString name = className.trimmed().toUpper();
    if (inPlace.contains(name)) return 0;
    if (name == u"TTBF001FORM") return 1;
    return 3;
}

} // namespace orvia
