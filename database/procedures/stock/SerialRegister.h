#pragma once
// "ImportManufacturerSerials;1" (@BlKindNo "TBC013" or "TBC015", @Rows): the
// manufacturer's serial numbers of whole stock-in or stock-out bills, a line
// of @Rows per workbook row ("sheet row<TAB>bill<TAB>serial<TAB>maker's
// code<TAB>internal code<TAB>contract"). Every row is checked: its bill
// exists among the operator's companies, its product (by internal code, else
// by the maker's code) is on the bill, a serial number is there once per
// bill and not bound to another product, a stock-in's serial is not in stock
// yet and a stock-out's is in stock at the bill's depot, and each bill row
// ends with as many serial numbers as its quantity. Any refusal writes
// nothing and the refusal lists them all; otherwise the rows are written in
// one transaction, +1 for a stock-in and -1 for a stock-out.

namespace orvia::procedures {

void registerSerialRegisterProcedures();

} // namespace orvia::procedures
