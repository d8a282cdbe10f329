#pragma once
// Menu suites ("菜单套板"): the whole menu configuration of a product number
// (its systems and objects, main-menu catalogues, picture menu, switches and
// the start/stop states of the bill kinds) written as one SQL script, and a
// stored suite applied to the account set, replacing that configuration and
// recording which suite the product now uses.

#include <QString>

namespace orvia {

class TADOConnection;
class TvqDM;

// The script of the product's configuration; an empty product number takes
// the product of the first system and hands it back.
QString BuildMenuScript(TADOConnection& connection, QString& productNumber);

// A value of a field as it stands in the script.
class TField;
QString MenuScriptLiteral(const TField& field);

// Runs the script of suite `menuSuiteNo` (from TAS081 of the account set) in
// one transaction and records the suite's grouping number as the product's
// menu ("<PrdNo>菜单"). Kind 2 is the product switch, 1 an export. A failure
// is rolled back and shown ("导入失败：..."); true when it went through.
bool ApplyMenuSuite(TvqDM& dm, const QString& menuSuiteNo, const QString& menuSuiteName, int kind);

} // namespace orvia
