/*
 * Shows and stores three payroll settings as pairs of radio buttons: granting, paying and the way
 * of paying. FormCreate builds the controls and starts in viewing mode (0), and FormShow loads the
 * stored values. The set button switches to editing (1), from which OK saves and cancel reloads.
 * Granting cannot be switched off while ungranted documents exist, which is tested both at the
 * click and at the save.
 */
#include "modules/payroll/settings/TTAS007_WageForm.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/ConfigTexts.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/payroll/common/PayrollRoutines.h"
#include "platform/ui/MessageBox.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace orvia::modules::payroll {

namespace {

const QString GrantExp = QStringLiteral("启用发放时，系统显示\"发放\"、\"取消发放\"操作，由用户手工执行发放和取消发放；否则，系统隐藏\"发放\"、\"取消发放\"操作。默认不启用。");
const QString PayExp = QStringLiteral("启用支付时，系统显示\"支付\"操作；否则，不显示。默认不启用。");
const QString PayTypeExp = QStringLiteral("\"支付方式。DirectPay:直接支付,FunPay:从资金支付;\"");

} // namespace

TTAS007_WageForm::TTAS007_WageForm(QWidget* parent) : TvqRootForm(parent)
{
    setObjectName(QStringLiteral("TAS007_WageForm"));
    setWindowTitle(QStringLiteral("功能配置"));
}

void TTAS007_WageForm::FormCreate()
{
    TvqRootForm::FormCreate();
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(QStringLiteral("功能配置"), this);
    auto* rows = new QFormLayout(group);
    // Each pair needs its own QButtonGroup. The buttons share one parent, and Qt would otherwise
    // treat all six as a single exclusive set, so that choosing a payment option would clear the
    // grant option.
    const auto pair = [&](const char* caption, const char* on, const char* off, QRadioButton*& first, QRadioButton*& second) {
        auto* row = new QHBoxLayout;
        first = new QRadioButton(QString::fromUtf8(on), group);
        second = new QRadioButton(QString::fromUtf8(off), group);
        auto* buttons = new QButtonGroup(group);
        buttons->addButton(first);
        buttons->addButton(second);
        row->addWidget(first);
        row->addWidget(second);
        row->addStretch();
        rows->addRow(QString::fromUtf8(caption), row);
    };
    pair("发放：", "启用", "不启用", GrantOn, GrantOff);
    pair("支付：", "启用", "不启用", PayOn, PayOff);
    pair("支付方式：", "直接支付", "从资金支付", DirectPay, FunPay);
    layout->addWidget(group);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    btnSet = new QPushButton(QStringLiteral("设置"), this);
    btnOk = new QPushButton(QStringLiteral("确定"), this);
    btnCancel = new QPushButton(QStringLiteral("取消"), this);
    for (QPushButton* b : {btnSet, btnOk, btnCancel}) buttons->addWidget(b);
    layout->addLayout(buttons);
    layout->addStretch();
    connect(btnSet, &QPushButton::clicked, this, [this] { SetMode(1); });
    // Reloading drops the choices made since editing began.
    connect(btnCancel, &QPushButton::clicked, this, [this] {
        SetMode(0);
        Load();
    });
    connect(btnOk, &QPushButton::clicked, this, &TTAS007_WageForm::Save);
    // clicked fires for the user's action but not for setChecked, so neither Load nor the switch
    // back to GrantOn runs the check again.
    connect(GrantOff, &QRadioButton::clicked, this, [this] {
        if (grantOffRefused()) GrantOn->setChecked(true);
    });
    // toggled, unlike clicked, also follows setChecked, so the way of paying is enabled or
    // disabled when Load changes the pair too.
    for (QRadioButton* b : {PayOn, PayOff})
        connect(b, &QRadioButton::toggled, this, [this] {
            DirectPay->setEnabled(PayOn->isChecked());
            FunPay->setEnabled(PayOn->isChecked());
        });
    // SetMode dereferences the radio buttons and the three push buttons, so it must come after
    // they are all created.
    SetMode(0);
}

void TTAS007_WageForm::FormShow()
{
    TvqRootForm::FormShow();
    if (DataModule()) Load();
}

void TTAS007_WageForm::Load()
{
    TADOConnection& conn = DataModule()->DBConn;
    (IsGrantEnabled(conn) ? GrantOn : GrantOff)->setChecked(true);
    (IsPayEnabled(conn) ? PayOn : PayOff)->setChecked(true);
    (GetWagePayType(conn) == u"DirectPay" ? DirectPay : FunPay)->setChecked(true);
    // Set directly because toggled stays silent when the loaded value equals the one already
    // checked.
    DirectPay->setEnabled(PayOn->isChecked());
    FunPay->setEnabled(PayOn->isChecked());
}

// The radio buttons are not disabled, which would grey them: mouse events pass through them, and
// without focus the keyboard cannot change them either.
void TTAS007_WageForm::SetMode(int mode)
{
    // Viewing, the choices show but take no click.
    for (QRadioButton* b : {GrantOn, GrantOff, PayOn, PayOff, DirectPay, FunPay}) {
        b->setAttribute(Qt::WA_TransparentForMouseEvents, mode == 0);
        b->setFocusPolicy(mode == 0 ? Qt::NoFocus : Qt::StrongFocus);
    }
    btnSet->setVisible(mode == 0);
    btnOk->setVisible(mode == 1);
    btnCancel->setVisible(mode == 1);
}

bool TTAS007_WageForm::grantOffRefused()
{
    if (!GrantOff->isChecked()) return false;
    // One row is enough to refuse. The ISNULL calls matter because a comparison with null is not
    // true in SQL: a document with no GrantState counts as ungranted, and one with no SplitMark is
    // still included. Rows marked 'T' are left out.
    if (bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT TOP 1 ID FROM TCE002 WHERE ISNULL(GrantState, 0) = 0 AND ISNULL(SplitMark, '') <> 'T'"))
            ->IsEmpty())
        return false;
    messageBox(this, QStringLiteral("存在未发放单据，不能停用发放模块！"), captionHint(), MB_OK | MB_ICONINFORMATION);
    return true;
}

void TTAS007_WageForm::Save()
{
    // Tested again because ungranted documents may have appeared since the click, or GrantOff may
    // have been loaded rather than clicked. The user has already been told why when this returns.
    if (grantOffRefused()) return;
    try {
        SaveSysCfgText(QStringLiteral("WAGE_PAYTYPE"), FunPay->isChecked() ? QStringLiteral("FunPay") : QStringLiteral("DirectPay"), PayTypeExp, 2);
        SaveSysCfgText(QStringLiteral("IFSTARTGRANT"), GrantOff->isChecked() ? QStringLiteral("停用") : QStringLiteral("启用"), GrantExp, 2);
        SaveSysCfgText(QStringLiteral("IFSTARTPAY"), PayOff->isChecked() ? QStringLiteral("停用") : QStringLiteral("启用"), PayExp, 2);
    } catch (const std::exception&) {
        // The form stays in editing mode with the choices as they were, so the user can try again.
        messageBox(this, QStringLiteral("设置失败！"), captionHint(), MB_OK | MB_ICONERROR);
        return;
    }
    // Reading the settings back makes the form show what is stored rather than what was clicked.
    SetMode(0);
    Load();
    messageBox(this, QStringLiteral("设置成功！"), captionHint(), MB_OK | MB_ICONINFORMATION);
}

} // namespace orvia::modules::payroll
