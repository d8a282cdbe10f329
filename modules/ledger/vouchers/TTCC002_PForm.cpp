/*
 * Reads a month's voucher summary through a stored procedure and draws it with the report base
 * class. The constructor builds the condition line, describes the table's columns, presets the
 * conditions and runs the first Search. Search fills the dataset that the base class prints and
 * also collects what the drawing hooks need: the attachment count, the period text and each row's
 * alignment state. The hooks then draw the texts around the table page by page, and BeforeDrawCell
 * follows the drawing with its own row counter to find the state of the row at hand.
 */
#include "modules/ledger/vouchers/TTCC002_PForm.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "modules/ledger/common/ConditionLine.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"

#include <QBoxLayout>
#include <QDateEdit>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

namespace orvia::modules::ledger {

namespace {

// A font of that many points in the paper's units (hundredths of a millimetre).
QFont paperFont(const QFont& family, int points, bool bold)
{
    // Multiplied before dividing, as whole numbers would otherwise lose most of the size: 18
    // points give 18 * 2540 / 72 = 635 units, 10 points give 352.
    QFont f = family;
    f.setPixelSize(points * 2540 / 72);
    f.setBold(bold);
    return f;
}

// Text lines are 5/3 of the letters' height.
int lineHeight(const QFont& font) { return QFontMetrics(font).height() * 5 / 3; }

} // namespace

TTCC002_PForm::TTCC002_PForm(TvqDM& dm, QWidget* parent) : TReportPrintForm(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("TCC002_PForm"));
    setWindowTitle(QStringLiteral("凭证汇总打印"));
    ConditionLine conditions(this, "Panel2");
    QWidget* panel = conditions.Panel();
    QHBoxLayout* line = conditions.Layout();
    const auto caption = [&](const char* text) { conditions.Caption(text); };
    const auto lookup = [&](const char* name, const char* code, const char* text) { return conditions.Lookup(name, code, text); };
    const auto number = [&](const char* name) {
        QLineEdit* e = conditions.Number(name);
        e->setMaximumWidth(70);
        return e;
    };
    FComNo = lookup("FComNo", "TAF022", "编制单位");
    caption("会计期间");
    FVoucherDt = new QDateEdit(panel);
    FVoucherDt->setObjectName(QStringLiteral("FVoucherDt"));
    FVoucherDt->setDisplayFormat(QStringLiteral("yyyy-MM"));
    line->addWidget(FVoucherDt);
    FVoucherTypeNo = lookup("FVoucherTypeNo", "TAF133", "字");
    caption("凭证号");
    FVoucherIDfrom = number("FVoucherIDfrom");
    caption("-");
    FVoucherIDto = number("FVoucherIDto");
    BitBtn1 = new QPushButton(QStringLiteral("确定"), panel);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    line->addWidget(BitBtn1);
    line->addStretch();
    connect(BitBtn1, &QPushButton::clicked, this, &TTCC002_PForm::Search);
    // The condition line goes above whatever the base class has already put in its layout.
    if (auto* box = qobject_cast<QBoxLayout*>(layout())) box->insertWidget(0, panel);

    // Margins are in the paper's units too, so 3200 is 32 mm.
    LeftMargin = RightMargin = 3200;
    MaxRows = 40;
    FootEveryPage = true;
    // The order counts: BeforeDrawCell takes column 0 to be the subject's name and the others to
    // be amounts. TitleList must keep the same order.
    ColumnList = QStringLiteral("SubjectName,LendSum,LoanSum");
    TitleList = QStringLiteral("会计科目,本期借方,本期贷方");
    VoucherRollupDataSet.SetConnection(&m_dm.DBConn);
    SourceDataSet = &VoucherRollupDataSet;
    // Each box on its first choice (items are "key<TAB>code name").
    for (TvqLookUpComboBox2* combo : {FComNo, FVoucherTypeNo}) {
        // Items with nothing before the tab are passed over, so a blank choice is not preselected.
        // A box without any keyed item keeps the value it has.
        combo->PerformEnter();
        for (const QString& item : combo->Items())
            if (const QString key = item.section(u'\t', 0, 0); !key.isEmpty()) {
                combo->SetValue(key);
                break;
            }
        combo->DisplayValue();
    }
    FVoucherDt->setDate(GetServerDateTime(&m_dm.DBConn).date());
    Preparer = m_dm.LoginInfo.HandlerNm;
    // Comes last because Search reads the boxes and the date, and the pages drawn afterwards use
    // Preparer.
    Search();
}

void TTCC002_PForm::Search()
{
    TADODataSet& rows = VoucherRollupDataSet;
    // Closed before m_proc is replaced, since that assignment destroys the previous procedure,
    // whose rows this dataset was cloned from.
    rows.Close();
    // The procedure's rows stay with the window while the copy shows them.
    m_proc = std::make_unique<TADOStoredProc>();
    TADOStoredProc* proc = m_proc.get();
    try {
        proc->Prepare(m_dm.DBConn, QStringLiteral("GetVoucherRollup;1"));
        TParameters& p = proc->Parameters();
        p.ParamByName(QStringLiteral("@ComNo")).SetValue(Variant(FComNo->Value()));
        p.ParamByName(QStringLiteral("@Month")).SetValue(Variant(DateTime::fromQDate(FVoucherDt->date())));
        p.ParamByName(QStringLiteral("@VoucherTypeNo")).SetValue(Variant(FVoucherTypeNo->Value()));
        // A number box that holds no whole number is sent as null, not as 0: "12" goes as 12, an
        // empty box as null.
        for (const auto& [edit, name] : {std::pair{FVoucherIDfrom, "@SnFrom"}, {FVoucherIDto, "@SnTo"}}) {
            bool ok = false;
            const int sn = edit->text().trimmed().toInt(&ok);
            p.ParamByName(QString::fromLatin1(name)).SetValue(ok ? Variant(sn) : Variant::null());
        }
        proc->Open();
    } catch (const Exception& e) {
        // The message ends the search here, before anything is cloned or redrawn.
        messageBox(this, e.message(), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    rows.Clone(*proc);
    m_alignments.clear();
    Attachments = 0;
    // One state is stored per row in reading order, so a row's position is its index in
    // m_alignments. Attachments is overwritten each time and ends with the last row's BlNum, or 0
    // when there are no rows.
    for (rows.First(); !rows.Eof(); rows.Next()) {
        m_alignments.push_back(rows.FieldByName(QStringLiteral("AlignmentState")).AsInteger());
        Attachments = rows.FieldByName(QStringLiteral("BlNum")).AsInteger();
    }
    // The loop has left the cursor at the end; it goes back to the first row before the redraw.
    rows.First();
    PeriodText = FVoucherDt->date().toString(QStringLiteral("yyyy年MM月"));
    Refresh(0);
}

QString TTCC002_PForm::NumbersText() const
{
    // Only the first character of the type's text is used, and none when no type is chosen. Empty
    // number boxes leave their places blank.
    const QString type = FVoucherTypeNo->Value().isEmpty() ? QString() : FVoucherTypeNo->text().trimmed().left(1);
    return QStringLiteral("凭证号：%1-%2~%1-%3").arg(type, FVoucherIDfrom->text().trimmed(), FVoucherIDto->text().trimmed());
}

int TTCC002_PForm::drawLine(QPainter& canvas, int y, const QString& text, bool right, int rightGap) const
{
    const QFontMetrics metrics(canvas.font());
    const int height = lineHeight(canvas.font());
    // The gap widens the box and the text is centred in it, so half of the gap shows at the right.
    // On paper 21000 wide with a margin of 3200, a text of 2000 and a gap of 20 start the box at
    // 15780, and the text ends 10 units before the margin.
    const int width = metrics.horizontalAdvance(text) + rightGap;
    const int left = right ? PaperWidth - RightMargin - width : LeftMargin;
    canvas.drawText(QRect(left, y, width, height), int(Qt::AlignCenter | Qt::TextSingleLine), text);
    return y + height;
}

void TTCC002_PForm::DrawPageHeader(QPainter& canvas, int page, int& y)
{
    // Kept for BeforeDrawCell, which is not told the page.
    m_page = page;
    const QFont title = paperFont(GridFont, 18, true);
    canvas.setFont(title);
    const QString heading = QStringLiteral("凭证汇总表");
    const int width = QFontMetrics(title).horizontalAdvance(heading);
    const int height = QFontMetrics(title).boundingRect(QStringLiteral("高")).height() * 5 / 3;
    canvas.drawText(QRect(qRound((PaperWidth - width) / 2.0), y, width, height), int(Qt::AlignCenter | Qt::TextSingleLine), heading);
    y += height + 400;
    canvas.setFont(paperFont(GridFont, 10, false));
    // The returned position is ignored on purpose of layout: the attachment count goes on the same
    // line at the right, and only that second call moves y on. The 200 taken off brings what
    // follows closer.
    drawLine(canvas, y, NumbersText(), false);
    y = drawLine(canvas, y, QStringLiteral("附单据数：%1").arg(Attachments), true, 20) - 200;
}

void TTCC002_PForm::DrawPageFooter(QPainter& canvas, int page, int& y)
{
    // The base class draws its own foot first, and the lines here continue from the y it leaves.
    TReportPrintForm::DrawPageFooter(canvas, page, y);
    y += 100;
    drawLine(canvas, y, QStringLiteral("编制单位：") + FComNo->text().trimmed(), false);
    y = drawLine(canvas, y, QStringLiteral("会计期间：") + PeriodText, true) - 100;
    y = drawLine(canvas, y, QStringLiteral("制表人：") + Preparer, true);
}

void TTCC002_PForm::BeforeDrawCell(int part, int column)
{
    if (part == 0) {
        // The column heads; the rows of this page follow.
        m_row = (m_page - 1) * RowsPerPage - 1;
        SetCellAlignment(2);
        return;
    }
    if (column == 0) ++m_row;
    // The bounds are checked because the counter can pass the last stored row. A state of 0 gives
    // the subject's name the same alignment as the heads.
    const bool total = m_row >= 0 && size_t(m_row) < m_alignments.size() && m_alignments[size_t(m_row)] == 0;
    SetCellAlignment(column == 0 ? (total ? 2 : 0) : 1);
}

} // namespace orvia::modules::ledger
