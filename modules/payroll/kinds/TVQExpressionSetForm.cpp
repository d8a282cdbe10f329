/*
 * Builds the dialog that composes and checks one formula at a time, and keeps the widgets and item
 * lists between uses. Start has to run before each showing: it reloads the item tree, the stored
 * formulas and the parser's items, then puts the given formula in the text box. The tree, the
 * function box and the key pad feed the text through InsertText. The check button and the confirm
 * button share Validate, which parses the text into formula_ and then looks for loops through the
 * formulas collected by Start. Nothing here writes the formula back; DisplayFormula hands out the
 * text.
 */
#include "modules/payroll/kinds/TVQExpressionSetForm.h"

#include "framework/data/bills/BillSql.h"
#include "modules/payroll/formula/IncomeFormulas.h"
#include "modules/payroll/kinds/IncomeKindFormula.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace orvia::modules::payroll {

namespace {

// The first text is what the box lists, read as Latin-1, so it must stay ASCII; the second is
// UTF-8 and is what gets inserted. The empty first pair gives the box a neutral entry to rest on.
const std::pair<const char*, const char*> Functions[] = {
    {"", ""},
    {"AND()", "且(<条件表达式1>,<条件表达式2>,<条件表达式3>)"},
    {"OR()", "或(<条件表达式1>,<条件表达式2>,<条件表达式3>)"},
    {"Max()", "取最大值(数值1,数值2,数值3)"},
    {"Min()", "取最小值(数值1,数值2,数值3)"},
    {"Switch()", "取符合条件值(<条件表达式1>,<值1>,<条件表达式2>,<值2>)"},
};
// Order is layout: five keys to a row, so "4", at index 5, starts the second row and ">" at index
// 19 ends the fourth.
const char* const Keys[] = {"7", "8", "9", "+", "(", "4", "5", "6", "-", ")", "1", "2", "3", "*", "<", "0", ".", "=", "/", ">"};

} // namespace

TVQExpressionSetForm::TVQExpressionSetForm(TADOConnection& connection, QWidget* parent) : QDialog(parent), connection_(connection)
{
    setObjectName(QStringLiteral("VQExpressionSetForm"));
    setWindowTitle(QStringLiteral("公式编辑器"));
    resize(640, 460);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral(" 公式:"), this));
    chsExpressions = new QPlainTextEdit(this);
    chsExpressions->setObjectName(QStringLiteral("chsExpressions"));
    chsExpressions->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Key presses in the text box reach eventFilter only through this registration.
    chsExpressions->installEventFilter(this);
    layout->addWidget(chsExpressions);
    auto* middle = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral(" 可参与计算项目(双击选择):"), this));
    CalcItemTree = new QTreeWidget(this);
    CalcItemTree->setObjectName(QStringLiteral("CalcItemTree"));
    CalcItemTree->setHeaderHidden(true);
    left->addWidget(CalcItemTree);
    middle->addLayout(left, 1);
    auto* right = new QVBoxLayout;
    auto* functions = new QHBoxLayout;
    functions->addWidget(new QLabel(QStringLiteral("函数:"), this));
    cbbFunctionList = new QComboBox(this);
    cbbFunctionList->setObjectName(QStringLiteral("cbbFunctionList"));
    for (const auto& [shown, inserted] : Functions) cbbFunctionList->addItem(QString::fromLatin1(shown), QString::fromUtf8(inserted));
    functions->addWidget(cbbFunctionList, 1);
    right->addLayout(functions);
    auto* keys = new QGridLayout;
    int at = 0;
    for (const char* key : Keys) {
        auto* b = new QPushButton(QString::fromLatin1(key), this);
        // A focused auto-default button would take over as the dialog's default, and Enter would
        // then insert its character instead of confirming.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, key] { InsertText(QString::fromLatin1(key)); });
        keys->addWidget(b, at / 5, at % 5);
        ++at;
    }
    right->addLayout(keys);
    middle->addLayout(right, 1);
    layout->addLayout(middle);
    auto* buttons = new QHBoxLayout;
    btnValidExpressions = new QPushButton(QStringLiteral("校验公式"), this);
    btnOk = new QPushButton(QStringLiteral("确定"), this);
    btnOk->setDefault(true);
    auto* quit = new QPushButton(QStringLiteral("取消"), this);
    buttons->addWidget(btnValidExpressions);
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(quit);
    layout->addLayout(buttons);

    connect(CalcItemTree, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* node) {
        // A group heading has no parent, so double-clicking it inserts nothing; an item under a
        // group goes in as its name in brackets.
        if (node && node->parent() && node->childCount() == 0) InsertText(u'[' + node->text(0) + u']');
    });
    connect(cbbFunctionList, &QComboBox::activated, this, [this](int index) {
        // The neutral entry carries empty text and is skipped.
        if (const QString text = cbbFunctionList->itemData(index).toString(); !text.isEmpty()) InsertText(text);
    });
    connect(btnValidExpressions, &QPushButton::clicked, this, [this] {
        if (Validate()) messageBox(this, QStringLiteral("校验通过！"), captionHint());
    });
    connect(btnOk, &QPushButton::clicked, this, [this] {
        // A refused formula leaves the dialog open with the text as typed, so the user can correct
        // it.
        if (Validate()) accept();
    });
    connect(quit, &QPushButton::clicked, this, &QDialog::reject);
}

void TVQExpressionSetForm::Start(const QString& editedKey, const QString& storedFormula)
{
    editedKey_ = editedKey;
    setResult(QDialog::Rejected); // the editor is kept: the last formula's answer is not this one's
    stored_.clear();
    names_.clear();
    CalcItemTree->clear();
    QHash<QString, QTreeWidgetItem*> groups;
    auto rows = bills::openRows(connection_, QStringLiteral("SELECT KeyField, DisplayField, ParentKeyField, CalcExpressions FROM IVAC051_1"));
    for (rows->First(); !rows->Eof(); rows->Next()) {
        const QString key = rows->Fields(0).AsString().trimmed(), name = rows->Fields(1).AsString().trimmed();
        const QString parent = rows->Fields(2).AsString().trimmed();
        // A row without a parent key is a group: it gets a heading in the tree but no entry in
        // stored_ or names_, so it takes no part in the loop check.
        if (parent.isEmpty()) {
            auto* group = new QTreeWidgetItem(CalcItemTree, {name});
            groups.insert(key, group);
            continue;
        }
        new QTreeWidgetItem(groups.value(parent, CalcItemTree->invisibleRootItem()), {name});
        // Codes are lower-cased on the way in, so a lookup must lower-case its code too, as
        // Validate does with editedKey_.
        stored_.insert(key.toLower(), rows->Fields(3).AsString().trimmed());
        names_.insert(key.toLower(), name);
    }
    CalcItemTree->expandAll();
    // formula_ outlives a single edit, so the items of the previous run are dropped before the
    // current ones are loaded.
    formula_.ClearItems();
    LoadFormulaItems(connection_, formula_);
    formula_.SetExpression(storedFormula);
    chsExpressions->setPlainText(storedFormula.trimmed().isEmpty() ? QString() : formula_.DisplayExpression());
    chsExpressions->moveCursor(QTextCursor::End);
    // Setting the index from code does not raise activated, so this reset inserts no text.
    cbbFunctionList->setCurrentIndex(0);
}

void TVQExpressionSetForm::InsertText(const QString& text)
{
    // A selection in the text box is replaced: with "<条件表达式1>" of a template selected, the
    // inserted item takes that placeholder's place. The focus then returns from the clicked
    // widget, so typing can go on.
    chsExpressions->insertPlainText(text);
    chsExpressions->setFocus();
}

QTreeWidgetItem* TVQExpressionSetForm::ItemNode(const QString& name) const
{
    // Searches all levels, group headings included; when a name occurs more than once, the first
    // match is returned.
    const QList<QTreeWidgetItem*> found = CalcItemTree->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.front();
}

QString TVQExpressionSetForm::DisplayFormula() const { return chsExpressions->toPlainText().trimmed(); }

// A formula that parses over known items and reads the edited kind through no chain; an empty one removes it.
bool TVQExpressionSetForm::Validate()
{
    const QString typed = DisplayFormula();
    if (typed.isEmpty()) return true;
    // Parsing comes first because the reference check works on what was parsed. After success
    // formula_ holds the typed formula, and its stored form is read from there below.
    if (!formula_.SetDisplayExpression(typed) || !formula_.AllReferencesKnown()) {
        messageBox(this, QStringLiteral("公式不合法！"), captionHint());
        return false;
    }
    FormulaMap formulas;
    for (auto it = stored_.begin(); it != stored_.end(); ++it) formulas.insert(it.key(), it.value());
    // Inserted after the stored formulas so that the typed one replaces the edited kind's old one.
    // If 01 is typed to read 02 and the stored formula of 02 reads 01, the chain 01, 02, 01 is
    // found before anything is saved.
    formulas.insert(editedKey_.toLower(), formula_.Expression());
    try {
        // The expansion is run just for its exception; the result is dropped. A thrown QString is
        // reported as a loop, under the kind's display name or, where none is known, its code.
        expandFormula(editedKey_, formulas);
    } catch (const QString&) {
        messageBox(this, QStringLiteral("不能隐式或显式的循环调用函数：") + names_.value(editedKey_.toLower(), editedKey_), captionHint());
        return false;
    }
    return true;
}

// "@" is no part of a formula.
bool TVQExpressionSetForm::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true ends the event here, before the text box can insert the character.
    if (watched == chsExpressions && event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->text() == u"@") return true;
    return QDialog::eventFilter(watched, event);
}

} // namespace orvia::modules::payroll
