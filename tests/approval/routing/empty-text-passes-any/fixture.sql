-- Empty condition values let every bill pass.
INSERT INTO TBC001 (BlKindNo, BlNo, DeptNo, OperationDt, InvVerifyNo, Memo, CAUnitNo) VALUES ('TBC001', 'R1', '01', '2026-01-15', 300, '急件', '1')
UPDATE TAW031 SET StopUseState = 0 WHERE BlKindNo = 'TBC001' AND LayNo IN (2302, 2303)
INSERT INTO TAW026 (ObjectNo, GroupingNo, GroupingName) VALUES (2201, '5', '甲')
INSERT INTO TAQ014 (ObjectNo, CondGroupNo, CondField, CondFieldValue, GroupingNo) VALUES (2201, 101, 'DeptNo', '', '5')
INSERT INTO TAQ014 (ObjectNo, CondGroupNo, CondField, CondFieldValue, GroupingNo) VALUES (2201, 101, 'Memo', '', '5')
INSERT INTO TAQ012 (LoginID, ObjectNo, HandleNo, CondGroupNo) VALUES (1, 2201, 2301, 101)
