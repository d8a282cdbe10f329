INSERT INTO TAF220 (ReportNo, ReportName) VALUES ('R1', '手工');
INSERT INTO TAF221 (ReportNo, ReportProjNo, ReportProjName, ListSn) VALUES ('R1', 'RN1', '甲', 1);
INSERT INTO TAF221 (ReportNo, ReportProjNo, ReportProjName, ListSn) VALUES ('R1', 'RN2', '乙', 2);
INSERT INTO TAF230 (ReportColumnNo, ReportColumnNm, AscrReportNo, ListSn) VALUES ('COL1', '本月', 'R1', 1);
INSERT INTO TAF222 (ReportProjNo, ReportColumnNo, Expressions, ExpressionsMark) VALUES ('RN1', 'COL1', 'DNP16', 3);
INSERT INTO TAF231 (BlNo, ReportNo, ComNo, YearMonth) VALUES ('B1', 'R1', '01', '2008-01-01 00:00:00.000');
INSERT INTO TAF231 (BlNo, ReportNo, ComNo, YearMonth) VALUES ('B2', 'R1', '02', '2008-01-01 00:00:00.000');
INSERT INTO TAF232 (BlNo, ReportProjNo, ReportColumnNo, Sum) VALUES ('B1', 'RN1', 'COL1', 120.5);
INSERT INTO TAF232 (BlNo, ReportProjNo, ReportColumnNo, Sum) VALUES ('B2', 'RN1', 'COL1', 10);
INSERT INTO TAF232 (BlNo, ReportProjNo, ReportColumnNo, Sum) VALUES ('B1', 'RN2', 'COL1', 30);
INSERT INTO TAF232 (BlNo, ReportProjNo, ReportColumnNo, Sum) VALUES ('B2', 'RN2', 'COL1', -30)
