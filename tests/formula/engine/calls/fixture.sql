INSERT INTO TAF220 (ReportNo, ReportName) VALUES ('R1', '取数');
INSERT INTO TAF221 (ReportNo, ReportProjNo, ReportProjName, ListSn, ProjExpressions) VALUES ('R1', 'RN1', '引号', 1, 'DNP01[ReportProjNo=RNX;ComNo=''01'',''02'']');
INSERT INTO TAF221 (ReportNo, ReportProjNo, ReportProjName, ListSn, ProjExpressions) VALUES ('R1', 'RN2', '竖线', 2, 'DNP01[ReportProjNo=RNX;ComNo=01|02]');
INSERT INTO TAF221 (ReportNo, ReportProjNo, ReportProjName, ListSn, ProjExpressions) VALUES ('R1', 'RN3', '语句', 3, 'DNP01[ReportProjNo=RNX;ComNo=SELECT ComNo FROM TAF022]');
INSERT INTO TAF221 (ReportNo, ReportProjNo, ReportProjName, ListSn, ProjExpressions) VALUES ('R1', 'RN4', '上月', 4, 'DNP01[DateType=1;ReportProjNo=RNX]');
INSERT INTO TAF230 (ReportColumnNo, ReportColumnNm, AscrReportNo, ListSn) VALUES ('COL1', '金额', 'R1', 1);
INSERT INTO TAF231 (BlNo, ReportNo, ComNo, YearMonth) VALUES ('X0', 'R9', '01', '2008-01-01 00:00:00.000');
INSERT INTO TAF231 (BlNo, ReportNo, ComNo, YearMonth) VALUES ('X1', 'R9', '01', '2008-02-01 00:00:00.000');
INSERT INTO TAF231 (BlNo, ReportNo, ComNo, YearMonth) VALUES ('X2', 'R9', '02', '2008-02-01 00:00:00.000');
INSERT INTO TAF231 (BlNo, ReportNo, ComNo, YearMonth) VALUES ('X3', 'R9', '03', '2008-02-01 00:00:00.000');
INSERT INTO TAF232 (BlNo, ReportProjNo, ReportColumnNo, Sum) VALUES ('X0', 'RNX', 'C', 1);
INSERT INTO TAF232 (BlNo, ReportProjNo, ReportColumnNo, Sum) VALUES ('X1', 'RNX', 'C', 10);
INSERT INTO TAF232 (BlNo, ReportProjNo, ReportColumnNo, Sum) VALUES ('X2', 'RNX', 'C', 20);
INSERT INTO TAF232 (BlNo, ReportProjNo, ReportColumnNo, Sum) VALUES ('X3', 'RNX', 'C', 400)
