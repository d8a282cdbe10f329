INSERT INTO TAF220 (ReportNo, ReportName) VALUES ('R1', '累计');
INSERT INTO TAF221 (ReportNo, ReportProjNo, ReportProjName, ListSn) VALUES ('R1', 'RN1', '收入', 1);
INSERT INTO TAF230 (ReportColumnNo, ReportColumnNm, AscrReportNo, ListSn) VALUES ('COL1', '本月', 'R1', 1);
INSERT INTO TAF230 (ReportColumnNo, ReportColumnNm, AscrReportNo, ListSn, ColumnExpressions) VALUES ('COL2', '累计', 'R1', 2, 'ADDUP[COL1]');
INSERT INTO TAF231 (BlNo, ReportNo, ComNo, YearMonth) VALUES ('B1', 'R1', '01', '2008-01-01 00:00:00.000');
INSERT INTO TAF231 (BlNo, ReportNo, ComNo, YearMonth) VALUES ('B2', 'R1', '01', '2008-02-01 00:00:00.000');
INSERT INTO TAF231 (BlNo, ReportNo, ComNo, YearMonth) VALUES ('B3', 'R1', '01', '2008-03-01 00:00:00.000');
INSERT INTO TAF231 (BlNo, ReportNo, ComNo, YearMonth) VALUES ('B4', 'R1', '02', '2008-02-01 00:00:00.000');
INSERT INTO TAF232 (BlNo, ReportProjNo, ReportColumnNo, Sum) VALUES ('B1', 'RN1', 'COL1', 10);
INSERT INTO TAF232 (BlNo, ReportProjNo, ReportColumnNo, Sum) VALUES ('B2', 'RN1', 'COL1', 20);
INSERT INTO TAF232 (BlNo, ReportProjNo, ReportColumnNo, Sum) VALUES ('B2', 'RN1', 'COL2', 35);
INSERT INTO TAF232 (BlNo, ReportProjNo, ReportColumnNo, Sum) VALUES ('B3', 'RN1', 'COL1', 40);
INSERT INTO TAF232 (BlNo, ReportProjNo, ReportColumnNo, Sum) VALUES ('B4', 'RN1', 'COL1', 5);
INSERT INTO TAF232 (BlNo, ReportProjNo, ReportColumnNo, Sum) VALUES ('B4', 'RN1', 'COL2', 7000)
