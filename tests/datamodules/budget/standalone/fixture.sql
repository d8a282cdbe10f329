INSERT INTO TCA002 (BlNo, BudgetKindNo, ParentBudgetNo, BlActStateNo) VALUES ('B1', 'K1', NULL, ''), ('B2', 'K1', '', '');
INSERT INTO TCA003 (BlNo, BudgetSubjectNo, BudgetSum, AdjSum) VALUES ('B1', '01', 1000, 50), ('B1', '02', 500, NULL);
INSERT INTO TCA010 (BlNo, BlProcStateNo) VALUES ('J1', 'REA'), ('J2', 'MAK');
INSERT INTO TCA011 (BlNo, ShiftToBN, PayOutChargeSubjectNo, AdjSum) VALUES
  ('J1', 'B1', '01', 150), ('J1', 'B1', '01', 50), ('J1', 'B1', '03', 100), ('J2', 'B1', '02', 999);
INSERT INTO TCA004 (ChargeExpenseNo, BlProcStateNo, BudgetBlNo, BudgetSubjectNo, ExpenseSum, ShiftToBlKindNo) VALUES
  ('E1', 'REA', 'B1', '0101', 300.10, 'TCA002'), ('E2', 'MAK', 'B1', '02', 77, 'TCA002'),
  ('E3', 'INS', 'B1', '02', 40, 'TCA002'), ('E4', 'STA', 'B1', '0101', 10, NULL),
  ('E5', 'REA', 'B1', '0_', 5, 'TCA002'), ('E6', 'REA', 'B1', NULL, 8, 'TCA002'),
  ('E7', 'REA', 'B1', '0101', 0.20, 'TCA002');
