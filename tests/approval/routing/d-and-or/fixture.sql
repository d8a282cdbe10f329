-- Dates with a second test: and (＆) within January, or (¤) reached by its second test.
INSERT INTO TBC001 (BlKindNo, BlNo, DeptNo, OperationDt, InvVerifyNo, Memo, CAUnitNo) VALUES ('TBC001', 'R1', '01', '2026-01-15', 300, '急件', '1')
INSERT INTO TAW026 (ObjectNo, GroupingNo, GroupingName) VALUES (2201, '5', '甲')
INSERT INTO TAQ014 (ObjectNo, CondGroupNo, CondField, CondFieldValue, GroupingNo) VALUES (2201, 101, 'OperationDt', '34※2026-01-01＆35※2026-02-01', '5')
INSERT INTO TAQ012 (LoginID, ObjectNo, HandleNo, CondGroupNo) VALUES (2, 2201, 2301, 101)
INSERT INTO TAQ014 (ObjectNo, CondGroupNo, CondField, CondFieldValue, GroupingNo) VALUES (2201, 102, 'OperationDt', '35※2026-01-01¤33※2026-12-31', '5')
INSERT INTO TAQ012 (LoginID, ObjectNo, HandleNo, CondGroupNo) VALUES (1, 2201, 2302, 102)
INSERT INTO TAQ014 (ObjectNo, CondGroupNo, CondField, CondFieldValue, GroupingNo) VALUES (2201, 103, 'OperationDt', '35※2026-01-01¤34※2026-01-15', '5')
INSERT INTO TAQ012 (LoginID, ObjectNo, HandleNo, CondGroupNo) VALUES (1, 2201, 2303, 103)
