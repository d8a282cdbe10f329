INSERT INTO TAF220 (ReportNo, ReportName) VALUES ('R1', '汇总');
INSERT INTO TAF221 (ReportNo, ReportProjNo, ReportProjName, ParentNo, ListSn, ProjExpressions) VALUES ('R1', 'RN1', '合计', '', 1, 'SUM[RN1]');
INSERT INTO TAF221 (ReportNo, ReportProjNo, ReportProjName, ParentNo, ListSn, ProjExpressions) VALUES ('R1', 'RN2', '管理', 'RN1', 2, 'SUM[RN2]');
INSERT INTO TAF221 (ReportNo, ReportProjNo, ReportProjName, ParentNo, ListSn, ProjExpressions) VALUES ('R1', 'RN3', '办公', 'RN2', 3, '');
INSERT INTO TAF221 (ReportNo, ReportProjNo, ReportProjName, ParentNo, ListSn, ProjExpressions) VALUES ('R1', 'RN4', '差旅', 'RN2', 4, '');
INSERT INTO TAF221 (ReportNo, ReportProjNo, ReportProjName, ParentNo, ListSn, ProjExpressions) VALUES ('R1', 'RN5', '销售', 'RN1', 5, '');
INSERT INTO TAF221 (ReportNo, ReportProjNo, ReportProjName, ParentNo, ListSn, ProjExpressions) VALUES ('R1', 'RN6', '比例', '', 6, 'RN2/RN1*100');
INSERT INTO TAF230 (ReportColumnNo, ReportColumnNm, AscrReportNo, ListSn) VALUES ('COL1', '预算', 'R1', 1);
INSERT INTO TAF230 (ReportColumnNo, ReportColumnNm, AscrReportNo, ListSn, ColumnExpressions) VALUES ('COL2', '两倍', 'R1', 2, 'COL1*2');
INSERT INTO TAF222 (ReportProjNo, ReportColumnNo, Expressions, ExpressionsMark) VALUES ('RN1', 'COL2', '', 1);
INSERT INTO TAF222 (ReportProjNo, ReportColumnNo, Expressions, ExpressionsMark) VALUES ('RN5', 'COL2', 'CELL[RN3|COL1]+0.25', 0);
INSERT INTO TAF231 (BlNo, ReportNo, ComNo, YearMonth) VALUES ('B1', 'R1', '01', '2008-01-01 00:00:00.000');
INSERT INTO TAF232 (BlNo, ReportProjNo, ReportColumnNo, Sum) VALUES ('B1', 'RN3', 'COL1', 100);
INSERT INTO TAF232 (BlNo, ReportProjNo, ReportColumnNo, Sum) VALUES ('B1', 'RN4', 'COL1', 200);
INSERT INTO TAF232 (BlNo, ReportProjNo, ReportColumnNo, Sum) VALUES ('B1', 'RN5', 'COL1', 700)
