/*
 * Edits a formula as display text and turns it into its stored form on OK. SetFormula has to come
 * first, with the data module set, because it creates the formula info that colouring, piece
 * lookup and conversion use. A text change leads to markUp, which refreshes the view items and
 * colours them; a caret move records m_caret and passes to UpdateSelection, which decides whether
 * a piece can be added or changed. Both paths share m_marking, which keeps the dialog's own
 * changes from being taken for the user's.
 */
#include "framework/forms/formula/TExpressionsSetDialog.h"

#include "framework/data/formula/ReportSetExpressionsInfo.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/formula/ColourFormulaText.h"
#include "framework/forms/formula/TSetFetchDataForm.h"
#include "framework/forms/formula/TSetProcdure.h"
#include "framework/forms/formula/TSubSelectDialog.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"

#include <QGridLayout>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace orvia {

TExpressionsSetDialog::TExpressionsSetDialog(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("ExpressionsSetDialog"));
    setWindowTitle(QStringLiteral("公式设置窗"));
    resize(560, 320);
    auto* area = new QVBoxLayout(ClientArea());
    OriginMemo = new QTextEdit(ClientArea());
    OriginMemo->setObjectName(QStringLiteral("OriginMemo"));
    OriginMemo->setAcceptRichText(false);
    area->addWidget(OriginMemo, 1);
    // The keypad opens under "√" and closes under "×".
    Smallkeyboard = new QWidget(ClientArea());
    Smallkeyboard->setObjectName(QStringLiteral("Smallkeyboard"));
    auto* keypad = new QGridLayout(Smallkeyboard);
    keypad->setContentsMargins(0, 0, 0, 0);
    int i = 0;
    // Four keys to a row: the 17 keys end with i = 16 in row 4, column 0, so the clear button (17)
    // lands in column 1 and the hide button (18) in column 2.
    for (const char* key : {"7", "8", "9", "+", "4", "5", "6", "-", "1", "2", "3", "*", "0", ".", "(", ")", "/"}) {
        auto* b = new QPushButton(QString::fromLatin1(key), Smallkeyboard);
        b->setObjectName(QStringLiteral("Key") + QString::number(i));
        connect(b, &QPushButton::clicked, this, [this, k = QString::fromLatin1(key)] { InsertText(k); });
        keypad->addWidget(b, i / 4, i % 4);
        ++i;
    }
    auto* clear = new QPushButton(QStringLiteral("清除"), Smallkeyboard);
    clear->setObjectName(QStringLiteral("BitBtn17"));
    connect(clear, &QPushButton::clicked, this, [this] { OriginMemo->clear(); });
    keypad->addWidget(clear, i / 4, i % 4);
    ++i;
    bnHide = new QPushButton(QStringLiteral("×"), Smallkeyboard);
    bnHide->setObjectName(QStringLiteral("bnHide"));
    bnHide->setToolTip(QStringLiteral("隐藏小键盘"));
    keypad->addWidget(bnHide, i / 4, i % 4);
    area->addWidget(Smallkeyboard);
    Smallkeyboard->hide();
    showBitBtn = AddButton(QStringLiteral("showBitBtn"), QStringLiteral("√"));
    showBitBtn->setToolTip(QStringLiteral("显示小键盘"));
    connect(showBitBtn, &QPushButton::clicked, this, [this] { ShowKeypad(true); });
    connect(bnHide, &QPushButton::clicked, this, [this] { ShowKeypad(false); });
    BitBtn20 = AddButton(QStringLiteral("BitBtn20"), QStringLiteral("修改公式"));
    BitBtn20->setEnabled(false);
    BitBtn18 = AddButton(QStringLiteral("BitBtn18"), QStringLiteral("添加公式"));
    BitBtn18->setEnabled(false);
    BitBtn22 = AddButton(QStringLiteral("BitBtn22"), QStringLiteral("确定"));
    BitBtn22->setDefault(true);
    connect(BitBtn22, &QPushButton::clicked, this, [this] {
        // A refused formula leaves the modal result unset, so the dialog stays open with the text
        // for correction.
        if (Accept()) setModalResult(mrOk);
    });
    connect(btnCancel(), &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });
    connect(BitBtn18, &QPushButton::clicked, this, [this] {
        const QString piece = ComposePiece ? ComposePiece() : composeFromChoosers();
        if (!piece.isEmpty()) InsertText(piece);
    });
    connect(BitBtn20, &QPushButton::clicked, this, [this] { ModifyPiece(); });
    connect(OriginMemo, &QTextEdit::textChanged, this, [this] { markUp(); });
    connect(OriginMemo, &QTextEdit::cursorPositionChanged, this, [this] {
        // Moves made by the dialog itself while marking or selecting a piece must not change
        // m_caret or call UpdateSelection again.
        if (m_marking) return;
        const QTextCursor c = OriginMemo->textCursor();
        m_caret = c.position();
        UpdateSelection(c.selectionStart(), c.selectionEnd() - c.selectionStart(), c.hasSelection());
    });
    RunProcedureDialog = [](TSetProcdure& dialog) { return dialog.ShowModal(); };
}

void TExpressionsSetDialog::ShowKeypad(bool on)
{
    Smallkeyboard->setVisible(on);
    showBitBtn->setVisible(!on);
}

void TExpressionsSetDialog::ModifyPiece()
{
    if (!m_info || !DataModule()) return;
    const QTextCursor c = OriginMemo->textCursor();
    const formula::TViewItem* found = m_info->FindViewItem(c.selectionStart(), c.selectionEnd() - c.selectionStart());
    if (!found || (found->Kind != 1 && found->Kind != 2)) return;
    // Copied by value, so the bounds used for the replacement do not depend on the info's own item
    // after the modal dialog.
    const formula::TViewItem item = *found;
    TSetProcdure dialog(this);
    dialog.setDataModule(DataModule());
    if (item.Kind == 1) {
        dialog.SetMode(1);
        dialog.SetFunction(item.Key, item.Detail);
        dialog.setWindowTitle(QStringLiteral("系统公式取数窗"));
    } else {
        dialog.SetMode(2);
        const formula::TCellRef ref = formula::ParseCellRef(item.Detail);
        dialog.SetReportItem(item.Key, ref.item, ref.prefix);
        dialog.setWindowTitle(QStringLiteral("报表项目取数窗"));
    }
    if (RunProcedureDialog(dialog) == mrOk) InsertText(dialog.GetResultText(), item.Start, item.End());
    OriginMemo->setFocus();
    markUp();
    const QTextCursor after = OriginMemo->textCursor();
    UpdateSelection(after.selectionStart(), after.selectionEnd() - after.selectionStart(), after.hasSelection());
}

TExpressionsSetDialog::~TExpressionsSetDialog() = default;

void TExpressionsSetDialog::SetFormula(const QString& ownItemNo, const QString& stored)
{
    // Created once and kept for later formulas. It has to exist before setPlainText, whose change
    // signal runs markUp; without a data module the edit is left empty.
    if (!m_info && DataModule()) m_info = std::make_unique<formula::TReportSetExpressionsInfo>(DataModule()->DBConn);
    m_ownItemNo = ownItemNo;
    m_stored.clear();
    OriginMemo->setPlainText(stored.isEmpty() || !m_info ? QString() : m_info->StoredToDisplay(stored, true));
    // Set after setPlainText, since that can move the caret and fill m_caret; -1 makes the first
    // insertion go to the end.
    m_caret = -1;
}

void TExpressionsSetDialog::markUp()
{
    if (!m_info || m_marking) return;
    m_marking = true;
    m_info->MarkUpFormula(OriginMemo->toPlainText());
    ColourFormulaText(*OriginMemo, m_info->ViewItems);
    m_marking = false;
}

void TExpressionsSetDialog::InsertText(const QString& text, int from, int to)
{
    QTextCursor cursor = OriginMemo->textCursor();
    const int length = int(OriginMemo->toPlainText().size());
    if (from < 0) {
        // No range given: insert at the kept caret, cut back to the text length in case the text
        // has become shorter. With "12+", m_caret -1 and the key 7, from and to are 3, the text
        // becomes "12+7" and m_caret 4.
        from = to = m_caret < 0 ? length : std::min(m_caret, length);
    }
    cursor.setPosition(from);
    cursor.setPosition(std::min(to, length), QTextCursor::KeepAnchor);
    cursor.insertText(text);
    m_caret = from + int(text.size());
    cursor.setPosition(m_caret);
    OriginMemo->setTextCursor(cursor);
    OriginMemo->setFocus();
}

void TExpressionsSetDialog::UpdateSelection(int selStart, int selLength, bool dragged)
{
    CanAdd = FunctionSelected = ItemSelected = false;
    // A plain click looks up by position alone (length 0), a drag by the range selected.
    const formula::TViewItem* item = m_info ? m_info->FindViewItem(selStart, dragged ? selLength : 0) : nullptr;
    if (item && (item->Kind == 1 || item->Kind == 2)) {
        (item->Kind == 1 ? FunctionSelected : ItemSelected) = true;
        if (!dragged) {
            // A plain click inside a call or an item selects it whole.
            QTextCursor c = OriginMemo->textCursor();
            // Selected silently, so m_caret is not moved to the end of the piece.
            const QSignalBlocker quiet(OriginMemo);
            m_marking = true;
            c.setPosition(item->Start);
            c.setPosition(item->End(), QTextCursor::KeepAnchor);
            OriginMemo->setTextCursor(c);
            m_marking = false;
        }
    }
    if (!FunctionSelected && !ItemSelected) {
        // A piece may be added at the start or behind an operator, with spaces ignored and
        // full-width operators counted as plain ones. "1＋ " becomes "1+" and allows it; "1+2" does
        // not, nor does an opening bracket.
        QString before = OriginMemo->toPlainText().left(selStart).trimmed();
        before.replace(u'＋', u'+').replace(u'－', u'-').replace(u'＊', u'*').replace(u'／', u'/');
        CanAdd = before.isEmpty() || before.endsWith(u'+') || before.endsWith(u'-') || before.endsWith(u'*') || before.endsWith(u'/');
    }
    BitBtn18->setEnabled(CanAdd);
    BitBtn20->setEnabled(FunctionSelected || ItemSelected);
}

bool TExpressionsSetDialog::Accept()
{
    m_stored.clear();
    const QString text = OriginMemo->toPlainText().trimmed();
    if (text.isEmpty()) return true;
    if (m_info) {
        // Conversion alone is not enough: the stored form must also expand to something. Without
        // the formula info, non-empty text is refused.
        m_stored = m_info->DisplayToStored(m_ownItemNo, text);
        if (!m_stored.isEmpty() && !m_info->Expand(m_stored, QString()).isEmpty()) return true;
    }
    // Clears a form that converted but did not expand, so GetStoredText cannot return it.
    m_stored.clear();
    messageBox(this, QStringLiteral("公式设置错误！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    return false;
}

// Asks step by step: first the fetch kind and its key, then either report items or subjects.
// Cancelling any of the dialogs returns an empty text, which the add button treats as nothing to
// insert.
QString TExpressionsSetDialog::composeFromChoosers()
{
    TSetFetchDataForm fetch(this);
    fetch.setDataModule(DataModule());
    fetch.SetFetchKind(1);
    if (fetch.ShowModal() != mrOk) return {};
    if (fetch.GetFetchKind() != 1) {
        // The items of the chosen report, ticked as added or subtracted.
        TSetProcdure items(this);
        items.setDataModule(DataModule());
        items.SetMode(2);
        items.SetReportItem(fetch.GetResultKey(), QString(), QString());
        if (RunProcedureDialog(items) != mrOk) return {};
        return items.GetResultText();
    }
    const QString code = fetch.GetResultKey();
    TSubSelectDialog subjects(this);
    subjects.setDataModule(DataModule());
    // For these two codes, in upper or lower case, the entries also carry the direction ticked for
    // the subject.
    subjects.DirectionMode = code.compare(QLatin1String("DPN11"), Qt::CaseInsensitive) == 0 || code.compare(QLatin1String("DPN12"), Qt::CaseInsensitive) == 0;
    subjects.ShowSubjectsInUse(DataModule()->DBConn, QString());
    if (subjects.ShowModal() != mrOk) return {};
    QStringList entries;
    for (const auto& c : subjects.ChosenRows()) {
        const QString shown = m_info ? m_info->SubjectDisplayName(c.Id) : QString();
        QString entry = shown.isEmpty() ? c.Id : shown;
        // A subject X with both directions gives "X|借贷", with debit only "X|借".
        if (subjects.DirectionMode) entry += u'|' + QString(c.Debit ? QStringLiteral("借") : QString()) + (c.Credit ? QStringLiteral("贷") : QString());
        entries << entry;
    }
    // Entries A and B behind a result text F give F('A,B').
    return fetch.GetResultText() + QStringLiteral("('") + entries.join(u',') + QStringLiteral("')");
}

} // namespace orvia
