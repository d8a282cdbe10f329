-- "01" does not cover "011": paths are compared by whole keys.
INSERT INTO TAF066 (DeptNo, DeptCode, DeptNm, NoPath, StopUseState) VALUES ('011', '011', '十一部', '/011/', 1)
INSERT INTO TBC001 (BlKindNo, BlNo, DeptNo, OperationDt, InvVerifyNo, Memo, CAUnitNo) VALUES ('TBC001', 'R1', '011', '2026-01-15', 300, '急件', '1')
UPDATE TAW031 SET StopUseState = 0 WHERE BlKindNo = 'TBC001' AND LayNo IN (2302, 2303)
INSERT INTO TAW026 (ObjectNo, GroupingNo, GroupingName) VALUES (2201, '5', '甲')
INSERT INTO TAQ014 (ObjectNo, CondGroupNo, CondField, CondFieldValue, GroupingNo) VALUES (2201, 101, 'DeptNo', '11※01', '5')
INSERT INTO TAQ012 (LoginID, ObjectNo, HandleNo, CondGroupNo) VALUES (2, 2201, 2301, 101)
INSERT INTO TAQ014 (ObjectNo, CondGroupNo, CondField, CondFieldValue, GroupingNo) VALUES (2201, 102, 'DeptNo', '12※01', '5')
INSERT INTO TAQ012 (LoginID, ObjectNo, HandleNo, CondGroupNo) VALUES (1, 2201, 2301, 102)
