/*
 * Lets the user edit a report formula as readable text while the callers keep the stored codes.
 * InitExpression takes the stored text, splits it into tokens and inserts the display form of each
 * at the remembered caret position. The insert buttons ask the choices callbacks for codes, and
 * most of these take the same path. A text change makes m_info mark up the formula again, and
 * CaretMoved uses that markup to find the current item and to enable the buttons. GetExpression
 * goes the other way, turning the display text into the stored form and checking it before OK may
 * close the dialog.
 */
#include "modules/reports/budget/formulas/TvqExpressSetForm.h"

#include "modules/reports/budget/formulas/TTAF224SelectFrm.h"
#include "modules/reports/budget/pickers/ReportPickers.h"
#include "modules/reports/budget/pickers/TTAF220_ReportItemSelFrm.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/data/formula/FormulaLexer.h"
#include "framework/data/formula/ReportLookups.h"
#include "framework/data/formula/TCalculateExpressions.h"
#include "framework/forms/MessageRoutines.h"
#include "framework/forms/formula/ColourFormulaText.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvia::modules::budget {

namespace {

// DisplayOfToken writes this word into the text through cellDisplay, and SetItemParameters
// compares an item's key with it to tell a cell reference from a function. Both uses must keep the
// same word.
const QString CellName = QStringLiteral("单元格");

QFrame* panel(QWidget* parent, const QString& name)
{
    auto* p = new QFrame(parent);
    p->setObjectName(name);
    return p;
}

// A text as the checker reads its operators: trimmed, full-width signs in ASCII.
QString asciiSigns(QString text)
{
    // The trim lets CaretMoved see a sign that is followed by blanks: "A＋ " becomes "A+", which
    // ends in a plus.
    text = text.trimmed();
    return text.replace(u'＋', u'+').replace(u'－', u'-').replace(u'＊', u'*').replace(u'／', u'/');
}

} // namespace

// Puts quotes inside the brackets of a described call: "F(a,b)" becomes "F('a,b')". Text with
// neither bracket gets an empty pair first, so "F" becomes "F('')". Each bracket is replaced,
// nested ones too.
QString QuotedCallDisplay(const QString& described)
{
    QString text = described;
    if (!text.contains(u'(') && !text.contains(u')')) text += QStringLiteral("()");
    return text.replace(u'(', QStringLiteral("('")).replace(u')', QStringLiteral("')"));
}

TvqExpressSetForm::TvqExpressSetForm(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("vqExpressSetForm"));
    setWindowTitle(QStringLiteral("公式设置窗"));
    resize(560, 360);
    auto* area = new QVBoxLayout(ClientArea());
    area->setContentsMargins(0, 0, 0, 0);

    QFrame* top = panel(ClientArea(), QStringLiteral("VQ_TopPanel"));
    auto* topRow = new QHBoxLayout(top);
    LbInfomation = new QLabel(top);
    LbInfomation->setObjectName(QStringLiteral("LbInfomation"));
    topRow->addWidget(LbInfomation);
    QFrame* boxes = panel(top, QStringLiteral("AllCheckBoxPanel"));
    boxes->setMinimumSize(400, 24);
    const QStringList captions{QStringLiteral("单元格公式"), QStringLiteral("取行公式"), QStringLiteral("取列公式"), QStringLiteral("录入数据")};
    for (int i = 0; i < 4; ++i) {
        QFrame* holder = panel(boxes, QStringLiteral("CheckBoxPanel_%1").arg(i + 1));
        holder->setGeometry(i * 100, 0, 100, 24);
        auto* box = new QCheckBox(captions[i], holder);
        box->setObjectName(QStringLiteral("CheckBox_%1").arg(i + 1));
        box->move(2, 2);
        // The order in m_sources gives the boxes their meaning: SetSourceBoxes matches its four
        // flags to it by index, and CheckBox_1 to CheckBox_4 point at the same objects.
        m_sources << box;
        connect(box, &QCheckBox::clicked, this, [this, box] { sourceClicked(box); });
    }
    CheckBox_1 = m_sources[0];
    CheckBox_2 = m_sources[1];
    CheckBox_3 = m_sources[2];
    CheckBox_4 = m_sources[3];
    topRow->addWidget(boxes, 1);
    ClearExprBtn = new QToolButton(top);
    ClearExprBtn->setObjectName(QStringLiteral("ClearExprBtn"));
    ClearExprBtn->setToolTip(QStringLiteral("清除公式"));
    ClearExprBtn->setText(QStringLiteral("清"));
    connect(ClearExprBtn, &QToolButton::clicked, this, [this] { OriginMemo->clear(); });
    topRow->addWidget(ClearExprBtn);
    area->addWidget(top);

    QFrame* main = panel(ClientArea(), QStringLiteral("VQ_MainPanel"));
    auto* mainBox = new QVBoxLayout(main);
    mainBox->setContentsMargins(0, 0, 0, 0);
    VQ_WhitePanel = panel(main, QStringLiteral("VQ_WhitePanel"));
    auto* white = new QVBoxLayout(VQ_WhitePanel);
    white->setContentsMargins(0, 0, 0, 0);
    OriginMemo = new QTextEdit(VQ_WhitePanel);
    OriginMemo->setObjectName(QStringLiteral("OriginMemo"));
    // Pasted text loses its own formatting, so the colours come from ColourFormulaText.
    OriginMemo->setAcceptRichText(false);
    // Two filters are needed because the viewport of a text edit receives the mouse events while
    // the text edit itself receives the focus events; eventFilter handles one of each.
    OriginMemo->viewport()->installEventFilter(this);
    OriginMemo->installEventFilter(this);
    white->addWidget(OriginMemo);
    mainBox->addWidget(VQ_WhitePanel);
    area->addWidget(main, 1);

    OperatorPanel = panel(ClientArea(), QStringLiteral("OperatorPanel"));
    auto* keys = new QHBoxLayout(OperatorPanel);
    keys->setContentsMargins(2, 2, 2, 2);
    for (int digit : {1, 2, 3, 4, 5, 6, 7, 8, 9, 0}) {
        auto* b = new QPushButton(QString::number(digit), OperatorPanel);
        b->setObjectName(QStringLiteral("VQ_NumBtn_%1").arg(digit));
        b->setFixedWidth(24);
        connect(b, &QPushButton::clicked, this, [this, digit] { InsertText(QString::number(digit)); });
        keys->addWidget(b);
    }
    const QStringList signs{QStringLiteral("."), QStringLiteral("+"), QStringLiteral("-"), QStringLiteral("*"),
                            QStringLiteral("/"), QStringLiteral("("), QStringLiteral(")")};
    for (int i = 0; i < signs.size(); ++i) {
        auto* b = new QPushButton(signs[i], OperatorPanel);
        b->setObjectName(QStringLiteral("VQ_FHBtn_%1").arg(i + 1));
        b->setFixedWidth(24);
        connect(b, &QPushButton::clicked, this, [this, sign = signs[i]] { InsertText(sign); });
        keys->addWidget(b);
    }
    QFrame* pictures = panel(OperatorPanel, QStringLiteral("VQ_PicPanel"));
    pictures->setMinimumSize(160, 26);
    const QStringList hints{QStringLiteral("插入公式"), QStringLiteral("项目合计"), QStringLiteral("插入单元格"), QStringLiteral("列公式"),
                            QStringLiteral("累计列")};
    const QStringList letters{QStringLiteral("f"), QStringLiteral("Σ"), QStringLiteral("□"), QStringLiteral("C"), QStringLiteral("∑C")};
    // Hints, letters, handlers and the columns of the table in ShowInsertButtons share one index,
    // so a button that is moved or added must change in all four places.
    const std::function<void()> handlers[5] = {[this] { ActInsertExecute(); }, [this] { actBatInsertExecute(); },
                                               [this] { actInsertCellExecute(); }, [this] { InsertColumns(); },
                                               [this] { actAddUpColExecute(); }};
    for (int i = 0; i < 5; ++i) {
        VQ_BtnPanel[i] = panel(pictures, QStringLiteral("VQ_BtnPanel_%1").arg(i + 1));
        VQ_BtnPanel[i]->resize(30, 26);
        VQ_Insert[i] = new QToolButton(VQ_BtnPanel[i]);
        VQ_Insert[i]->setObjectName(QStringLiteral("VQ_Insert_%1").arg(i + 1));
        VQ_Insert[i]->setToolTip(hints[i]);
        VQ_Insert[i]->setText(letters[i]);
        VQ_Insert[i]->resize(28, 24);
        connect(VQ_Insert[i], &QToolButton::clicked, this, handlers[i]);
    }
    keys->addWidget(pictures);
    keys->addStretch();
    area->addWidget(OperatorPanel);

    panDelete = panel(panButton(), QStringLiteral("panDelete"));
    auto* del = new QHBoxLayout(panDelete);
    del->setContentsMargins(0, 0, 0, 0);
    auto* setParam = new QPushButton(QStringLiteral("设置参数"), panDelete);
    setParam->setObjectName(QStringLiteral("BtnSetParam"));
    connect(setParam, &QPushButton::clicked, this, &TvqExpressSetForm::SetItemParameters);
    del->addWidget(setParam);
    panButton()->layout()->addWidget(panDelete);
    BnOk = AddButton(QStringLiteral("BnOk"), QStringLiteral("确定"));
    connect(BnOk, &QPushButton::clicked, this, &TvqExpressSetForm::BnOkClick);
    btnCancel()->setObjectName(QStringLiteral("Button5"));
    btnCancel()->setText(QStringLiteral("取消"));
    connect(btnCancel(), &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });

    TimerReportSet = new QTimer(this);
    TimerReportSet->setObjectName(QStringLiteral("TimerReportSet"));
    TimerReportSet->setSingleShot(true);
    // Starting a running timer restarts it, so the markup runs once, 100 ms after the last change.
    // InsertText changes the text before it sets the editor's cursor; this later pass judges the
    // item and the buttons at the final caret.
    TimerReportSet->setInterval(100);
    connect(TimerReportSet, &QTimer::timeout, this, [this] {
        if (!m_info) return;
        m_info->MarkUpReportFormula(OriginMemo->toPlainText());
        ColourFormulaText(*OriginMemo, m_info->ViewItems);
        CaretMoved(false);
    });
    connect(OriginMemo, &QTextEdit::textChanged, this, &TvqExpressSetForm::OriginMemoChange);
    // Every insertion happens where the caret last stood in the text box.
    connect(OriginMemo, &QTextEdit::cursorPositionChanged, this, [this] { m_insertAt = OriginMemo->textCursor().position(); });
}

TvqExpressSetForm::~TvqExpressSetForm() = default;

void TvqExpressSetForm::FormCreate()
{
    TvqDialog::FormCreate();
    TADOConnection* c = DataModule() ? &DataModule()->DBConn : nullptr;
    // Without a data module the default choices stay unset, and the insert handlers return at once
    // for a choice that is empty.
    if (!c) return;
    // The pick engine's choices, unless a caller gave its own.
    if (!choices.rows) choices.rows = [this, c](const QString& r) { return PickReportRows(this, *c, r, ReportPick::RowTree); };
    if (!choices.items) choices.items = [this, c](const QString& r) { return PickReportRows(this, *c, r, ReportPick::Items); };
    if (!choices.columns) choices.columns = [this, c](const QString& r) { return PickReportRows(this, *c, r, ReportPick::Columns); };
    if (!choices.addUpColumn) choices.addUpColumn = [this, c](const QString& r) { return PickReportColumn(this, *c, r); };
    // The picker hands back one text that may hold several references separated by commas. Leaving
    // it by anything but OK gives nullopt, which the callers treat as no change.
    if (!choices.cells)
        choices.cells = [this](const QString& r) -> std::optional<QString> {
            TTAF220_ReportItemSelFrm picker(this);
            picker.setDataModule(DataModule());
            picker.setWindowTitle(QStringLiteral("单元格选择窗"));
            if (picker.Execute(r) != mrOk) return std::nullopt;
            return picker.GetResult();
        };
    if (!choices.function) choices.function = [this](const QString& r) { return ChooseFunction(this, DataModule(), r); };
    if (!choices.parameters)
        choices.parameters = [this](const QString& r, const QString& call) { return EditFunctionParameters(this, DataModule(), r, call); };
}

void TvqExpressSetForm::FormShow()
{
    TvqDialog::FormShow();
    // The white panel is disabled while the source is locked, and the focus then stays where it
    // is.
    if (OriginMemo->isEnabled() && VQ_WhitePanel->isEnabled()) OriginMemo->setFocus();
}

// Changes which boxes can be seen, not which one is checked; the choice is made by
// SetSourceCaptions or by a click. The parent of a box is its holder panel, so hiding the holder
// hides the box with it.
void TvqExpressSetForm::SetSourceBoxes(bool cell, bool row, bool column, bool manual)
{
    const bool shown[4] = {cell, row, column, manual};
    int left = 0;
    for (int i = 0; i < 4; ++i) {
        auto* holder = qobject_cast<QWidget*>(m_sources[i]->parent());
        holder->setVisible(shown[i]);
        holder->move(left, 0);
        left += 100;
    }
}

// Prepares the form for one formula, and the order matters. The kind, key and names come first
// because the buttons and the display texts depend on them. SetSourceCaptions clears the editor,
// so the stored text has to be loaded last.
void TvqExpressSetForm::InitExpression(const QString& reportNo, int kind, const QString& key, TDataSet* list, const QString& stored)
{
    m_report = reportNo.trimmed();
    m_kind = kind;
    // For kind 3 DisplayOfToken reads parts 1 and 3 of the key as the names in a subtotal; with
    // fewer than four parts it leaves the token as stored.
    m_key = key.split(u',');
    m_names.clear();
    if (list && list->Active()) {
        TField* id = list->FindField(QStringLiteral("ID"));
        TField* name = list->FindField(QStringLiteral("Name"));
        if (id && name)
            for (list->First(); !list->Eof(); list->Next()) m_names.insert(id->AsString().trimmed(), name->AsString().trimmed());
    }
    // Created once and kept for later calls. Without a data module it stays null, and then the
    // text is neither coloured nor searched for items.
    if (!m_info && DataModule()) m_info = std::make_unique<formula::TReportSetExpressionsInfo>(DataModule()->DBConn);
    SetSourceCaptions(kind);
    ShowInsertButtons(kind);
    VQ_WhitePanel->show();
    LoadExpression(stored);
}

void TvqExpressSetForm::LoadExpression(const QString& stored)
{
    OriginMemo->clear();
    m_insertAt = 0;
    InsertTokens(stored);
}

// Inserts the tokens one after another at m_insertAt. InsertText leaves that position behind the
// text it has just added, so the order of the formula is kept. With the names Sales and Rent for
// 01 and 02, "01+02" appears as "Sales+Rent".
void TvqExpressSetForm::InsertTokens(const QString& stored)
{
    // The lexer keeps a call's bracket whole, so its dates, ";" items and blanks stay one token.
    for (const formula::FormulaToken& t : formula::SplitFormula(stored)) {
        const QString token = t.text.trimmed();
        if (!token.isEmpty()) InsertToken(token);
    }
}

void TvqExpressSetForm::InsertToken(const QString& token) { InsertText(DisplayOfToken(token)); }

QString TvqExpressSetForm::functionDisplay(const QString& call)
{
    return QuotedCallDisplay(DataModule() ? formula::DescribeFunctionCall(DataModule()->DBConn, call) : call);
}

// Turns one stored token into what the user reads. A function code is described as a call and
// skips the name list, so an ID that equals a function code cannot hide it. Other tokens are tried
// as an ID, then as CELL, SUM and ADDUP; one that matches nothing is shown as stored.
QString TvqExpressSetForm::DisplayOfToken(const QString& raw)
{
    const QString token = raw.trimmed();
    const bool function = formula::IsFunctionCode(token);
    if (!function && !m_names.isEmpty())
        if (const auto it = m_names.constFind(token); it != m_names.cend()) return *it;
    if (function) return functionDisplay(token);
    // The quotes inside the square brackets are dropped before matching, so SUM['01'] and SUM[01]
    // both look up 01. If no name is found, the token is returned with its quotes.
    const QString t = QString(token).replace(QLatin1String("['"), QLatin1String("[")).replace(QLatin1String("']"), QLatin1String("]"));
    if (t.startsWith(QLatin1String("CELL["), Qt::CaseInsensitive)) return cellDisplay(t);
    if (const qsizetype at = t.indexOf(QLatin1String("SUM[")); at >= 0) {
        // For kind 1 the code in the brackets is looked up: SUM[01] gives "01]" after the four
        // leading characters, then "01" once the last one is cut. For kind 3 the names come from
        // the key instead: "R1,Sales,C2,June" gives "Sales 的子项合计(June)".
        if (m_kind == 1) {
            const QString row = t.mid(at + 4).chopped(1);
            if (const auto it = m_names.constFind(row); it != m_names.cend()) return *it + QStringLiteral(" 的子项合计");
        } else if (m_kind == 3 && m_key.size() >= 4) {
            return m_key[1] + QStringLiteral(" 的子项合计(") + m_key[3] + u')';
        }
        return token;
    }
    if (const qsizetype at = t.indexOf(QLatin1String("ADDUP[")); at >= 0) {
        const QString column = t.mid(at + 6).chopped(1);
        if (const auto it = m_names.constFind(column); it != m_names.cend()) return *it + QStringLiteral("的累计");
        return token;
    }
    return token;
}

// Shows a cell reference by the names of its row and column, as in 单元格('Sales,June'). A column
// that belongs to another report than m_report gets that report's name and a dot in front. A row
// or column that is not found leaves its name empty; a reference that cannot be parsed is returned
// unchanged.
QString TvqExpressSetForm::cellDisplay(const QString& token)
{
    const auto cell = formula::ParseCellReference(token);
    if (!cell || !DataModule()) return token;
    TADOConnection& c = DataModule()->DBConn;
    auto row = bills::openRows(c, QStringLiteral("SELECT ReportProjName FROM TAF221 WHERE ReportProjNo = :P"), {{QStringLiteral("P"), cell->first}});
    // The left join keeps the column's own name even when its report has no record in TAF220.
    auto column = bills::openRows(c, QStringLiteral("SELECT TAF230.ReportColumnNm, TAF220.ReportName, TAF230.AscrReportNo FROM TAF230 "
                                                    "LEFT JOIN TAF220 ON TAF220.ReportNo = TAF230.AscrReportNo WHERE TAF230.ReportColumnNo = :C"),
                                  {{QStringLiteral("C"), cell->second}});
    const QString rowName = row->Eof() ? QString() : row->Fields(0).AsString().trimmed();
    QString prefix;
    QString columnName;
    if (!column->Eof()) {
        columnName = column->Fields(0).AsString().trimmed();
        if (column->Fields(2).AsString().trimmed() != m_report) prefix = column->Fields(1).AsString().trimmed() + u'.';
    }
    return prefix + CellName + QStringLiteral("('") + rowName + u',' + columnName + QStringLiteral("')");
}

// With both bounds negative the text goes in at m_insertAt and a selection in the editor is not
// replaced; otherwise the range from..to is replaced.
void TvqExpressSetForm::InsertText(const QString& text, int from, int to)
{
    QTextCursor cursor = OriginMemo->textCursor();
    const int length = int(OriginMemo->toPlainText().size());
    if (from < 0 && to < 0) {
        // The remembered position can lie beyond the end after the text was cleared or shortened,
        // so it is clamped to the current length.
        cursor.setPosition(qBound(0, m_insertAt, length));
    } else {
        cursor.setPosition(qBound(0, from, length));
        cursor.setPosition(qBound(0, to, length), QTextCursor::KeepAnchor);
    }
    cursor.insertText(text);
    OriginMemo->setTextCursor(cursor);
    // Set after the insertion, because the signals fired by the change can alter m_insertAt on the
    // way. The next token relies on this value.
    m_insertAt = cursor.position();
    if (isVisible() && OriginMemo->isEnabled() && VQ_WhitePanel->isEnabled()) OriginMemo->setFocus();
}

void TvqExpressSetForm::OriginMemoChange()
{
    if (m_info) {
        m_info->MarkUpReportFormula(OriginMemo->toPlainText());
        ColourFormulaText(*OriginMemo, m_info->ViewItems);
    }
    // While the user types, the caret's item is found but not selected, so
    // that the next key does not overwrite it.
    CaretMoved(false);
    TimerReportSet->start();
}

bool TvqExpressSetForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == OriginMemo->viewport()) {
        // The call waits for the event loop so that the text edit handles the release first and
        // its caret and selection are final when CaretMoved reads them.
        if (event->type() == QEvent::MouseButtonRelease) QTimer::singleShot(0, this, [this] { CaretMoved(true); });
    } else if (watched == OriginMemo && event->type() == QEvent::FocusOut) {
        // Clicking a button can take the focus away, so the caret is saved here for the insertion
        // that may follow.
        m_insertAt = OriginMemo->textCursor().position();
    }
    return TvqDialog::eventFilter(watched, event);
}

// Finds the formula item at the caret or selection and decides whether something may be inserted
// there. It relies on the last markup, so MarkUpReportFormula must have run on the current text.
// With selectItem the found item is also highlighted, so that SetItemParameters replaces it as a
// whole. m_itemSelected means that a kind 1 item was found, highlighted or not.
void TvqExpressSetForm::CaretMoved(bool selectItem)
{
    m_insertAllowed = false;
    m_itemSelected = false;
    m_item.reset();
    QTextCursor cursor = OriginMemo->textCursor();
    const int start = cursor.selectionStart();
    const int length = cursor.selectionEnd() - start;
    if (m_info) {
        if (length > 0) {
            if (const formula::TViewItem* v = m_info->FindViewItem(start, length)) {
                m_item = *v;
                m_itemSelected = v->Kind == 1;
            }
        } else if (const formula::TViewItem* v = m_info->FindViewItem(cursor.position(), 0)) {
            m_item = *v;
            if (v->Kind == 1 || v->Kind == 2) {
                if (selectItem) {
                    cursor.setPosition(v->Start);
                    cursor.setPosition(v->End(), QTextCursor::KeepAnchor);
                    // Blocked signals keep this highlighting from moving m_insertAt through
                    // cursorPositionChanged.
                    const QSignalBlocker quiet(OriginMemo);
                    OriginMemo->setTextCursor(cursor);
                }
                m_itemSelected = v->Kind == 1;
            }
        }
    }
    if (!m_itemSelected) {
        // Insertion needs an empty start or an arithmetic sign on the left. In "A+B" the caret
        // after the plus leaves "A+" and enables the buttons; after the A it leaves "A" and
        // disables them.
        const QString left = asciiSigns(OriginMemo->toPlainText().left(OriginMemo->textCursor().selectionStart()));
        m_insertAllowed = left.isEmpty() || left.endsWith(u'+') || left.endsWith(u'-') || left.endsWith(u'*') || left.endsWith(u'/');
    }
    // The fifth button is left out because its handler clears the text first, so the caret does
    // not matter to it.
    for (int i = 0; i < 4; ++i) VQ_BtnPanel[i]->setEnabled(m_insertAllowed);
}

// Kind 1 edits the row formula itself and kind 2 the column formula, so the matching box is
// renamed and checked; other kinds check the cell formula box. The call ends in sourceClicked and
// so empties the editor.
void TvqExpressSetForm::SetSourceCaptions(int kind)
{
    CheckBox_2->setText(QStringLiteral("取行公式"));
    CheckBox_3->setText(QStringLiteral("取列公式"));
    QCheckBox* checked = CheckBox_1;
    if (kind == 1) {
        checked = CheckBox_2;
        CheckBox_2->setText(QStringLiteral("设置行公式"));
    } else if (kind == 2) {
        checked = CheckBox_3;
        CheckBox_3->setText(QStringLiteral("设置列公式"));
    }
    sourceClicked(checked);
}

// Clicking the box that is already checked unchecks it in Qt, and the loop checks it again. The
// editor is still emptied, as with a change of source.
void TvqExpressSetForm::sourceClicked(QCheckBox* box)
{
    // The four boxes are one choice.
    for (QCheckBox* b : m_sources) {
        const QSignalBlocker quiet(b);
        b->setChecked(b == box);
    }
    SourceChanged();
}

// Drops the current text and, for a source that is not edited here, inserts a fixed caption to
// show. GetExpression does not return that caption, because surfaceLocked holds in the same cases.
void TvqExpressSetForm::SourceChanged()
{
    OriginMemo->clear();
    m_insertAt = 0;
    ShowInsertButtons(m_kind);
    if (CheckBox_2->isChecked() && m_kind != 1) InsertText(QStringLiteral("行公式"));
    else if (CheckBox_3->isChecked() && m_kind != 2) InsertText(QStringLiteral("列公式"));
    else if (CheckBox_4->isChecked()) InsertText(QStringLiteral("录入数据('')"));
}

// True when the formula cannot be edited here. A row formula taken over by a cell (kind 3, second
// box) is locked, while the same box under kind 1 is the formula being edited and is not.
bool TvqExpressSetForm::surfaceLocked() const
{
    return CheckBox_4->isChecked() || (CheckBox_2->isChecked() && m_kind != 1) || (CheckBox_3->isChecked() && m_kind != 2);
}

void TvqExpressSetForm::ShowInsertButtons(int kind)
{
    static const int lefts[5] = {-1, 10, 50, 80, 120};
    const bool shown[3][5] = {{true, true, false, false, false}, {false, false, true, true, true}, {true, false, true, false, false}};
    for (int i = 0; i < 5; ++i) {
        VQ_BtnPanel[i]->setVisible(kind >= 1 && kind <= 3 && shown[kind - 1][i]);
        VQ_BtnPanel[i]->move(lefts[i] < 0 ? 0 : lefts[i], 0);
    }
    const bool locked = surfaceLocked();
    OperatorPanel->setVisible(!locked);
    panDelete->setVisible(!locked);
    VQ_WhitePanel->setEnabled(!locked);
    // isHidden tells what was set on the panel itself. isVisible would also be false before the
    // dialog is shown, and the button would start disabled.
    ClearExprBtn->setEnabled(!OperatorPanel->isHidden());
}

void TvqExpressSetForm::ActInsertExecute()
{
    if (m_kind != 1) return InsertFunction();
    if (!choices.rows) return;
    if (const auto rows = choices.rows(m_report))
        for (const QString& row : *rows) InsertToken(row);
}

void TvqExpressSetForm::actBatInsertExecute()
{
    if (!choices.items) return;
    // Joining the picks with plus signs makes one formula, so InsertTokens shows their names with
    // the signs between them.
    if (const auto rows = choices.items(m_report); rows && !rows->isEmpty()) InsertTokens(rows->join(u'+'));
}

void TvqExpressSetForm::actInsertCellExecute()
{
    if (!choices.cells) return;
    // Commas separate the references and become plus signs, so a single reference must not contain
    // a comma.
    if (const auto refs = choices.cells(m_report); refs && !refs->isEmpty()) InsertTokens(QString(*refs).replace(u',', u'+'));
}

void TvqExpressSetForm::InsertColumns()
{
    if (!choices.columns) return;
    if (const auto columns = choices.columns(m_report); columns && !columns->isEmpty()) InsertTokens(columns->join(u'+'));
}

// An accumulated column stands alone: it replaces the whole text instead of being inserted at the
// caret. Cancelling the choice, or an empty column, leaves the text as it was.
void TvqExpressSetForm::actAddUpColExecute()
{
    if (!choices.addUpColumn) return;
    const auto column = choices.addUpColumn(m_report);
    if (!column || column->isEmpty()) return;
    OriginMemo->clear();
    m_insertAt = 0;
    InsertToken(QStringLiteral("ADDUP[") + *column + u']');
}

void TvqExpressSetForm::InsertFunction()
{
    if (!choices.function) return;
    const auto chosen = choices.function(m_report);
    if (!chosen || chosen->code.trimmed().isEmpty()) return;
    const QString code = chosen->code.trimmed();
    // A code that is no function code, and DNP16, goes through DisplayOfToken; for other functions
    // the chooser has already supplied the text to show.
    if (!formula::IsFunctionCode(code) || code.compare(QLatin1String("DNP16"), Qt::CaseInsensitive) == 0) InsertToken(code);
    else InsertText(chosen->display);
}

// Lets the user choose the current item anew, for kind 3 alone. A cell reference opens the cell
// choice, another item has its key passed to the parameter editor, and the result replaces the
// editor's selection.
void TvqExpressSetForm::SetItemParameters()
{
    if (m_kind != 3 || !m_item) return;
    const QTextCursor cursor = OriginMemo->textCursor();
    const int from = cursor.selectionStart(), to = cursor.selectionEnd();
    // The range and the item are copied before a dialog opens, because its event loop can let the
    // timer run CaretMoved, which resets m_item.
    const formula::TViewItem item = *m_item;
    if (item.Kind == 1 && item.Key == CellName) {
        if (!choices.cells) return;
        const auto refs = choices.cells(m_report);
        if (!refs || refs->isEmpty()) return;
        // The display is built completely before one InsertText call, since InsertTokens would
        // insert at m_insertAt and not replace the range. Operands are translated and signs are
        // kept as they are.
        QString display;
        for (const formula::FormulaToken& t : formula::SplitFormula(QString(*refs).replace(u',', u'+')))
            display += t.isOperand() ? DisplayOfToken(t.text) : t.text;
        InsertText(display, from, to);
        return;
    }
    if (!choices.parameters) return;
    if (const auto call = choices.parameters(m_report, item.Key); call && !call->isEmpty()) InsertText(functionDisplay(*call), from, to);
}

// Returns the stored formula, an empty text when there is none, or ErrorExpress after telling the
// user what is wrong. Callers have to tell the last two apart: an empty formula is valid, and
// BnOkClick accepts it.
QString TvqExpressSetForm::GetExpression()
{
    // A value taken from the row or column formula, or entered by hand: the
    // callers act on the source boxes and store no text of the editor.
    if (surfaceLocked()) return {};
    const QString display = OriginMemo->toPlainText();
    if (display.trimmed().isEmpty()) return {};
    if (!m_info && DataModule()) m_info = std::make_unique<formula::TReportSetExpressionsInfo>(DataModule()->DBConn);
    const QString stored = m_info ? m_info->DisplayToStoredEx(m_report, display) : QString();
    if (stored.isEmpty()) {
        // What the report does not hold is named, and nothing is stored.
        ShowMsgBox(this, m_info && !m_info->LastError.isEmpty() ? m_info->LastError : QStringLiteral("公式设置不正确。"), QString(), MB_OK, 0);
        return QString::fromLatin1(ErrorExpress);
    }
    // The commas are replaced in a copy meant for the parser alone; the returned text keeps them.
    const QString checked = QString(stored).replace(u',', QStringLiteral("￠∮")).trimmed();
    TCalculateExpressions checker;
    if (!checked.isEmpty() && !checker.Parse(checked)) {
        ShowMsgBox(this, QStringLiteral("公式设置不正确。"), QString(), MB_OK, 0);
        return QString::fromLatin1(ErrorExpress);
    }
    return stored;
}

void TvqExpressSetForm::BnOkClick()
{
    // GetExpression has already shown its message when it fails, so the dialog just stays open for
    // correction.
    if (GetExpression() != QLatin1String(ErrorExpress)) setModalResult(mrOk);
}

} // namespace orvia::modules::budget
