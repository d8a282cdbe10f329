INSERT INTO TAF220 (ReportNo, ReportName) VALUES ('R1', '主表');
INSERT INTO TAF220 (ReportNo, ReportName) VALUES ('R2', '附表');
INSERT INTO TAF221 (ReportNo, ReportProjNo, ReportProjName, ListSn, ProjExpressions) VALUES ('R1', 'RN1', '甲', 1, 'CELL[RN21|COL21]*2');
INSERT INTO TAF221 (ReportNo, ReportProjNo, ReportProjName, ListSn, ProjExpressions) VALUES ('R1', 'RN2', '乙', 2, 'CELL[RN21|COL21]+CELL[RN22|COL21]');
INSERT INTO TAF221 (ReportNo, ReportProjNo, ReportProjName, ListSn, ProjExpressions) VALUES ('R1', 'RN3', '丙', 3, 'CELL[RN22|COL21]-RN1');
INSERT INTO TAF230 (ReportColumnNo, ReportColumnNm, AscrReportNo, ListSn) VALUES ('COL1', '本月', 'R1', 1);
INSERT INTO TAF221 (ReportNo, ReportProjNo, ReportProjName, ListSn, ProjExpressions) VALUES ('R2', 'RN21', '子甲', 1, '');
INSERT INTO TAF221 (ReportNo, ReportProjNo, ReportProjName, ListSn, ProjExpressions) VALUES ('R2', 'RN22', '子乙', 2, 'RN21*10');
INSERT INTO TAF230 (ReportColumnNo, ReportColumnNm, AscrReportNo, ListSn) VALUES ('COL21', '金额', 'R2', 1);
INSERT INTO TAF231 (BlNo, ReportNo, ComNo, YearMonth) VALUES ('B1', 'R2', '01', '2008-01-01 00:00:00.000');
INSERT INTO TAF232 (BlNo, ReportProjNo, ReportColumnNo, Sum) VALUES ('B1', 'RN21', 'COL21', 3)
