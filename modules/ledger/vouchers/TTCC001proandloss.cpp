/*
 * Asks for the four values of a profit and loss transfer and keeps them for the caller. FormShow
 * proposes a date, the user fills the boxes, and Accept checks them and copies them into the
 * private members that the getters return. The getters therefore hold a usable answer only after
 * the dialog has ended with mrOk.
 */
#include "modules/ledger/vouchers/TTCC001proandloss.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "platform/ui/Edits.h"
#include "platform/ui/MessageBox.h"

#include <QFormLayout>
#include <QPushButton>

namespace orvia::modules::ledger {

TTCC001proandloss::TTCC001proandloss(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("TCC001proandloss"));
    setCaption(QStringLiteral("损益结转"));
    auto* form = new QFormLayout(ClientArea());
    const auto lookup = [&](const char* name, const char* code) {
        auto* combo = new TvqLookUpComboBox2(ClientArea());
        combo->setObjectName(QLatin1String(name));
        combo->setDispatchCode(QLatin1String(code));
        return combo;
    };
    ComNo = lookup("ComNo", "TAF022");
    BlKindNo = lookup("BlKindNo", "TAF133");
    BlKindNo->setFilter(QStringLiteral("ID <> '11000'"));
    BlKindNo->setFiltered(true);
    VoucherCourse = new TDateEdit(ClientArea());
    VoucherCourse->setObjectName(QStringLiteral("VoucherCourse"));
    SubjectNo = lookup("SubjectNo", "TAF134_7");
    form->addRow(QStringLiteral("编制单位:"), ComNo);
    form->addRow(QStringLiteral("凭证类型:"), BlKindNo);
    form->addRow(QStringLiteral("凭证日期:"), VoucherCourse);
    form->addRow(QStringLiteral("本年利润科目:"), SubjectNo);
    QPushButton* ok = AddButton(QStringLiteral("BitBtn1"), QStringLiteral("确定"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] {
        if (Accept()) setModalResult(mrOk);
    });
}

void TTCC001proandloss::FormShow()
{
    TvqDialog::FormShow();
    // A date already in the box is kept when the dialog is shown again; without a data module
    // there is no connection to ask for the day.
    if (!DataModule() || !VoucherCourse->isEmpty()) return;
    const QDate today = GetServerDateTime(&DataModule()->DBConn).date();
    // Going to the first of the month, one month on and one day back gives the right end for
    // months of any length: 10 February 2024 becomes 1 February, 1 March, then 29 February.
    VoucherCourse->setDate(QDate(today.year(), today.month(), 1).addMonths(1).addDays(-1));
}

bool TTCC001proandloss::Accept()
{
    // Shows the text and returns false, so each check below can refuse and leave in one statement;
    // only the first missing value is reported.
    const auto refuse = [&](const char* text) {
        MessageBox(this, QString::fromUtf8(text), QStringLiteral("错误"), MB_OK | MB_ICONINFORMATION);
        return false;
    };
    if (ComNo->Value().trimmed().isEmpty()) return refuse("请选编制单位。");
    if (VoucherCourse->isEmpty()) return refuse("请选择凭证日期。");
    if (SubjectNo->Value().trimmed().isEmpty()) return refuse("请选择本年利润科目。");
    if (BlKindNo->Value().trimmed().isEmpty()) return refuse("请选择凭证类型。");
    // Copied only after every check has passed, so a refused attempt leaves the earlier answer
    // unchanged.
    m_company = ComNo->Value().trimmed();
    m_type = BlKindNo->Value().trimmed();
    m_day = VoucherCourse->date();
    m_subject = SubjectNo->Value().trimmed();
    return true;
}

} // namespace orvia::modules::ledger
