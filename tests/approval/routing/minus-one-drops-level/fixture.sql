-- A node marked as needing no approval gives its level no step.
INSERT INTO TBC001 (BlKindNo, BlNo, DeptNo, OperationDt, InvVerifyNo, Memo, CAUnitNo) VALUES ('TBC001', 'R1', '01', '2026-01-15', 300, '急件', '1')
INSERT INTO TAW026 (ObjectNo, GroupingNo, GroupingName) VALUES (2201, '5', '甲')
INSERT INTO TAQ014 (ObjectNo, CondGroupNo, CondField, CondFieldValue, GroupingNo) VALUES (2201, 101, 'DeptNo', '', '5')
INSERT INTO TAQ012 (LoginID, ObjectNo, HandleNo, CondGroupNo) VALUES (2, 2201, 2301, 101)
INSERT INTO TAQ012 (LoginID, ObjectNo, HandleNo, CondGroupNo) VALUES (-1, 2201, 2302, 101)
INSERT INTO TAQ012 (LoginID, ObjectNo, HandleNo, CondGroupNo) VALUES (1, 2201, 2303, 101)
