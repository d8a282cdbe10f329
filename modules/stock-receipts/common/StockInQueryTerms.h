#pragma once
// The query controls and terms the stock-in list and the inspection list share
// over the stock-ins' view: radio rows, the upstream kinds a stock-in comes
// from (and the tables their bills live in), the supplying party by kind and
// the confirmation state.

#include "framework/data/rights/TSqlCondition.h"

#include <QString>
#include <QStringList>

class QButtonGroup;
class QObject;
class QFormLayout;

namespace orvia {
class TvqLookUpComboBox2;
}

namespace orvia::modules::stock_receipts {

// A row of radio buttons (ids 0 …), the first checked.
QButtonGroup* AddRadioRow(QFormLayout& rows, const QString& caption, const QString& name, const QStringList& items);
// "转入种类:" offering the kinds a stock-in is made from.
TvqLookUpComboBox2* AddSourceKindRow(QFormLayout& rows, const QString& name);
// The table of the bills of an upstream kind whose operation types the list can ask for; empty for others.
QString SourceBillTable(const QString& kind);
// Another upstream kind clears the operation types asked for; they are offered only for one kind (not finished
// goods), and then only that kind's types.
void LinkSourceOperationTypes(QObject& owner, TvqLookUpComboBox2& kinds, TvqLookUpComboBox2& types);
// One upstream kind chosen: the stock-ins of its bills of the chosen operation types.
void AddSourceOperationTypeTerm(TSqlCondition& c, const TvqLookUpComboBox2* kinds, const TvqLookUpComboBox2* types);
// The parties of a kind (0 all, 1 customers, 2 suppliers, 3 companies) offered, none chosen.
void OfferPartiesOfKind(TvqLookUpComboBox2& parties, int kind);
void AddPartyTerms(TSqlCondition& c, int kind, const TvqLookUpComboBox2* parties);
// 1 unconfirmed, 2 confirmed; 0 both.
void AddAffirmStateTerm(TSqlCondition& c, int choice);

} // namespace orvia::modules::stock_receipts
