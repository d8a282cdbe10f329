#pragma once
// The server's checks a lending bill's save queues in its batch, so that they
// hold inside the save's transaction also for a request no form made.

#include "framework/data/ado/TADOConnection.h"

#include <QString>

#include <cstdint>

class QWidget;

namespace orvia {
class TDataSet;
class TvqDM;
} // namespace orvia

namespace orvia::modules::lending {

// A bill dated in (or moved into) a closed month is refused.
void QueueClosedMonthCheck(TADOConnection& connection, const QString& kind, const QString& billNo);
// A return a delivery or requisition wrote for lent goods it sold (an indirect return) is not
// changed ("MODIFY"), deleted ("DELETE") or checked and audited ("OPERATE") by hand.
void QueueIndirectReturnCheck(TADOConnection& connection, const QString& kind, const QString& billNo, const QString& mode);

// The line being entered is checked against the stock of the bill's depot (the out-depot of a
// transfer); a shortage is shown in a box over `owner` unless the operator switched stock
// prompts off (mode: 1 product chosen, 2 quantity typed). True when the line is short.
bool PromptRowStock(QWidget* owner, TvqDM* dataModule, TDataSet& master, TDataSet& line, uint8_t mode, const QString& quantityField,
                    const QString& kind);

} // namespace orvia::modules::lending
