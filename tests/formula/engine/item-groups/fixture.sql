INSERT INTO TAF220 (ReportNo, ReportName) VALUES ('R1', '按项目取数');
INSERT INTO TAF221 (ReportNo, ReportProjNo, ReportProjName, ListSn, ProjExpressions) VALUES ('R1', 'RN1', '甲', 1, 'DNP01[ReportProjNo=A]');
INSERT INTO TAF221 (ReportNo, ReportProjNo, ReportProjName, ListSn, ProjExpressions) VALUES ('R1', 'RN2', '乙', 2, 'DNP01[ReportProjNo=B]*2');
INSERT INTO TAF221 (ReportNo, ReportProjNo, ReportProjName, ListSn, ProjExpressions) VALUES ('R1', 'RN3', '甲乙', 3, 'DNP01[ReportProjNo=A|B]');
INSERT INTO TAF221 (ReportNo, ReportProjNo, ReportProjName, ListSn, ProjExpressions) VALUES ('R1', 'RN4', '无数', 4, 'DNP01[ReportProjNo=Z]');
INSERT INTO TAF221 (ReportNo, ReportProjNo, ReportProjName, ListSn, ProjExpressions) VALUES ('R1', 'RN5', '上月', 5, 'DNP01[DateType=1;ReportProjNo=A]');
INSERT INTO TAF221 (ReportNo, ReportProjNo, ReportProjName, ListSn, ProjExpressions) VALUES ('R1', 'RN6', '结果列', 6, 'DNP01[ReportProjNo=A;RsField=Sum]+DNP01[ReportProjNo=B;ReportColumnNo=D]');
INSERT INTO TAF230 (ReportColumnNo, ReportColumnNm, AscrReportNo, ListSn) VALUES ('COL1', '金额', 'R1', 1);
INSERT INTO TAF231 (BlNo, ReportNo, ComNo, YearMonth) VALUES ('X1', 'R9', '01', '2008-01-01 00:00:00.000');
INSERT INTO TAF231 (BlNo, ReportNo, ComNo, YearMonth) VALUES ('X2', 'R9', '01', '2008-02-01 00:00:00.000');
INSERT INTO TAF232 (BlNo, ReportProjNo, ReportColumnNo, Sum) VALUES ('X1', 'A', 'C', 1);
INSERT INTO TAF232 (BlNo, ReportProjNo, ReportColumnNo, Sum) VALUES ('X1', 'B', 'C', 100);
INSERT INTO TAF232 (BlNo, ReportProjNo, ReportColumnNo, Sum) VALUES ('X2', 'A', 'C', 10);
INSERT INTO TAF232 (BlNo, ReportProjNo, ReportColumnNo, Sum) VALUES ('X2', 'B', 'C', 1000.5);
INSERT INTO TAF232 (BlNo, ReportProjNo, ReportColumnNo, Sum) VALUES ('X2', 'B', 'D', 7)
