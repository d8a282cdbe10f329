/*
 * Collects one set of credit terms and writes it as a line for each customer in CustNoList.
 * CustNoList has to be filled before LoadCustomers runs; the list box is for display, and the save
 * reads CustNoList itself. The departments are held twice, as numbers in DeptNos and as names in a
 * read-only field, and the save takes the numbers. A failed check shows its phrase and keeps the
 * dialog open; once the write has been attempted, the dialog closes.
 */
#include "modules/customers/credit/TTAF217_1Form.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/customers/common/CustomerRoutines.h"
#include "modules/customers/credit/TCreditDepartments.h"
#include "framework/forms/TvqRootForm.h"
#include "platform/ui/MessageBox.h"

#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace orvia::modules::customers {

TTAF217_1Form::TTAF217_1Form(TvqRootForm& host) : QDialog(&host), m_host(host)
{
    setObjectName(QStringLiteral("TAF217_1Form"));
    setWindowTitle(QStringLiteral("信誉设置  新增"));
    auto* form = new QFormLayout(this);
    CustNoListBox = new QListWidget(this);
    CustNoListBox->setObjectName(QStringLiteral("CustNoListBox"));
    form->addRow(QStringLiteral("客户:"), CustNoListBox);
    CredStandingSum = new QLineEdit(this);
    CredStandingSum->setObjectName(QStringLiteral("CredStandingSum"));
    form->addRow(QStringLiteral("信誉金额:"), CredStandingSum);
    VolidPeriod = new QDateEdit(this);
    VolidPeriod->setObjectName(QStringLiteral("VolidPeriod"));
    VolidPeriod->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    VolidPeriod->setSpecialValueText(QStringLiteral(" "));
    VolidPeriod->setMinimumDate(QDate(1900, 1, 1));
    // The minimum date stands for "no date entered": a QDateEdit shows its special text, here a
    // blank, while it holds its minimum. btnSaveClick compares with the same minimum to find the
    // date missing, so 1900-01-01 cannot be entered as a real date.
    VolidPeriod->setDate(VolidPeriod->minimumDate());
    form->addRow(QStringLiteral("有效期:"), VolidPeriod);
    CredStandingPeriodLimit = new QLineEdit(this);
    CredStandingPeriodLimit->setObjectName(QStringLiteral("CredStandingPeriodLimit"));
    form->addRow(QStringLiteral("信誉期限:"), CredStandingPeriodLimit);
    auto* kinds = new QHBoxLayout;
    FixedCredit = new QRadioButton(QStringLiteral("固定信誉"), this);
    TemporaryCredit = new QRadioButton(QStringLiteral("临时信誉"), this);
    FixedCredit->setChecked(true);
    kinds->addWidget(FixedCredit);
    kinds->addWidget(TemporaryCredit);
    form->addRow(QStringLiteral("信誉类型:"), kinds);
    OperationDeptList = new QLineEdit(this);
    OperationDeptList->setObjectName(QStringLiteral("OperationDeptList"));
    OperationDeptList->setReadOnly(true);
    auto* depts = new QHBoxLayout;
    depts->addWidget(OperationDeptList, 1);
    auto* choose = new QPushButton(QStringLiteral("..."), this);
    choose->setObjectName(QStringLiteral("DeptListButton"));
    depts->addWidget(choose);
    form->addRow(QStringLiteral("业务部门:"), depts);
    connect(choose, &QPushButton::clicked, this, [this] { DeptListCustomDlg(); });
    OperationCom = new TvqLookUpComboBox2(this);
    OperationCom->setObjectName(QStringLiteral("OperationCom"));
    OperationCom->setDispatchCode(QStringLiteral("TAF022_NAll"));
    LimitToCreditCompanies(host, *OperationCom);
    form->addRow(QStringLiteral("业务公司:"), OperationCom);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole)->setObjectName(QStringLiteral("btnSave"));
    buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("btnCancel"));
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { btnSaveClick(); });
    // However it is closed, the caller refreshes.
    connect(buttons, &QDialogButtonBox::rejected, this, [this] { done(QDialog::Accepted); });
}

void TTAF217_1Form::DeptListCustomDlg()
{
    // The chooser works on a copy, so leaving it without a choice keeps DeptNos as it was.
    QString chosen = DeptNos;
    if (!ChooseDepartments(m_host, CreditObject, chosen, RunChooser)) return;
    DeptNos = chosen;
    if (!chosen.isEmpty()) OperationDeptList->setText(DepartmentNames(m_host.DataModule()->DBConn, chosen));
}

void TTAF217_1Form::LoadCustomers()
{
    CustNoListBox->clear();
    // Without customers the query is skipped, since an IN with nothing between its brackets is not
    // valid SQL. The box has been cleared by then, so no names of an earlier list remain.
    if (CustNoList.isEmpty()) return;
    bills::SqlArgs args;
    // inList fills args as well as returning the text for the brackets, so it has to run before
    // openRows takes both.
    const QString in = inList(CustNoList, args);
    auto rows = bills::openRows(m_host.DataModule()->DBConn, QStringLiteral("SELECT CAUnitNm FROM TAF071 WHERE CAUnitNo IN (%1)").arg(in), args);
    for (rows->First(); !rows->Eof(); rows->Next()) CustNoListBox->addItem(fieldText(*rows, QStringLiteral("CAUnitNm")));
}

// Shows the phrase under a title made of phrase 7008 and the number, and hands the text back, so
// that a check can report and leave in one return.
QString TTAF217_1Form::say(int phrase)
{
    const QString text = m_host.GetPhrase(phrase);
    m_host.MessageBox(this, text, m_host.GetPhrase(7008) + QString::number(phrase), MB_OK | MB_ICONINFORMATION);
    return text;
}

QString TTAF217_1Form::btnSaveClick()
{
    bool sumOk = false, periodOk = false;
    const std::optional<Currency> sum = Currency::parse(CredStandingSum->text().trimmed());
    sumOk = sum.has_value();
    // A period must be a whole number: "30" gives 30, while "30.5" or "30天" leaves periodOk false
    // and ends in phrase 8158.
    const int period = CredStandingPeriodLimit->text().trimmed().toInt(&periodOk);
    if (VolidPeriod->date() == VolidPeriod->minimumDate()) return say(8155);
    if (CredStandingSum->text().trimmed().isEmpty() || !sumOk) return say(8157);
    if (CredStandingPeriodLimit->text().trimmed().isEmpty() || !periodOk) return say(8158);
    // Built after the checks because *sum may be read only when the amount was parsed. The
    // department numbers are split into keys and joined again with commas.
    CreditLineValues values{FixedCredit->isChecked(), *sum, period, VolidPeriod->date(), keyList(DeptNos).join(u','),
                            OperationCom->Value().trimmed()};
    const QString shown = WriteCreditLines(
        m_host, this, [&] { addCreditLines(m_host.DataModule()->DBConn, CustNoList, values, m_host.DataModule()->LoginInfo.HandlerNo); });
    done(QDialog::Accepted);
    return shown;
}

} // namespace orvia::modules::customers
