INSERT INTO TAF220 (ReportNo, ReportName) VALUES ('R1', '季度');
INSERT INTO TAF221 (ReportNo, ReportProjNo, ReportProjName, ListSn, ProjExpressions) VALUES ('R1', 'RN1', '收入', 1, '');
INSERT INTO TAF221 (ReportNo, ReportProjNo, ReportProjName, ListSn, ProjExpressions) VALUES ('R1', 'RN2', '预算', 2, 'DNP01[ReportProjNo=RN1]');
INSERT INTO TAF230 (ReportColumnNo, ReportColumnNm, AscrReportNo, ListSn) VALUES ('COL1', '金额', 'R1', 1);
INSERT INTO TAF231 (BlNo, ReportNo, ComNo, YearMonth) VALUES ('B2', 'R1', '01', '2008-02-01 00:00:00.000');
INSERT INTO TAF231 (BlNo, ReportNo, ComNo, YearMonth) VALUES ('B3', 'R1', '01', '2008-03-01 00:00:00.000');
INSERT INTO TAF231 (BlNo, ReportNo, ComNo, YearMonth) VALUES ('B4', 'R1', '01', '2008-04-01 00:00:00.000');
INSERT INTO TAF231 (BlNo, ReportNo, ComNo, YearMonth) VALUES ('B6', 'R1', '01', '2008-06-01 00:00:00.000');
INSERT INTO TAF232 (BlNo, ReportProjNo, ReportColumnNo, Sum) VALUES ('B2', 'RN1', 'COL1', 1);
INSERT INTO TAF232 (BlNo, ReportProjNo, ReportColumnNo, Sum) VALUES ('B3', 'RN1', 'COL1', 2);
INSERT INTO TAF232 (BlNo, ReportProjNo, ReportColumnNo, Sum) VALUES ('B4', 'RN1', 'COL1', 4);
INSERT INTO TAF232 (BlNo, ReportProjNo, ReportColumnNo, Sum) VALUES ('B6', 'RN1', 'COL1', 8)
