#pragma once
// Captions and menu names written as file and folder names (the help site, the
// exchange files): a name never leaves its folder or names another one.

#include <QString>

namespace orvia::help {

// The text as one file or folder name: separators, control characters and
// the characters file systems refuse become "_", a ".." run and leading or
// trailing dots and blanks go; "_" for what is left empty.
QString SafeFileName(const QString& text);

} // namespace orvia::help
