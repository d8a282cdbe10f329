INSERT INTO TAF220 (ReportNo, ReportName) VALUES ('R1', '循环');
INSERT INTO TAF221 (ReportNo, ReportProjNo, ReportProjName, ListSn, ProjExpressions) VALUES ('R1', 'RN1', '营业收入', 1, 'RN2+1');
INSERT INTO TAF221 (ReportNo, ReportProjNo, ReportProjName, ListSn, ProjExpressions) VALUES ('R1', 'RN2', '营业成本', 2, 'RN1*2');
INSERT INTO TAF230 (ReportColumnNo, ReportColumnNm, AscrReportNo, ListSn) VALUES ('COL1', '本月', 'R1', 1)
