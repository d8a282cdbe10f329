#pragma once
// One LibreOffice run converting many files at once, for tests that check
// what our files are to a spreadsheet program, or need an .xls of a sheet.

#include <QString>
#include <QStringList>

namespace orvia::test {

// Converts every file to `format` ("xls", "csv") into `outDir` with one
// headless LibreOffice run under a private profile; fails the test when the
// run fails.
void convertWithLibreOffice(const QStringList& files, const QString& format, const QString& outDir);

} // namespace orvia::test
