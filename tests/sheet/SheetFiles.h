#pragma once
// Helpers for the workbook tests: packages written part by part (to make
// damaged and hostile ones), a part of a package read back, cells shown as
// short texts; LibreOffice.h converts many files at once.

#include "platform/sheet/SheetCell.h"
#include "tests/sheet/LibreOffice.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

#include <ostream>

// Failures show texts as texts.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace orvia::test {

using PackagePart = std::pair<QString, QByteArray>;

void writePackage(const QString& fileName, const std::vector<PackagePart>& parts);
std::vector<PackagePart> readPackage(const QString& fileName);
// A one-sheet package whose sheet XML is `sheetData` inside <worksheet>.
void writeOneSheetPackage(const QString& fileName, const QByteArray& sheetBody, const QByteArray& styles = {});

// Cells for writing and comparing.
SheetCell num(double v);
SheetCell text(const char* t);

// "n:1.5", "s:text", "d:2024-03-01", "b:1", "e:#N/A", "" for an empty cell.
QString cellText(const SheetCell& cell);
// A row's cells as cellText joined by " | ".
QString rowText(const std::vector<SheetCell>& row);

} // namespace orvia::test
