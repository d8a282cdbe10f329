# Statements whose rows must be the same on every backend, read as a recordset
# reads them: the column kinds, then the rows in order.
#
# Format: the lines after "#setup" up to the first entry are statements run once,
# one a line, over the tables of same-rows-tables.txt. Each entry starts with
# "#: <where the text comes from>"; its statement follows; "#= " lines give the
# expected result: first the kinds of the columns, one letter each (t text,
# i integer, m money, n decimal, f float, d date and time, b binary), then one
# line a row, values separated by " | " (NULL for a null; dates as
# yyyy-MM-dd HH:mm:ss). An entry without rows is written "#= kinds" alone.

#setup
INSERT INTO TSX001 (BillNo, ComName, ComCode, GathSum, SquareSum, TxSum, Orientation, Sum, AccountNo, Num, StartDt, EndDt, DocText, ListSn, SysNo, GroupNo) VALUES ('B1', '上海办', 'S1', NULL, 10, 10, 1, 0.1, 'A', 1.0, '2024-01-01', '2024-03-01 13:00', 0x0102, 3, '7', 1)
INSERT INTO TSX001 (BillNo, ComName, ComCode, GathSum, SquareSum, TxSum, Orientation, Sum, AccountNo, Num, AddupTurnNum, StartDt, ListSn, SysNo, GroupNo) VALUES ('B2', '北京办', 'X[1]', 5, 10, 0.1, 1, 0.2, 'A', 2, 0.5, '2024-02-28', NULL, '8', 2)
INSERT INTO TSX001 (BillNo, ComName, ComCode, GathSum, SquareSum, TxSum, Orientation, Sum, AccountNo, Num, AddupTurnNum, ListSn, SysNo, GroupNo) VALUES ('B3', '天津办', 'T1', 5, 6, 2.5, -1, 0.3, 'A', 1, 1, 2, '9', 3)
INSERT INTO TSX001 (BillNo, ComName, ComCode, GathSum, SquareSum, TxSum, Orientation, Sum, AccountNo, ListSn, SysNo, GroupNo) VALUES ('B4', '广州办', 'G1', NULL, 0, 5, 1, 1, 'B', NULL, '10', 1)
INSERT INTO TSX001 (BillNo, ComName, ComCode, SquareSum, Orientation, Sum, AccountNo, ListSn, SysNo, GroupNo) VALUES ('B5', '甲公司 ', 'A1 ', 0.3, 1, 1.5, 'B', 1, '11', 3)
UPDATE TSX001 SET AddupTurnNum = ISNULL(AddupTurnNum, 0) + 0.7 WHERE BillNo = 'B1'
UPDATE TSX001 SET AddupTurnNum = ISNULL(AddupTurnNum, 0) + -0.4 WHERE BillNo = 'B1'
UPDATE TSX001 SET AddupTurnNum = ISNULL(AddupTurnNum, 0) + 0.7 WHERE BillNo = 'B1'

#: a computed exchange rate whose first row is whole
SELECT BillNo, ExchangeRate = CASE WHEN SquareSum = 0 THEN 1 ELSE ISNULL(GathSum, SquareSum) / SquareSum END FROM TSX001 WHERE ID <= 4 ORDER BY ID
#= tm
#= B1 | 1
#= B2 | 0.5
#= B3 | 0.8333
#= B4 | 1

#: sums of amounts by group, the first group's sum whole
SELECT GroupNo, SUM(TxSum) AS TxSum FROM TSX001 GROUP BY GroupNo ORDER BY GroupNo
#= im
#= 1 | 15
#= 2 | 0.1
#= 3 | 2.5

#: an amount with NULL read as 0, the first row whole
SELECT ISNULL(TxSum, 0) AS TxSum FROM TSX001 ORDER BY ID
#= m
#= 10
#= 0.1
#= 2.5
#= 5
#= 0

#: amounts that cancel out owe nothing
SELECT AccountNo, SUM(Orientation * Sum) AS Balance FROM TSX001 GROUP BY AccountNo HAVING SUM(Orientation * Sum) > 0 ORDER BY AccountNo
#= tm
#= B | 2.5

#: a balance of amounts that cancel out is 0
SELECT SUM(Orientation * Sum) AS Balance, SUM(Sum) - 0.6 AS Rest FROM TSX001 WHERE AccountNo = 'A'
#= mn
#= 0 | 0

#: a quantity written back in steps is no longer open
SELECT BillNo, (Num - ISNULL(AddupTurnNum, 0)) AS Num FROM TSX001 WHERE (Num - ISNULL(AddupTurnNum, 0)) > 0 ORDER BY ID
#= tn
#= B2 | 1.5

#: amounts rounded half away from zero, and divided as the server divides money
SELECT ROUND(TxSum / 4, 2) AS Quarter, ROUND(2.675, 2) AS Fixed, TxSum * 3 / 7 AS Part FROM TSX001 WHERE BillNo = 'B3'
#= mnm
#= 0.63 | 2.68 | 1.0714

#: day numbers of dates: end minus start is the days between them
SELECT CONVERT(int, StartDt) AS DayNo, CONVERT(int, EndDt) - CONVERT(int, StartDt) AS Days FROM TSX001 WHERE BillNo = 'B1'
#= ii
#= 45290 | 61

#: a date put together from texts without leading zeros
SELECT CONVERT(datetime, '2024' + '-' + CONVERT(varchar(2), ListSn) + '-01') AS FirstDay, CONVERT(datetime, '2024-3-1 8:05') AS Written FROM TSX001 WHERE BillNo = 'B1'
#= dd
#= 2024-03-01 00:00:00 | 2024-03-01 08:05:00

#: names in pinyin order
SELECT ComName FROM TSX001 WHERE ID <= 4 ORDER BY ComName
#= t
#= 北京办
#= 广州办
#= 上海办
#= 天津办

#: names in pinyin order through a derived table, descending
SELECT T.Name FROM (SELECT ComName AS Name, ID FROM TSX001 WHERE ID <= 4) T ORDER BY T.Name DESC
#= t
#= 天津办
#= 上海办
#= 广州办
#= 北京办

#: a name's trailing blank is kept, and does not count when compared
SELECT ComName + '(' + ComCode + ')' AS Shown, LEN(ComName) AS Length FROM TSX001 WHERE ComName = '甲公司'
#= ti
#= 甲公司 (A1 ) | 3

#: a typed search for a text holding "[" escapes it
SELECT BillNo FROM TSX001 WHERE ComCode LIKE '%\[1%' ESCAPE '\'
#= t
#= B2

#: a binary column read with a text in its place
SELECT BillNo FROM TSX001 WHERE ISNULL(DocText, '@#^') LIKE '@#^' ORDER BY ID
#= t
#= B2
#= B3
#= B4
#= B5

#: a CASE of a whole number and a text of a table read through "*"
SELECT ListSn3 = CASE WHEN T.ListSn IS NOT NULL THEN T.ListSn ELSE T.SysNo END FROM (SELECT *, ID AS No FROM TSX001) AS T ORDER BY T.No
#= i
#= 3
#= 8
#= 2
#= 10
#= 1

#: names greater or less than a name, and between two, in pinyin order
SELECT ComName FROM TSX001 WHERE ComName > '广州办' AND ComName < '天津办' AND ID <= 4 ORDER BY ComName
#= t
#= 上海办

#: names between two names in pinyin order, the bounds included
SELECT COUNT(*) AS N FROM TSX001 WHERE ComName BETWEEN '北京办' AND '上海办'
#= i
#= 4

#: the least and greatest name in pinyin order
SELECT MIN(ComName) AS First, MAX(ComName) AS Last FROM TSX001 WHERE ID <= 4
#= tt
#= 北京办 | 天津办

#: the least name of each group in pinyin order
SELECT GroupNo, MIN(ComName) AS First FROM TSX001 GROUP BY GroupNo ORDER BY GroupNo
#= it
#= 1 | 广州办
#= 2 | 北京办
#= 3 | 甲公司 

#: a code's trailing blank is kept, and does not count when compared or joined
SELECT T.BillNo, T.ComCode + '|' AS Code, LEN(T.ComCode) AS Length FROM TSX001 T JOIN TSX001 S ON S.ComCode = RTRIM(T.ComCode) WHERE T.ComCode = 'a1' AND T.ComCode IN ('A1', 'X')
#= tti
#= B5 | A1 | | 2

