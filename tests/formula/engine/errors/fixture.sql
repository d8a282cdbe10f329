INSERT INTO TAF220 (ReportNo, ReportName) VALUES ('R1', '错误');
INSERT INTO TAF221 (ReportNo, ReportProjNo, ReportProjName, ListSn, ProjExpressions) VALUES ('R1', 'RN1', '除零', 1, '1/0+7');
INSERT INTO TAF221 (ReportNo, ReportProjNo, ReportProjName, ListSn, ProjExpressions) VALUES ('R1', 'RN2', '无函数', 2, 'XX9[a=1]+1');
INSERT INTO TAF221 (ReportNo, ReportProjNo, ReportProjName, ListSn, ProjExpressions) VALUES ('R1', 'RN3', '无项目', 3, 'CELL[RN99|COL1]+1');
INSERT INTO TAF221 (ReportNo, ReportProjNo, ReportProjName, ListSn, ProjExpressions) VALUES ('R1', 'RN4', '坏过程', 4, 'DPN09[a=1]');
INSERT INTO TAF221 (ReportNo, ReportProjNo, ReportProjName, ListSn, ProjExpressions) VALUES ('R1', 'RN5', '传递', 5, 'RN1+1');
INSERT INTO TAF221 (ReportNo, ReportProjNo, ReportProjName, ListSn, ProjExpressions) VALUES ('R1', 'RN6', '正常', 6, '( -5 + 2)*2');
INSERT INTO TAF221 (ReportNo, ReportProjNo, ReportProjName, ListSn, ProjExpressions) VALUES ('R1', 'RN7', '残缺', 7, '2+*3');
INSERT INTO TAF230 (ReportColumnNo, ReportColumnNm, AscrReportNo, ListSn) VALUES ('COL1', '本月', 'R1', 1)
