INSERT INTO TAC001 (ChargeSubjectNo, ChargeSubjectCode, ChargeSubjectName, ParentNo, Nopath) VALUES
  ('01', 'C01', '差旅费', NULL, '/01/'), ('0101', 'C0101', '机票', '01', '/01/0101/'),
  ('02', 'C02', '办公费', NULL, '/02/'), ('03', 'C03', '培训费', NULL, '/03/'),
  ('0_', 'C0_', '其他', NULL, '/0_/');
INSERT INTO TAC003 (BudgetKindNo, BudgetName) VALUES ('K1', '部门费用');
INSERT INTO TAC002 (BudgetKindNo, BudgetSubjectNo, ListSn) VALUES
  ('K1', '01', 1), ('K1', '0101', 2), ('K1', '02', 3), ('K1', '03', 4);
