#pragma once
// The names of a comma list as the forms and rules declare them ("A, B,,C"
// gives A, B, C): each trimmed, empty places dropped.

#include <QString>
#include <QStringList>

namespace orvia {

inline QStringList SplitNameList(const QString& list)
{
    QStringList out;
    for (const QString& n : list.split(u',', Qt::SkipEmptyParts))
        if (const QString t = n.trimmed(); !t.isEmpty()) out << t;
    return out;
}

} // namespace orvia
