#pragma once
// The refusals of the product, depot and service records that read other
// rows. The save of such a record queues "CheckGoodsRecord;1" behind its
// writes, so the server runs the check inside the save's transaction over the
// rows as written and a refusal rolls the whole save back; the forms ask the
// same questions before a save through "AskGoodsRecord;1", which answers at
// once with the refusal's text (empty: none).
//
// Kinds and modes (@Kind, @Key, @Mode):
//   TAF067 CHILD  the class @Key may get a first child (no category, no
//                 business opportunity, no equipment registration names it)
//   TAF067 SAVE   the class @Key as saved: its parent got it as first child
//   TAF067 LEAF   the last-level class @Key may leave the list of last-level
//                 classes (no category, business opportunity or equipment
//                 registration names it)
//   TAF062 MINUS  the depot @Key may lose MinusStockMark (no negative balance)
//   TAF062 STOP   the depot @Key may be stopped (no places, no balance)
//   TAF062 SAVE   the depot @Key as saved: both, as its marks say
//   TAF063 CHILD  the place @Key may get a child (holds no stock)
//   TAF063 STOP   the place @Key may be stopped (holds no stock)
//   TAF063 SAVE   the place @Key as saved: its parent holds no stock, it is
//                 not stopped with stock
//   TAF077 CHILD  the service class @Key may get a child (holds no item)
//   <kind> DELETE the record @Key may be deleted: no other row names it
//                 (products, units, depots, categories, series, brands,
//                 classes, service items)

#include "database/procedures/ProcedureRegistry.h"

#include <QString>

namespace orvia::procedures {

class ProcSql;

// The refusal's text, empty when the record passes.
QString goodsRecordRefusal(ProcSql& sql, const QString& kind, const QString& key, const QString& mode);

std::vector<ProcedureDefinition> goodsCheckProcedures();

} // namespace orvia::procedures
