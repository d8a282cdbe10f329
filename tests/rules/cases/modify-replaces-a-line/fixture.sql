INSERT INTO TestBill (BlNo, BlProcStateNo, Memo) VALUES ('TS0007', 'REA', '原样')
INSERT INTO TestBillRow (BlNo, RowNo, ProdNo, Qty) VALUES ('TS0007', 1, 'P1', 10)
INSERT INTO TestBillRow (BlNo, RowNo, ProdNo, Qty) VALUES ('TS0007', 2, 'P2', 20)
INSERT INTO TestBillRow (BlNo, RowNo, ProdNo, Qty) VALUES ('TS0008', 1, 'P1', 11)
