INSERT INTO TAF220 (ReportNo, ReportName) VALUES ('R1', '旧级次');
INSERT INTO TAF221 (ReportNo, ReportProjNo, ReportProjName, ListSn, ProjExpressions) VALUES ('R1', 'RN1', '合计', 1, 'RN2+RN3');
INSERT INTO TAF221 (ReportNo, ReportProjNo, ReportProjName, ListSn, ProjExpressions) VALUES ('R1', 'RN2', '甲', 2, '');
INSERT INTO TAF221 (ReportNo, ReportProjNo, ReportProjName, ListSn, ProjExpressions) VALUES ('R1', 'RN3', '乙', 3, 'RN2*2');
INSERT INTO TAF230 (ReportColumnNo, ReportColumnNm, AscrReportNo, ListSn) VALUES ('COL1', '本月', 'R1', 1);
INSERT INTO TAF350 (ReportNo, ReportProjNo, ReportColNo, CalcPriGrade) VALUES ('R1', 'RN1', 'COL1', 1);
INSERT INTO TAF350 (ReportNo, ReportProjNo, ReportColNo, CalcPriGrade) VALUES ('R1', 'RN2', 'COL1', 2);
INSERT INTO TAF350 (ReportNo, ReportProjNo, ReportColNo, CalcPriGrade) VALUES ('R1', 'RN3', 'COL1', 3);
INSERT INTO TAF231 (BlNo, ReportNo, ComNo, YearMonth) VALUES ('B1', 'R1', '01', '2008-01-01 00:00:00.000');
INSERT INTO TAF232 (BlNo, ReportProjNo, ReportColumnNo, Sum) VALUES ('B1', 'RN2', 'COL1', 5)
