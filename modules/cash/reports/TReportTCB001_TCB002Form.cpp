/*
 * Lists receipts and payments as one set of rows, with the opening balance, the movements and the
 * closing balance below the grid. BeforeQuery copies the chosen date field and days into m_days,
 * GetViewSql puts them around the union made by movementsSql, and ConditionText states the terms
 * of the report. After a query, LoadBalances sums the rows and takes the two balances from a
 * stored procedure. The result is kept in m_balances, which feeds both the labels and
 * AddExportRows. Until BeforeQuery has run once, the view yields no rows.
 */
#include "modules/cash/reports/TReportTCB001_TCB002Form.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/reports/TFrameSelectBox.h"
#include "framework/reports/Aggregates.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/db/Field.h"
#include "platform/ui/Edits.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>

namespace orvia::modules::cash {

namespace {

// Field names with their captions. The part before a bar in the captions set later by
// ShowRelatedSums replaces the plain ones here when the related sums are shown.
const std::vector<sales::TOrderLinesReportForm::TColumn> Columns = {
    {"ComNm", u"公司"}, {"GathPayTypeName", u"收付种类"}, {"BlNo", u"单据号码"}, {"SquareManName", u"结算人"}, {"SquareDt", u"结算日期"},
    {"AccountTypeName", u"账户类型"}, {"AccountName", u"账户"}, {"BlKindName", u"单据种类"}, {"BlProcStateName", u"确认状态"},
    {"AffirmDt", u"确认日期"}, {"AffirmManName", u"确认人"}, {"OperationDeptName", u"部门"}, {"OperationEmpName", u"经办人"}, {"Memo", u"摘要"}, {"SquareSum", u"收款金额"}, {"NBGathSum", u"对内收款"},
    {"WBGathSum", u"对外收款"}, {"SquareSum1", u"付款金额"}, {"NBPaySum", u"对内付款"}, {"WBPaySum", u"对外付款"}, {"SFCE", u"收付差额"}};

// The receipts and the payments, a row each, or with `byDepartment` a row
// per department share of a bill that was shared out, its department,
// employee and memo the share's where it has them and its amount the
// share's. A company counterpart's amount is inside the group. Of merged
// payments the bills merged count, of a split payment the bill split: each
// amount once.
QString movementsSql(bool byDepartment)
{
    // Makes the department, employee, memo and amount expressions of one half of the union, and
    // the join they need. The arguments are the table alias and the column holding the bill
    // number, which is GathBN for receipts and PayBN for payments; both halves thus follow the
    // same sharing rule.
    const auto side = [byDepartment](const char* bill, const char* number) {
        const QString b = QString::fromLatin1(bill);
        QString dept = b + QStringLiteral(".OperationDeptNo"), emp = b + QStringLiteral(".OperationEmpNo"), memo = b + QStringLiteral(".Memo"),
                amount = b + QStringLiteral(".SquareSum"), join;
        if (byDepartment) {
            // An outer join keeps the bills that have no share. A bill with several shares is
            // repeated, once per share, which is why its own amount must not be used on those
            // rows.
            join = QStringLiteral(" LEFT OUTER JOIN TCB028 S ON S.BlKindNo = %1.BlKindNo AND S.BlNo = %1.%2").arg(b, QLatin1String(number));
            // NULLIF turns a blank share value into null, so COALESCE falls back to the bill's own
            // value for a blank as well as for a missing share.
            dept = QStringLiteral("COALESCE(NULLIF(S.DeptNo, ''), %1)").arg(dept);
            emp = QStringLiteral("COALESCE(NULLIF(S.EmpNo, ''), %1)").arg(emp);
            memo = QStringLiteral("COALESCE(NULLIF(S.Memo, ''), %1)").arg(memo);
            // S.ID is null just when no share was joined. A bill of 100 shared 60 and 40 gives two
            // rows of 60 and 40, and an unshared bill of 100 gives one row of 100.
            amount = QStringLiteral("CASE WHEN S.ID IS NULL THEN %1 ELSE S.ApportSum END").arg(amount);
        }
        return std::tuple{dept, emp, memo, amount, join};
    };
    const auto [rDept, rEmp, rMemo, rSum, rJoin] = side("R", "GathBN");
    const auto [pDept, pEmp, pMemo, pSum, pJoin] = side("P", "PayBN");
    // The column names come from the receipts half, so the payments half has to keep the same
    // order and number of columns. Its inner select renames DeptNo and EmpNo to the names that the
    // expressions of `side` expect. A payment without a settlement date is dated by RecDt. The
    // first arg call fills %1 to %9 in one pass and leaves %10 for the second.
    return QStringLiteral(
               "SELECT R.ComNo, R.ComNm, R.AccountTypeNo, R.AccountTypeName, R.AccountNo, R.AccountName, "
               "CASE WHEN R.BankCashMark = 0 THEN 'TCB001_1' ELSE 'TCB001_2' END AS BlKindNo, "
               "CASE WHEN R.BankCashMark = 0 THEN '现金收款单' ELSE '银行收款单' END AS BlKindName, R.GathPayTypeNo, R.GathPayTypeName, "
               "R.GathBN AS BlNo, R.SquareManTypeNo, R.SquareManNo, R.SquareManName, R.SquareDt, R.BlProcStateNo, R.BlProcStateName, R.AffirmDt, "
               "R.AffirmManNo, R.AffirmManName, %1 AS OperationDeptNo, RD.DeptNm AS OperationDeptName, %2 AS OperationEmpNo, "
               "RE.EmpNm AS OperationEmpName, %3 AS Memo, %4 AS SquareSum, CAST(NULL AS DECIMAL(19,4)) AS SquareSum1, "
               "CASE WHEN R.SquareManTypeNo = 'GS' THEN %4 END AS NBGathSum, CASE WHEN R.SquareManTypeNo <> 'GS' THEN %4 END AS WBGathSum, "
               "CAST(0 AS DECIMAL(19,4)) AS NBPaySum, CAST(0 AS DECIMAL(19,4)) AS WBPaySum FROM VCB001 R%5 "
               "LEFT OUTER JOIN TAF066 RD ON RD.DeptNo = %1 LEFT OUTER JOIN TAF074 RE ON RE.EmpNo = %2 "
               "UNION ALL "
               "SELECT P.ComNo, C.ComNm, A.AccountTypeNo, T.AccountTypeName, P.AccountNo, A.AccountName, P.BlKindNo, K.BlKindName, P.GathPayTypeNo, "
               "G.GathPayKindName, P.PayBN, P.SquareManTypeNo, P.SquareManNo, COALESCE(W.CAUnitNm, Y.EmpNm, O.ComNm, P.SquareManTempName), "
               "COALESCE(P.SquareDt, P.RecDt), P.BlProcStateNo, S2.BlProcStateName, P.AffirmDt, P.AffirmManNo, X.EmpNm, %6, PD.DeptNm, %7, "
               "PE.EmpNm, %8, CAST(NULL AS DECIMAL(19,4)), %9, CAST(0 AS DECIMAL(19,4)), CAST(0 AS DECIMAL(19,4)), "
               "CASE WHEN P.SquareManTypeNo = 'GS' THEN %9 END, CASE WHEN P.SquareManTypeNo <> 'GS' THEN %9 END FROM "
               "(SELECT Q.*, Q.DeptNo AS OperationDeptNo, Q.EmpNo AS OperationEmpNo FROM TCB002 Q) P%10 "
               "LEFT OUTER JOIN TAF066 PD ON PD.DeptNo = %6 LEFT OUTER JOIN TAF074 PE ON PE.EmpNo = %7 "
               "LEFT OUTER JOIN TAF022 C ON C.ComNo = P.ComNo LEFT OUTER JOIN TAC009 A ON A.AccountNo = P.AccountNo "
               "LEFT OUTER JOIN TAC011 T ON T.AccountTypeNo = A.AccountTypeNo LEFT OUTER JOIN TAS030 K ON K.BlKindNo = P.BlKindNo "
               "LEFT OUTER JOIN TAS025 G ON G.GathPayKindNo = P.GathPayTypeNo "
               "LEFT OUTER JOIN TAF071 W ON P.SquareManTypeNo = 'WLDW' AND W.CAUnitNo = P.SquareManNo "
               "LEFT OUTER JOIN TAF074 Y ON P.SquareManTypeNo = 'YG' AND Y.EmpNo = P.SquareManNo "
               "LEFT OUTER JOIN TAF022 O ON P.SquareManTypeNo = 'GS' AND O.ComNo = P.SquareManNo "
               "LEFT OUTER JOIN TAF074 X ON X.EmpNo = P.AffirmManNo LEFT OUTER JOIN TAS032 S2 ON S2.BlProcStateNo = P.BlProcStateNo "
               "WHERE (COALESCE(P.UniteSplitMark, '') = '' OR (P.UniteSplitMark = 'T' AND COALESCE(P.UniteSplitBlNo, '') <> '') "
               "OR (P.UniteSplitMark = 'F' AND COALESCE(P.UniteSplitBlNo, '') = '')) AND P.BlKindNo <> 'TCB002_4'")
        .arg(rDept, rEmp, rMemo, rSum, rJoin, pDept, pEmp, pMemo, pSum)
        .arg(pJoin);
}

} // namespace

TReportTCB001_TCB002Form::TReportTCB001_TCB002Form(QWidget* parent) : TPurchaseReportForm(Columns, parent)
{
    NamePurchaseReport("TReportTCB001_TCB002Form", "收付款统计表", "RCB001_002;1", "TCB001");
    DateGroup = AddRadio("DateGroup", "日期:", {QStringLiteral("结算日期"), QStringLiteral("确认日期:")}, {QStringLiteral("0"), QStringLiteral("1")});
    // Set before the handler is connected further down, so DateGroupChange does not run while the
    // form is still being built.
    DateGroup->setItemIndex(0);
    AddDateRange("起止日期:");
    qCom = AddChooser("qCom", "公司:", "TAF022_All", Rights::Companies);
    SureState = AddRadio("SureState", "确认状态:", {QStringLiteral("全部"), QStringLiteral("已确认"), QStringLiteral("未确认")},
                         {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")});
    // This chooser has to be created before the party type below, which takes it by reference.
    qCust = AddChooser("qCust", "结算人:", "VAF120_PRE");
    SquareManTypeNo = AddPartyType("结算人类型:", {QStringLiteral("全部"), QStringLiteral("外部单位"), QStringLiteral("员工"), QStringLiteral("公司")},
                                   {QStringLiteral(" "), QStringLiteral("WLDW"), QStringLiteral("YG"), QStringLiteral("GS")}, *qCust,
                                   {QStringLiteral("WLDW"), QStringLiteral("YG"), QStringLiteral("GS")});
    qShowDetailSum = AddRefreshBox("qShowDetailSum", "显示关联");
    qShowDetailSum->setChecked(false);
    qShowDetailSum->setToolTip(QStringLiteral("是否显示对内、对外收/付款金额"));
    // The clicked signal comes from the operator's click and not from setChecked, so the initial
    // state set above does not call ShowRelatedSums.
    connect(qShowDetailSum, &QCheckBox::clicked, this, [this] { ShowRelatedSums(); });

    connect(DateGroup, &TRadioGroup::itemIndexChanged, this, [this] { DateGroupChange(); });

    // Below the grid: the balances and what moved between them.
    auto* sums = new QWidget(this);
    sums->setObjectName(QStringLiteral("SumPanel"));
    auto* row = new QHBoxLayout(sums);
    // Adds an optional caption and a red figure to the row and returns the figure's label.
    // LoadBalances later replaces the "0" it starts with.
    const auto value = [&](const char* name, const char* caption) {
        if (*caption) row->addWidget(new QLabel(QString::fromUtf8(caption), sums));
        auto* label = new QLabel(QStringLiteral("0"), sums);
        label->setObjectName(QString::fromLatin1(name));
        label->setStyleSheet(QStringLiteral("color: red"));
        row->addWidget(label);
        return label;
    };
    BeginSum = value("BeginSum", "期初余额(元)：");
    row->addWidget(new QLabel(QStringLiteral("发生额(元)："), sums));
    GetSum1 = value("GetSum1", "收款：");
    PaySum1 = value("PaySum1", "付款：");
    EndSum = value("EndSum", "期末余额(元)：");
    row->addStretch();
    if (layout()) layout()->addWidget(sums);
}

// The columns are brought in line with the unticked box before the first query has been run.
void TReportTCB001_TCB002Form::FormShow()
{
    TPurchaseReportForm::FormShow();
    ShowRelatedSums();
}

void TReportTCB001_TCB002Form::InitGroupItems(TSelectItems& items)
{
    AddPlainItem(items, "ComNo", "ComNm", u"公司", true);
    SetDateGroupItem(items.Add(), QStringLiteral("SquareDt"), QStringLiteral("结算日期"));
    AddPlainItem(items, "SquareManNo", "SquareManName", u"结算人");
    AddPlainItem(items, "AffirmManNo", "AffirmManName", u"确认人");
}

void TReportTCB001_TCB002Form::InitTotalVariants(TAggregateList& list)
{
    TPurchaseReportForm::InitTotalVariants(list);
    // SFCE can be summed like the rest, since a sum of differences equals the difference of the
    // sums.
    for (const char* sum : {"SquareSum", "NBGathSum", "WBGathSum", "SquareSum1", "NBPaySum", "WBPaySum", "SFCE"})
        list.Add<TSumVariant>(QString::fromLatin1(sum));
}

void TReportTCB001_TCB002Form::GetViewSql(TSelectItems&, QString& sql)
{
    // Bare days: a day stored without its time is still within them. The
    // report's own terms narrow the rows as exactly as ever.
    QStringList days;
    // Before a query has taken its days (the run that only reads the columns) no row is made.
    if (m_days.field.isEmpty()) days << QStringLiteral("1=0");
    // Start included, end excluded: BeforeQuery has already moved the end one day on. An end
    // chosen as the 5th becomes "< the 6th", so a row stamped late in the evening of the 5th is
    // still in. A day left empty sets no bound on its side.
    if (!m_days.from.isEmpty()) days << QStringLiteral("M.%1 >= '%2'").arg(m_days.field, m_days.from);
    if (!m_days.to.isEmpty()) days << QStringLiteral("M.%1 < '%2'").arg(m_days.field, m_days.to);
    // Receipts have no SquareSum1 and payments no SquareSum, and a null on either side would make
    // the difference null; hence the COALESCE. A receipt of 100 gives 100, a payment of 30 gives
    // -30. The Y or N in Affirmed is what ConditionText compares for the confirmation state.
    sql = QStringLiteral("SELECT M.*, CAST(COALESCE(M.SquareSum, 0) - COALESCE(M.SquareSum1, 0) AS DECIMAL(19,4)) AS SFCE, "
                         "CASE WHEN M.BlProcStateNo = 'END' THEN 'Y' ELSE 'N' END AS Affirmed FROM (%1) M%2")
              .arg(movementsSql(ByDepartment()), days.isEmpty() ? QString() : QStringLiteral(" WHERE ") + days.join(QStringLiteral(" AND ")));
}

// Takes the field and the days from the controls once per query, so that GetViewSql builds its
// text from these copies. An empty or invalid day becomes an empty string, which means no bound.
void TReportTCB001_TCB002Form::BeforeQuery(TDataSet& result)
{
    TPurchaseReportForm::BeforeQuery(result);
    const auto day = [](const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : QString(); };
    m_days.field = DateField();
    m_days.from = DateTimePickerFrom->isEmpty() ? QString() : day(DateTimePickerFrom->date());
    m_days.to = DateTimePickerTo->isEmpty() ? QString() : day(DateTimePickerTo->date().addDays(1));
}

// The one place that maps the choice to a column. The view, the report terms and the date grouping
// all take the field from here, so they cannot disagree. An index other than 1 means the
// settlement date.
QString TReportTCB001_TCB002Form::DateField() const
{
    return DateGroup->ItemIndex() == 1 ? QStringLiteral("AffirmDt") : QStringLiteral("SquareDt");
}

// Points the date group at the newly chosen field with its caption, then refreshes the lists of
// the selection box, if there is one, so that they show the new field.
void TReportTCB001_TCB002Form::DateGroupChange()
{
    const bool affirmed = DateGroup->ItemIndex() == 1;
    SetDateGroupField(affirmed ? QStringLiteral("确认日期") : QStringLiteral("结算日期"), DateField());
    if (frmSelectBox) frmSelectBox->RefreshLists();
}

// Writes a small table below the exported rows: captions in column 1, confirmed amounts in column
// 2, unconfirmed ones in column 3. With `row` at 10 the headings go to row 11 and the closing
// balance to row 15. The figures are those of the last LoadBalances.
QString TReportTCB001_TCB002Form::AddExportRows(int row, int)
{
    // SYLK records: a text cell and a number cell each a format record and a cell record.
    QString out;
    // A double quote ends the text of a cell record, so quotes within the text are turned into
    // apostrophes.
    const auto textCell = [&out](int y, int x, const QString& text) {
        out += QStringLiteral("F;P0;FG0C;Y%1;X%2\r\nC;K\"%3\"\r\n").arg(y).arg(x).arg(QString(text).replace(u'"', QStringLiteral("'")));
    };
    // QString::number writes a decimal point whatever the locale, with two decimals here: 1234.5
    // is written as 1234.50.
    const auto numberCell = [&out](int y, int x, double v) {
        out += QStringLiteral("F;P1;Y%1;X%2\r\nC;K%3\r\n").arg(y).arg(x).arg(QString::number(v, 'f', 2));
    };
    const TBalances& b = m_balances;
    textCell(row + 1, 2, QStringLiteral("已确认"));
    textCell(row + 1, 3, QStringLiteral("未确认"));
    textCell(row + 2, 1, QStringLiteral("期初余额"));
    // The opening and closing balances are single figures without a confirmed and an unconfirmed
    // part, so column 3 stays empty in their rows.
    numberCell(row + 2, 2, b.BeginSum.toDouble());
    textCell(row + 3, 1, QStringLiteral("收款金额"));
    numberCell(row + 3, 2, b.ConfirmedReceipts.toDouble());
    numberCell(row + 3, 3, b.UnconfirmedReceipts.toDouble());
    textCell(row + 4, 1, QStringLiteral("付款金额"));
    numberCell(row + 4, 2, b.ConfirmedPayments.toDouble());
    numberCell(row + 4, 3, b.UnconfirmedPayments.toDouble());
    textCell(row + 5, 1, QStringLiteral("期末余额"));
    numberCell(row + 5, 2, b.EndSum.toDouble());
    return out;
}

QString TReportTCB001_TCB002Form::ConditionText()
{
    ReportTerms terms;
    AddDateTerms(terms, DateField() == u"AffirmDt" ? "AffirmDt" : "SquareDt");
    AddKeysTerm(terms, *qCom, "ComNo");
    // Index 0 is "全部" and adds no term; index 1 asks for Y and index 2 for N in the Affirmed
    // column of the view.
    if (SureState->ItemIndex() > 0)
        terms.Add({ReportTerm::Equals, QStringLiteral("Affirmed"), {SureState->ItemIndex() == 1 ? QStringLiteral("Y") : QStringLiteral("N")}});
    // An empty party type stands for no restriction, so no term is added for it.
    if (const QString type = PartyType(); !type.isEmpty()) terms.Add({ReportTerm::Equals, QStringLiteral("SquareManTypeNo"), {type}});
    AddPartiesTerm(terms, *qCust, "SquareManNo");
    return terms.Text();
}

// The balances are read from the new rows first; the captions and visibility of the amount columns
// are then set again on the fields of the result.
void TReportTCB001_TCB002Form::AfterQuery(TDataSet& result)
{
    TPurchaseReportForm::AfterQuery(result);
    LoadBalances(result);
    ShowRelatedSums();
}

void TReportTCB001_TCB002Form::LoadBalances(TDataSet& result)
{
    // Cleared first, so an inactive result or a procedure without rows leaves no figures of an
    // earlier query behind.
    m_balances = {};
    // The rows' receipts and payments, confirmed or not.
    // Summed exactly, as the amounts are kept.
    const auto number = [](TDataSet& rows, const char* field) {
        // A missing field and a null both count as zero, which lets the same helper read the
        // report rows and the procedure's row.
        const TField* f = rows.FindField(QString::fromLatin1(field));
        return f && !f->IsNull() ? f->AsCurrency() : Currency();
    };
    if (result.Active())
        for (result.First(); !result.Eof(); result.Next()) {
            // Trimmed and put in upper case so that padding or letter case in the stored kind does
            // not keep a row out of the sums.
            const QString kind = result.FieldByName(QStringLiteral("BlKindNo")).AsString().trimmed().toUpper();
            // Here a row counts as confirmed when it has a confirmation date.
            const bool confirmed = !result.FieldByName(QStringLiteral("AffirmDt")).IsNull();
            if (kind == u"TCB001_1" || kind == u"TCB001_2")
                (confirmed ? m_balances.ConfirmedReceipts : m_balances.UnconfirmedReceipts) += number(result, "SquareSum");
            else if (kind == u"TCB002_1" || kind == u"TCB002_2" || kind == u"TCB002_4")
                (confirmed ? m_balances.ConfirmedPayments : m_balances.UnconfirmedPayments) += number(result, "SquareSum1");
        }
    if (TvqDM* dm = DataModule()) {
        const QStringList companies = Keys(*qCom);
        QStringList quoted;
        for (const QString& c : companies) quoted << sql::quotedLiteral(c);
        TADOStoredProc proc;
        proc.SetConnection(&dm->DBConn);
        proc.SetProcedureName(QStringLiteral("RCB001_AccountBalance;1"));
        TParameters& params = proc.Parameters();
        // With companies chosen the parameter is a quoted list such as 'A','B'. With none it is
        // the text of a select over the company table, so the balance covers the companies found
        // there.
        params.ParamByName(QStringLiteral("@ComList")).SetValue(companies.isEmpty() ? QStringLiteral("SELECT ComNo FROM TAF022") : quoted.join(u','));
        params.ParamByName(QStringLiteral("@FromDate")).SetValue(DateTimePickerFrom->value());
        params.ParamByName(QStringLiteral("@ToDate")).SetValue(DateTimePickerTo->value());
        // Unconfirmed amounts are asked for unless the operator has chosen "已确认", which is index
        // 1.
        params.ParamByName(QStringLiteral("@Unconfirmed")).SetValue(SureState->ItemIndex() != 1);
        params.ParamByName(QStringLiteral("@Foreign")).SetValue(false);
        proc.Open();
        // Without a row from the procedure both balances keep the zero they were reset to, and the
        // movements summed above still stand.
        if (proc.Active() && !proc.IsEmpty()) {
            m_balances.BeginSum = number(proc, "BeginSum");
            m_balances.EndSum = number(proc, "EndSum");
        }
    }
    const auto shown = [](const Currency& v) { return v.toString(); };
    BeginSum->setText(shown(m_balances.BeginSum));
    // The labels join what the export keeps apart: 300 confirmed and 50 unconfirmed show as 350
    // here, but as 300 and 50 in AddExportRows.
    GetSum1->setText(shown(m_balances.ConfirmedReceipts + m_balances.UnconfirmedReceipts));
    PaySum1->setText(shown(m_balances.ConfirmedPayments + m_balances.UnconfirmedPayments));
    EndSum->setText(shown(m_balances.EndSum));
}

// Switches between one amount column per direction and the total with its internal and external
// parts. It can be called at any time, since a field not found in the result is skipped.
void TReportTCB001_TCB002Form::ShowRelatedSums()
{
    const bool shown = qShowDetailSum->isChecked();
    // With the parts shown, the total takes a caption that shares the text before the bar with its
    // two parts; alone it goes back to the plain caption.
    for (const auto& [field, total, part] : {std::tuple{"SquareSum", "收款金额|总收款", "收款金额"}, {"SquareSum1", "付款金额|总付款", "付款金额"}})
        if (TField* f = ResultDataset.FindField(QString::fromLatin1(field))) f->SetDisplayLabel(QString::fromUtf8(shown ? total : part));
    for (const auto& [field, caption] : {std::pair{"NBGathSum", "收款金额|对内收款"}, {"WBGathSum", "收款金额|对外收款"},
                                         {"NBPaySum", "付款金额|对内付款"}, {"WBPaySum", "付款金额|对外付款"}})
        if (TField* f = ResultDataset.FindField(QString::fromLatin1(field))) {
            f->SetDisplayLabel(QString::fromUtf8(caption));
            f->SetVisible(shown);
        }
    // Comes after the loops because it has to act on the visibility flags they have just set.
    ApplyColumnVisibility();
}

} // namespace orvia::modules::cash
