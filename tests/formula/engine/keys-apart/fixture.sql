INSERT INTO TAF022 (ComNo, ComCode, ComNm) VALUES ('03', 'C', '1公司');
INSERT INTO TAF022 (ComNo, ComCode, ComNm) VALUES ('04', 'D', '公司');
INSERT INTO TAF220 (ReportNo, ReportName) VALUES ('R1', '键');
INSERT INTO TAF221 (ReportNo, ReportProjNo, ReportProjName, ListSn, ProjExpressions) VALUES ('R1', 'RN1', '甲', 1, '');
INSERT INTO TAF221 (ReportNo, ReportProjNo, ReportProjName, ListSn, ProjExpressions) VALUES ('R1', 'RN2', '乙', 2, 'RN1+1');
INSERT INTO TAF230 (ReportColumnNo, ReportColumnNm, AscrReportNo, ListSn) VALUES ('COL1', '一', 'R1', 1);
INSERT INTO TAF230 (ReportColumnNo, ReportColumnNm, AscrReportNo, ListSn) VALUES ('COL11', '十一', 'R1', 2);
INSERT INTO TAF231 (BlNo, ReportNo, ComNo, YearMonth) VALUES ('B3', 'R1', '03', '2008-01-01 00:00:00.000');
INSERT INTO TAF231 (BlNo, ReportNo, ComNo, YearMonth) VALUES ('B4', 'R1', '04', '2008-01-01 00:00:00.000');
INSERT INTO TAF232 (BlNo, ReportProjNo, ReportColumnNo, Sum) VALUES ('B3', 'RN1', 'COL1', 1);
INSERT INTO TAF232 (BlNo, ReportProjNo, ReportColumnNo, Sum) VALUES ('B3', 'RN1', 'COL11', 2);
INSERT INTO TAF232 (BlNo, ReportProjNo, ReportColumnNo, Sum) VALUES ('B4', 'RN1', 'COL1', 100);
INSERT INTO TAF232 (BlNo, ReportProjNo, ReportColumnNo, Sum) VALUES ('B4', 'RN1', 'COL11', 1000)
