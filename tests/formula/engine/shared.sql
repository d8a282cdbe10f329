INSERT INTO TAF022 (ComNo, ComCode, ComNm) VALUES ('01', 'A', '总公司');
INSERT INTO TAF022 (ComNo, ComCode, ComNm) VALUES ('02', 'B', '分公司');
INSERT INTO TAF320 (NoTableName, NoField, NameField, CodeField, NoPathField) VALUES ('TAF022', 'ComNo', 'ComNm', 'ComCode', '');
INSERT INTO TAF320 (NoTableName, NoField, NameField, CodeField, NoPathField) VALUES ('TAF066', 'DeptNo', 'DeptNm', 'DeptCode', 'NoPath');
INSERT INTO TAF224 (GetDataProcNo, GetDataProcName, StorageProc, GetDataType) VALUES ('DNP16', '手工录入', '', 2);
INSERT INTO TAF224 (GetDataProcNo, GetDataProcName, StorageProc, GetDataType) VALUES ('DNP01', '预算数', 'GetBudgetFigure', 2);
INSERT INTO TAF224 (GetDataProcNo, GetDataProcName, StorageProc, GetDataType) VALUES ('DNP02', '科目发生额', 'GetLedgerAmount', 2);
INSERT INTO TAF224 (GetDataProcNo, GetDataProcName, StorageProc, GetDataType) VALUES ('DPN09', '坏函数', 'NoSuchProcedure', 2)
