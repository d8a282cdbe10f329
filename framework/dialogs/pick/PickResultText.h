#pragma once
// The text a multiple choice shows for its chosen names: at most 20 lines, the
// names laid out in as many columns as that needs, each column as wide (in GBK
// bytes, as the texts go out) as its longest name, names of a line joined by
// one blank and lines by a line feed. 21 names give two columns: the first
// line holds two names, the other 19 one each.

#include <QString>
#include <QStringList>

namespace orvia::pick {

QString ArrangeChosenNames(const QStringList& names);

} // namespace orvia::pick
