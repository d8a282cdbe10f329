/*
 * Builds a formula as plain text out of typed input, sign buttons and lines of the function list.
 * ReloadFunctions has to run before LoadFunction, which fills the list from what was read and puts
 * the formula into the edit. Button insertions go through InsertText at m_caret, which the event
 * filter keeps while the edit is without focus. A change of the text renews the translation, and
 * OK closes the dialog only when the check finds nothing to refuse.
 */
#include "modules/reports/userfunctions/TTAF150Dialog.h"

#include "modules/reports/userfunctions/TTAF150Rule.h"

#include "platform/ui/MessageBox.h"

#include <QEvent>
#include <algorithm>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace orvia::modules::userfunctions {

TTAF150Dialog::TTAF150Dialog(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("TAF150Dialog"));
    setWindowTitle(QStringLiteral("函数公式设置"));
    auto* grid = new QGridLayout(ClientArea());
    grid->addWidget(new QLabel(QStringLiteral("已有函数:"), ClientArea()), 0, 0);
    ListBox = new QListWidget(ClientArea());
    ListBox->setObjectName(QStringLiteral("ListBox"));
    grid->addWidget(ListBox, 1, 0, 6, 1);
    Button1 = new QPushButton(QStringLiteral(">>"), ClientArea());
    Button1->setObjectName(QStringLiteral("Button1"));
    grid->addWidget(Button1, 1, 1);
    int i = 0;
    for (const char* sign : {"+", "-", "*", "/", "(", ")"}) {
        auto* b = new QPushButton(QString::fromLatin1(sign), ClientArea());
        b->setObjectName(QStringLiteral("Button%1").arg(i + 2));
        connect(b, &QPushButton::clicked, this, [this, s = QString::fromLatin1(sign)] { InsertText(s); });
        // The six signs fill rows 2 to 4 in pairs: the fourth, "/", has i = 3 and lands in row 3,
        // column 2, as Button5.
        grid->addWidget(b, 2 + i / 2, 1 + i % 2);
        ++i;
    }
    Button8 = new QPushButton(QStringLiteral("清除"), ClientArea());
    Button8->setObjectName(QStringLiteral("Button8"));
    grid->addWidget(Button8, 5, 1);
    grid->addWidget(new QLabel(QStringLiteral("公式:"), ClientArea()), 7, 0);
    Expressions = new QLineEdit(ClientArea());
    Expressions->setObjectName(QStringLiteral("Expressions"));
    Expressions->installEventFilter(this);
    grid->addWidget(Expressions, 8, 0, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("中文公式:"), ClientArea()), 9, 0);
    ChineseFormula = new QLineEdit(ClientArea());
    ChineseFormula->setObjectName(QStringLiteral("ChineseFormula"));
    ChineseFormula->setReadOnly(true);
    grid->addWidget(ChineseFormula, 10, 0, 1, 3);

    BitBtn1 = AddButton(QStringLiteral("BitBtn1"), QStringLiteral("确定"));
    connect(BitBtn1, &QPushButton::clicked, this, [this] { accept(); });
    connect(btnCancel(), &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });
    connect(Button1, &QPushButton::clicked, this, [this] { insertChosen(); });
    connect(ListBox, &QListWidget::itemDoubleClicked, this, [this] { insertChosen(); });
    connect(Button8, &QPushButton::clicked, this, [this] {
        Expressions->clear();
        m_caret = 0;
    });
    // Fires for typed and for set text alike, and translates with the FormNo held at that moment.
    connect(Expressions, &QLineEdit::textChanged, this,
            [this](const QString& text) { ChineseFormula->setText(m_functions.TranslateExpression(FormNo, text)); });
}

void TTAF150Dialog::ReloadFunctions(TADOConnection& connection) { m_functions = TTAF150Rule::ReadFunctions(connection); }

void TTAF150Dialog::LoadFunction(const QString& formNo, const QString& functionNo, const QString& formula)
{
    // Both numbers are set before the list and the text, because OfferedLines and the translation
    // triggered by setText read them.
    FormNo = formNo.trimmed();
    FunctionNo = functionNo.trimmed();
    ListBox->clear();
    ListBox->addItems(m_functions.OfferedLines(FormNo, FunctionNo));
    Expressions->setText(formula);
    // The first insertion is appended to the loaded formula.
    m_caret = int(formula.size());
}

QString TTAF150Dialog::GetExpression() const { return Expressions->text(); }

void TTAF150Dialog::InsertText(const QString& text)
{
    QString formula = Expressions->text();
    // The kept caret may lie beyond a text that has since become shorter. With "A+B" and caret 2,
    // inserting "(" gives "A+(B" and caret 3.
    const int at = std::clamp(m_caret, 0, int(formula.size()));
    formula.insert(at, text);
    Expressions->setText(formula);
    // Set before setFocus, since the focus-in handler puts the cursor at m_caret; setText alone
    // would leave it at the end.
    m_caret = at + int(text.size());
    Expressions->setFocus();
    Expressions->setCursorPosition(m_caret);
}

bool TTAF150Dialog::eventFilter(QObject* watched, QEvent* event)
{
    // Leaving the formula keeps its caret for the buttons' insertions; entering it puts the caret back.
    if (watched == Expressions && event->type() == QEvent::FocusOut) {
        m_caret = Expressions->cursorPosition();
        Expressions->deselect();
    } else if (watched == Expressions && event->type() == QEvent::FocusIn) {
        Expressions->setCursorPosition(m_caret);
    }
    // The event is only observed and still goes on to the edit.
    return TvqDialog::eventFilter(watched, event);
}

void TTAF150Dialog::insertChosen()
{
    if (ListBox->count() == 0 || !ListBox->currentItem())
        return;
    const QString line = ListBox->currentItem()->text();
    // Only the part before the first blank enters the formula: "Y12 Total" inserts "Y12".
    const int blank = int(line.indexOf(u' '));
    InsertText(blank < 0 ? line : line.left(blank));
}

void TTAF150Dialog::accept()
{
    // A refusal leaves the dialog open with the formula as typed, so it can be corrected.
    if (const auto refused = m_functions.CheckExpression(FormNo, FunctionNo, GetExpression())) {
        messageBox(this, *refused, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    setModalResult(mrOk);
}

} // namespace orvia::modules::userfunctions
