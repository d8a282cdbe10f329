#pragma once
// The picker families, each registered by its own function, and the shapes
// their definitions start from.

#include "framework/dialogs/pick/PickDefinition.h"

class QDate;
class QDateEdit;

namespace orvia::pick {

// A single choice in a grid; OK needs a row.
PickDefinition gridPicker(const QString& name, const QString& caption, const QStringList& codes = {});
// Candidates and a chosen list; OK closes also with nothing chosen.
PickDefinition twoListPicker(const QString& name, const QString& caption, const QStringList& codes = {});
// A further picker like `base` under its own name, caption and codes.
PickDefinition sibling(const PickDefinition& base, const QString& name, const QString& caption, const QStringList& codes = {});
// Code and name columns under the captions of the selection forms.
std::vector<PickColumn> codeNameColumns(const QString& codeCaption = QStringLiteral("简称"));

// A flag column's text that says yes ("1" or "true").
bool isSetFlag(const QString& value);
// A date picker "yyyy-MM-dd" that may hold no date: at its lowest date it
// shows blank, and an invalid value starts it there.
QDateEdit* optionalDatePicker(const QString& objectName, const QDate& value);
// A guarantee period as years, months and days ("1月1天"); "无效值" when it ends before it starts.
QString guaranteePeriodText(const QDate& start, const QDate& end);

void registerStandardPickers();
void registerProductPickers();
void registerPartyPickers();
void registerWorkPickers();
void registerProjectPickers();
void registerEquipmentPickers();
void registerChoicePickers();

} // namespace orvia::pick
