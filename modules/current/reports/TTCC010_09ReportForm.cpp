/*
 * Lists receivables by responsible department and person from the stored procedure RCC010_09, with
 * the totals due, received and open below. Changing a condition does not query; the query button
 * does, and FormShow does so once after filling the boxes. Only the view box acts at once, by
 * refilling the parties on offer. RunQuery turns the boxes into parameters, opens the list through
 * OpenChecked and adds up the rows.
 */
#include "modules/current/reports/TTCC010_09ReportForm.h"

#include "modules/current/common/ListWindows.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/DataInterface.h"
#include "framework/data/datamodules/TvqDM.h"
#include "platform/db/Field.h"
#include "protocol/TParameters.h"

#include <QCheckBox>
#include <QComboBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace orvia::modules::current {

namespace {

// A null caption leaves the field with the label that SetFieldLabels gave it.
const ShownColumn Columns[] = {{"DutyDeptNm", u"责任部门"}, {"DutyManNm", u"责任人"},     {"OperationDt", nullptr},  {"ComNm", nullptr},
               {"SquareManName", u"结算人"}, {"BlKindName", nullptr},     {"BlNo", nullptr},         {"Sum", u"应收金额"},
               {"VerifySum", u"已收金额"},   {"NOVerifySum1", u"未收金额"}, {"AccountAge", u"账龄(天)"}, {"ContractNo", u"合同号"},
               {"MoneyVerifyNo", u"核销号"}, {"DeptNm", nullptr},         {"OperationEmpNm", nullptr}, {"Memo", nullptr},
               {"HangMarkStr", u"挂起"}};

// The query must select the key first and the text second. clear drops the earlier choice, and the
// first item added to the empty box becomes current, so the box always comes back at "<全  部>" with
// an empty key.
void fill(QComboBox& box, TADOConnection& connection, const QString& sql)
{
    box.clear();
    box.addItem(QStringLiteral("<全  部>"), QString());
    auto rows = bills::openRows(connection, sql);
    for (rows->First(); !rows->Eof(); rows->Next()) box.addItem(rows->Fields(1).AsString().trimmed(), rows->Fields(0).AsString().trimmed());
}

} // namespace

TTCC010_09ReportForm::TTCC010_09ReportForm(QWidget* parent)
    : TCurrentListForm(QStringLiteral("TTCC010_09ReportForm"), QStringLiteral("部门应收统计表"), parent)
{
    AddLabel(u"公司:");
    QComNo = AddCondition(new QComboBox, "QComNo");
    AddLabel(u"责任部门:");
    QDutyDeptNo = AddCondition(new QComboBox, "QDutyDeptNo");
    AddLabel(u"责任人:");
    QDutyManNo = AddCondition(new QComboBox, "QDutyManNo");
    AddLabel(u"查看:");
    QView = AddCondition(new QComboBox, "QView");
    // The item data is sent as @View and also picks the kind of party in fillParties, so both
    // places depend on the same codes.
    QView->addItem(QStringLiteral("全部"), QString());
    QView->addItem(QStringLiteral("客户"), QStringLiteral("WLDW"));
    QView->addItem(QStringLiteral("公司"), QStringLiteral("GS"));
    AddLabel(u"结算人:");
    QSquareManNo = AddCondition(new QComboBox, "QSquareManNo");
    // The parties offered are those of the view; a change of the view clears the choice.
    connect(QView, &QComboBox::currentIndexChanged, this, [this] { fillParties(); });
    AddLabel(u"账龄(天):");
    AccountAgeFrom = AddCondition(new QLineEdit, "AccountAgeFrom");
    AddLabel(u"到");
    AccountAgeTo = AddCondition(new QLineEdit, "AccountAgeTo");
    // Only whole numbers from 0 to 1000000 can be typed. An empty box is possible too and is sent
    // as an empty text. Each validator is owned by its edit.
    for (QLineEdit* e : {AccountAgeFrom, AccountAgeTo}) e->setValidator(new QIntValidator(0, 1000000, e));
    AddLabel(u"收款状态:");
    const char* names[] = {"State1", "State2", "State3"};
    const char16_t* texts[] = {u"未收", u"未收完", u"已收"};
    // The position gives the state's number: box i is sent as i + 1. 未收 and 未收完 are ticked at
    // first, 已收 is not.
    for (int i = 0; i < 3; ++i) {
        States[i] = AddCondition(new QCheckBox(QString::fromUtf16(texts[i])), names[i]);
        States[i]->setChecked(i < 2);
    }
    ZeroBox = AddCondition(new QCheckBox(QStringLiteral("显示未结金额为零的记录")), "ZeroBox");
    ZeroBox->setChecked(true);
    CheckVerifySum = AddCondition(new QCheckBox(QStringLiteral("应收核销未结")), "CheckVerifySum");
    CheckVerifySum->setChecked(true);
    CheckApport = AddCondition(new QCheckBox(QStringLiteral("应收分摊未结")), "CheckApport");
    IncludeHangUpData = AddCondition(new QCheckBox(QStringLiteral("含挂起")), "IncludeHangUpData");
    IncludeHangUpData->setChecked(true);
    HangUpMark = AddCondition(new QCheckBox(QStringLiteral("不含挂起")), "HangUpMark");
    AddLabel(u"合同号:");
    QContractNo = AddCondition(new QLineEdit, "QContractNo");
    // Lets any text be typed except an apostrophe.
    QContractNo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^']*")), QContractNo));
    BtnQuery = AddCondition(new QPushButton(QStringLiteral("查询")), "BtnQuery");
    AddList(ResultDataset);
    // pair only links later clicks and sets nothing itself, so each pair must already have exactly
    // one box ticked; the defaults above see to that.
    pair(CheckVerifySum, CheckApport);
    pair(IncludeHangUpData, HangUpMark);
    AddQuery(BtnQuery, [this] { RunQuery(); });
}

// Exactly one of the two stays ticked.
void TTCC010_09ReportForm::pair(QCheckBox* a, QCheckBox* b)
{
    // clicked is emitted for the user's clicks and not by setChecked, so the two handlers do not
    // call each other. The partner serves as the context object, which ends the connection when
    // either box is destroyed.
    connect(a, &QCheckBox::clicked, b, [a, b] { b->setChecked(!a->isChecked()); });
    connect(b, &QCheckBox::clicked, a, [a, b] { a->setChecked(!b->isChecked()); });
}

void TTCC010_09ReportForm::FormShow()
{
    TCurrentListForm::FormShow();
    // The boxes are filled once; a later show keeps the user's conditions and the rows already
    // read.
    if (!DataModule() || QComNo->count() > 0) return;
    FillCompanies(*QComNo, DataModule()->DBConn, true);
    fill(*QDutyDeptNo, DataModule()->DBConn, QStringLiteral("SELECT DeptNo, DeptNm FROM TAF066 ORDER BY NoPath"));
    fill(*QDutyManNo, DataModule()->DBConn, QStringLiteral("SELECT EmpNo, EmpNm FROM TAF074 ORDER BY EmpNo"));
    // The view box got its items before its handler was connected, so the first list of parties
    // has to be asked for here, before the query reads the box.
    fillParties();
    RunQuery();
}

void TTCC010_09ReportForm::fillParties()
{
    // Also reached from the view box's signal, which can come when there is no data module.
    if (!DataModule()) return;
    // The view is only compared with the known codes and picks one of three fixed conditions; its
    // text does not enter the SQL. With "全部" both kinds are listed. The key joined by the query,
    // such as GS_001, is later sent whole as @SquareMan.
    const QString view = QView->currentData().toString();
    // A party is its kind and its number: a company and a unit may share a number.
    fill(*QSquareManNo, DataModule()->DBConn,
         QStringLiteral("SELECT SquareManTypeNo || '_' || SquareManNo, SquareManName FROM VAF120 WHERE SquareManTypeNo %1 "
                        "ORDER BY SquareManTypeNo, SquareManNo")
             .arg(view == u"GS" ? QStringLiteral("= 'GS'") : view == u"WLDW" ? QStringLiteral("= 'WLDW'") : QStringLiteral("IN ('GS', 'WLDW')")));
}

void TTCC010_09ReportForm::RunQuery()
{
    if (!DataModule()) return;
    // Hands all conditions over as a function, which OpenChecked receives together with the
    // dataset to open.
    const auto prepare = [this](TADOStoredProc& proc) {
        proc.Prepare(DataModule()->DBConn, QStringLiteral("RCC010_09;1"));
        TParameters& p = proc.Parameters();
        const auto set = [&](const char* name, const Variant& v) { p.ParamByName(QString::fromLatin1(name)).SetValue(v); };
        set("@ComNo", QComNo->currentData().toString());
        set("@DutyDeptNo", QDutyDeptNo->currentData().toString());
        set("@DutyManNo", QDutyManNo->currentData().toString());
        set("@View", QView->currentData().toString());
        set("@SquareMan", QSquareManNo->currentData().toString());
        // The ticked states become a comma list: the first two give "1,2", and none ticked gives
        // an empty text. The age bounds below are likewise sent as text, which keeps an empty
        // bound distinct from 0. Of each linked pair one box is read, since the other is its
        // opposite.
        QStringList states;
        for (int i = 0; i < 3; ++i)
            if (States[i]->isChecked()) states << QString::number(i + 1);
        set("@States", states.join(u','));
        set("@WithZero", ZeroBox->isChecked() ? 1 : 0);
        set("@Apport", CheckApport->isChecked() ? 1 : 0);
        set("@WithoutHung", HangUpMark->isChecked() ? 1 : 0);
        set("@ContractNo", QContractNo->text().trimmed());
        set("@AgeFrom", AccountAgeFrom->text().trimmed());
        set("@AgeTo", AccountAgeTo->text().trimmed());
    };
    // When opening is refused, the columns and the sums line stay as they were.
    if (!OpenChecked(*this, ResultDataset, prepare)) return;
    SetFieldLabels(ResultDataset, QStringLiteral("VCC010"));
    ShowColumns(*gridResult, ResultDataset, Columns);
    // Local, so each reading starts from zero and an empty list shows zeros. The open total adds
    // the procedure's own NOVerifySum1 and is not worked out as due less received.
    Currency sum, verified, open;
    for (ResultDataset.First(); !ResultDataset.Eof(); ResultDataset.Next()) {
        sum += ResultDataset.FieldByName(QStringLiteral("Sum")).AsCurrency();
        verified += ResultDataset.FieldByName(QStringLiteral("VerifySum")).AsCurrency();
        open += ResultDataset.FieldByName(QStringLiteral("NOVerifySum1")).AsCurrency();
    }
    // Puts the dataset back on its first row after the loop has run to the end.
    ResultDataset.First();
    LabelSums->setText(QStringLiteral("合计:  应收 %1  已收 %2  未收 %3").arg(MoneyText(sum), MoneyText(verified), MoneyText(open)));
}

} // namespace orvia::modules::current
