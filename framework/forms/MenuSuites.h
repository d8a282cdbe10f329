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

// Refuses (raises Exception) a script that reads or writes anything but the
// menu configuration tables a suite is made of, or calls a database function:
// scripts come from TAS081 rows and imported files, and may not reach bills.
void CheckMenuScript(const QString& script);

// Every operator's start systems become all top-level systems (after the
// systems were replaced). Only the super user may.
void ResetHandlerStartSysAggre(TADOConnection& connection);

// Runs the script of suite `menuSuiteNo` (from TAS081 of the account set) in
// one transaction and records the suite's grouping number as the product's
// menu ("<PrdNo>菜单"). The script passes CheckMenuScript first. Kind 2 is the product switch, 1 an export. A failure
// is rolled back and shown ("导入失败：..."); true when it went through.
bool ApplyMenuSuite(TvqDM& dm, const QString& menuSuiteNo, const QString& menuSuiteName, int kind);

} // namespace orvia
