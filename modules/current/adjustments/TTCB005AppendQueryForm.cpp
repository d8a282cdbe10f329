/*
 * Finds the current-account entry a new bill will re-state. Query turns the inputs into a SELECT
 * on VCC010, shows the rows through Entries, and ChosenEntry hands back the key of the current
 * row. There are two ways to search: by company, party type and party together, where the SQL
 * leaves held entries out, or by bill number alone, where a held entry is fetched first and then
 * refused with its reason. OpenVerificationAllowed steers both ways, so it must be set before
 * Query runs.
 */
#include "modules/current/adjustments/TTCB005AppendQueryForm.h"

#include "modules/current/common/ListWindows.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/data/rights/TSqlCondition.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/grid/DBGrid.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QTabWidget>

namespace orvia::modules::current {

TTCB005AppendQueryForm::TTCB005AppendQueryForm(QWidget* parent) : TvqQueryDialog(parent)
{
    setObjectName(QStringLiteral("TCB005AppendQueryForm"));
    setCaption(QStringLiteral("选择需调账的往来"));
    auto* rows = new QFormLayout(panCondition);
    ComNo = AddLookupRow(*rows, panCondition, "ComNo", "TAF022", "公司名称:");
    SquareManTypeNo = AddLookupRow(*rows, panCondition, "SquareManTypeNo", "TAS021", "结算人类型:");
    SquareManNo = AddLookupRow(*rows, panCondition, "SquareManNo", "VAF120", "结算人:");
    BlNo = new QLineEdit(panCondition);
    BlNo->setObjectName(QStringLiteral("BlNo"));
    rows->addRow(QStringLiteral("单据号:"), BlNo);
    // The parties of the kind chosen; a bill number is a condition of its own.
    connect(SquareManTypeNo, &TvqLookUpComboBox2::VQOnChange, this, [this] {
        // The party is cleared first, because one chosen under the former type need not belong to
        // the new one.
        SquareManNo->SetValue(QString());
        const QString kind = SquareManTypeNo->Value().trimmed();
        // YG alone looks its parties up in TAF074_All; other kinds, and no kind at all, use
        // VAF120.
        SquareManNo->setDispatchCode(kind == u"YG" ? QStringLiteral("TAF074_All") : QStringLiteral("VAF120"));
    });
    // Query ignores the three lookups once a number is typed, so they are disabled to show it.
    // Blanks alone count as no number in both places.
    connect(BlNo, &QLineEdit::textChanged, this, [this](const QString& typed) {
        for (QWidget* w : {static_cast<QWidget*>(ComNo), static_cast<QWidget*>(SquareManTypeNo), static_cast<QWidget*>(SquareManNo)})
            w->setEnabled(typed.trimmed().isEmpty());
    });
    Entries.SetLockType(ltBatchOptimistic);
    SetResultDataSet(&Entries);
}

void TTCB005AppendQueryForm::FormShow()
{
    // The data module can arrive after construction, as it does in TTCB005Form::AppendChosen, so
    // the connection is bound when the window shows.
    if (DataModule()) Entries.SetConnection(&DataModule()->DBConn);
    TvqQueryDialog::FormShow();
}

void TTCB005AppendQueryForm::Query()
{
    if (!DataModule()) return;
    Entries.SetConnection(&DataModule()->DBConn);
    const QString number = BlNo->text().trimmed();
    TSqlCondition c;
    // The neutral first term lets every later condition begin with AND, whichever branch adds it.
    c.sql(QStringLiteral("1=1"));
    if (!number.isEmpty()) {
        c.sql(QStringLiteral(" AND BlNo = ")).value(number);
    } else {
        // Missing inputs are gathered before the message, so one message names them together: with
        // just the company given it lists 结算人类型 and 结算人.
        QStringList missing;
        if (ComNo->Value().trimmed().isEmpty()) missing << QStringLiteral("公司");
        if (SquareManTypeNo->Value().trimmed().isEmpty()) missing << QStringLiteral("结算人类型");
        if (SquareManNo->Value().trimmed().isEmpty()) missing << QStringLiteral("结算人");
        if (!missing.isEmpty()) {
            MessageBox(this, QStringLiteral("查询条件必须包含") + missing.join(u','), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
            return;
        }
        c.sql(QStringLiteral(" AND ComNo = ")).value(ComNo->Value().trimmed());
        c.sql(QStringLiteral(" AND SquareManTypeNo = ")).value(SquareManTypeNo->Value().trimmed());
        c.sql(QStringLiteral(" AND SquareManNo = ")).value(SquareManNo->Value().trimmed());
        // When allowed, an entry whose verification is in TCC009 with a BlStateMark other than 1
        // is listed too. A NULL BlStateMark does not match, since NOT of an unknown comparison is
        // still unknown in SQL.
        c.sql(OpenVerificationAllowed ? QStringLiteral(" AND (MoneyVerifyNo IS NULL OR MoneyVerifyNo IN (SELECT MoneyVerifyNo FROM TCC009 WHERE NOT BlStateMark = 1))")
                                      : QStringLiteral(" AND MoneyVerifyNo IS NULL"));
        c.sql(QStringLiteral(" AND AdjustBN IS NULL AND (PayBN IS NULL OR PayBN = '')"));
    }
    try {
        WaitCursor wait;
        // The set is closed before its command changes. If opening fails it stays closed, and
        // ChosenEntry then returns an empty key.
        Entries.Close();
        Entries.SetCommandText(QStringLiteral("SELECT * FROM VCC010 WHERE %1 ORDER BY OperationDt, CANo").arg(c.LiteralText()));
        Entries.Open();
    } catch (const std::exception& e) {
        MessageBox(this, QString::fromUtf8(e.what()), QStringLiteral("出错"), MB_OK | MB_ICONERROR);
        return;
    }
    SetDisplayLabels(Entries, QStringLiteral("VCC010"));
    const QStringList shown{QStringLiteral("BlNo"), QStringLiteral("BlKindName"), QStringLiteral("OperationDt"), QStringLiteral("GathPayTypeName"),
                            QStringLiteral("Orientation2"), QStringLiteral("Sum"), QStringLiteral("DeptNm"), QStringLiteral("OperationEmpNm"),
                            QStringLiteral("Memo")};
    // SELECT * brings in the whole view, so columns outside the list are hidden rather than left
    // out of the query.
    for (int i = 0; i < Entries.FieldCount(); ++i) Entries.Fields(i).SetVisible(shown.contains(Entries.Fields(i).FieldName(), Qt::CaseInsensitive));
    // Positions are given in ascending order, so placing one column does not shift those already
    // placed. A name the view lacks is skipped.
    for (int at = 0; at < shown.size(); ++at)
        if (TField* f = Entries.FindField(shown[at])) f->SetIndex(at);
    GridPageControl->setTabText(0, QStringLiteral("单据记录数：%1").arg(Entries.RecordCount()));
    // A search by company and party ends here, since its SQL has already left held entries out. A
    // number goes on to the check below only if it found something.
    if (number.isEmpty() || Entries.IsEmpty()) {
        if (!number.isEmpty()) MessageBox(this, QStringLiteral("无法找到单据，请输入正确的单据号码。"), QStringLiteral("出错"), MB_OK | MB_ICONERROR);
        return;
    }
    // The bill's entry is told by what holds it.
    Entries.First();
    QString held;
    // The first reason that applies gives the message: adjusted, then paid, then verified. With
    // OpenVerificationAllowed a verification number blocks only when BlStateMarkField reads 已核完.
    if (const QString a = FieldText(Entries, "AdjustBN"); !a.isEmpty()) held = QStringLiteral("该单据已被调账，调账单号：%1。").arg(a);
    else if (const QString p = FieldText(Entries, "PayBN"); !p.isEmpty()) held = QStringLiteral("该单据已被关联，收/付单据号：%1。").arg(p);
    else if (const QString v = FieldText(Entries, "MoneyVerifyNo"); !v.isEmpty() && !(OpenVerificationAllowed && FieldText(Entries, "BlStateMarkField") != u"已核完"))
        held = QStringLiteral("该单据已被核销，核销号：%1。").arg(v);
    if (held.isEmpty()) return;
    // Reopening with a condition that is never true keeps the columns but leaves no row, so the
    // refused entry cannot be returned by ChosenEntry.
    Entries.Close();
    Entries.SetCommandText(QStringLiteral("SELECT * FROM VCC010 WHERE 1=2"));
    Entries.Open();
    MessageBox(this, held, QStringLiteral("出错"), MB_OK | MB_ICONERROR);
}

QString TTCB005AppendQueryForm::ChosenEntry() const
{
    return Entries.Active() && !Entries.IsEmpty() ? FieldText(Entries, "CANo") : QString();
}

} // namespace orvia::modules::current
