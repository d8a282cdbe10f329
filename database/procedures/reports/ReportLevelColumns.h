#pragma once
// The level columns a report form asks its procedure for: the form sends the
// report framework's level text (framework/reports/levels), and the
// procedure reads only its level lines, which element of which path goes
// into which column; the text is never run.

#include "platform/core/Variant.h"

#include <QString>
#include <vector>

namespace orvia::procedures {

// A column the form's level text asks for: the path element `position`
// (1-based) of the code path or the name path.
struct LevelColumn {
    QString name;
    bool namePath;
    int position;
};

// The level lines of a level text (",dbo.GetSubPathEx(Tag.Path, n) as Column"),
// the path column one of `codePath` and `namePath`. Nothing else of the text
// is read. Raises EDatabaseError for a line over another path.
std::vector<LevelColumn> levelColumns(const QString& text, const QString& codePath, const QString& namePath);

// Element `position` (1-based) of a path "/a/b/c/", null past its end.
Variant pathElement(const QString& path, int position);

} // namespace orvia::procedures
