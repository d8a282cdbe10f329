/*
 * Asks for the two numbers of the formula (total days + correction) * amount and hands them back
 * as text. A caller fills the edits with SetParts, shows the dialog and reads Parts after mrOk;
 * the formula itself is not put together here.
 */
#include "modules/expenses/travel/TTAC021ExpressionsDlg.h"

#include "framework/controls/content/TVQNumEdit.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvia::modules::expenses {

namespace {

// A number as the edit shows it, without the trailing zeros of its decimals.
QString typed(const TVQNumEdit& edit)
{
    QString t = edit.text().trimmed();
    if (t.isEmpty()) return QStringLiteral("0");
    // Only decimals lose their zeros: 2.50 becomes 2.5 and 3.000 becomes 3, but 100 has no point
    // and stays as it is.
    if (t.contains(u'.')) {
        while (t.endsWith(u'0')) t.chop(1);
        if (t.endsWith(u'.')) t.chop(1);
    }
    // A lone point or minus sign leaves no number behind, so it counts as 0 too.
    return t.isEmpty() || t == QLatin1String("-") ? QStringLiteral("0") : t;
}

} // namespace

TTAC021ExpressionsDlg::TTAC021ExpressionsDlg(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("TAC021ExpressionsDlg"));
    setWindowTitle(QStringLiteral("设置公式"));
    auto* layout = new QVBoxLayout(ClientArea());
    layout->addWidget(new QLabel(QStringLiteral("公式： ( 总天数 + 修正天数 ) * 金额"), ClientArea()));
    auto* line = new QHBoxLayout;
    layout->addLayout(line);
    const auto sign = [&](const char* text) { line->addWidget(new QLabel(QString::fromUtf8(text), ClientArea())); };
    sign("(");
    VQNumEdit1 = new QComboBox(ClientArea());
    VQNumEdit1->setObjectName(QStringLiteral("VQNumEdit1"));
    // The only variable there is, so the box is disabled and merely shows it.
    VQNumEdit1->addItem(QStringLiteral("总天数"), QStringLiteral("TOTALDAY"));
    VQNumEdit1->setEnabled(false);
    line->addWidget(VQNumEdit1);
    sign("+");
    // Both numbers take up to four decimals and show a prompt while they are empty.
    const auto number = [&](const char* name) {
        auto* edit = new TVQNumEdit(ClientArea());
        edit->setObjectName(QString::fromLatin1(name));
        edit->SetDecimal(4);
        edit->SetNullText(QStringLiteral("请输入数字"));
        line->addWidget(edit);
        return edit;
    };
    VQNumEdit2 = number("VQNumEdit2");
    sign("天");
    sign(")");
    sign("*");
    VQNumEdit3 = number("VQNumEdit3");
    layout->addStretch(1);
    BitBtn1 = AddButton(QStringLiteral("BitBtn1"), QStringLiteral("确定"));
    connect(BitBtn1, &QPushButton::clicked, this, [this] {
        // An empty correction or amount is 0.
        for (TVQNumEdit* edit : {VQNumEdit2, VQNumEdit3})
            if (edit->text().trimmed().isEmpty()) edit->setText(QStringLiteral("0"));
        // Set after the loop, so the edits already show the 0 that an empty one stands for.
        setModalResult(mrOk);
    });
    SetModalSize({420, 160});
}

void TTAC021ExpressionsDlg::FormShow()
{
    TvqDialog::FormShow();
    VQNumEdit1->setCurrentIndex(0);
    // The first edit the user can type in, since the variable before it is fixed.
    VQNumEdit2->setFocus();
}

void TTAC021ExpressionsDlg::SetParts(const TravelFormulaParts& parts)
{
    VQNumEdit2->setText(parts.correction);
    VQNumEdit3->setText(parts.amount);
}

// Also normalises what was typed, so the text can differ from the edits: 1.5000 comes back as 1.5.
TravelFormulaParts TTAC021ExpressionsDlg::Parts() const { return {typed(*VQNumEdit2), typed(*VQNumEdit3)}; }

} // namespace orvia::modules::expenses
