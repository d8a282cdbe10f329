INSERT INTO TCA002 (BlNo, BudgetKindNo, ParentBudgetNo, BlActStateNo) VALUES
  ('P1', 'K1', NULL, ''), ('S1', 'K1', 'P1', ''), ('S2', 'K1', 'P1', 'Pause'), ('S3', 'K1', 'P1', 'Pause');
INSERT INTO TCA003 (BlNo, BudgetSubjectNo, BudgetSum, AdjSum) VALUES
  ('P1', '01', 3000, 0), ('P1', '02', 1000, 0), ('S1', '01', 1000, 0), ('S1', '02', 400, 0),
  ('S2', '01', 800, 0), ('S3', '02', 100, 0);
INSERT INTO TCA010 (BlNo, BlProcStateNo) VALUES ('J1', 'REA'), ('J2', 'INS');
INSERT INTO TCA011 (BlNo, ShiftToBN, PayOutChargeSubjectNo, AdjSum) VALUES
  ('J1', 'P1', '01', 500), ('J1', 'S2', '01', -100), ('J1', 'S1', '03', 50), ('J2', 'S1', '01', 7777);
INSERT INTO TCA004 (ChargeExpenseNo, BlProcStateNo, BudgetBlNo, BudgetSubjectNo, ExpenseSum, ShiftToBlKindNo) VALUES
  ('E1', 'REA', 'S1', '0101', 200, 'TCA002'), ('E2', 'REA', 'S2', '01', 300, 'TCA002'),
  ('E3', 'REA', 'P1', '01', 999, 'TCA002'), ('E4', 'REA', 'S2', '02', 60, 'TCA002'),
  ('E5', 'STA', 'S3', '02', 150, 'TCA002');
