#pragma once
// "SaveBillSerials;1" (@BlKindNo, @BlNo, @Rows): the serial numbers of a stock
// bill's lines, a line of @Rows per serial number ("row mark<TAB>product<TAB>
// serial"), replace what the bill held, in one transaction. Goods coming in
// (stock-ins, receipts, sales returns, opening stock) may not bring a serial
// number already in stock; goods going out (stock-outs, deliveries, purchase
// returns, transfers) must take serial numbers their depot holds of the line's
// product, unless the check is switched off ("TBC025_1" other than "0"). Each
// serial is checked against the stock at that moment, whatever the window
// showed. A transfer writes -1 at its out-depot and +1 at its in-depot.

namespace orvia::procedures {

void registerBillSerialProcedures();

} // namespace orvia::procedures
