/*
 * Shows one employee's records as a page of titled text blocks. FormShow resets the numbering and
 * calls BuildArchive, which drops the old blocks, walks the table from sections(), reads one view
 * per entry for EmpNo and turns its rows into padded lines. AddArchiveSection puts that text into
 * a panel of fixed height above the layout's closing stretch. EmpNo must be set before the window
 * is shown or BuildArchive is called. The label panBack covers the page until at least one block
 * stands.
 */
#include "modules/organisation/archive/TTAX017_4Form.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "platform/db/Field.h"

#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextDocument>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <functional>

namespace orvia::modules::organisation {

namespace {

struct TArchiveSection {
    const char* title;
    const char* view;
    const char* empField;
    const char* header; // nullptr: none
    // The line of the current row; `n` counts the rows from 1.
    std::function<QString(const TDataSet&, int n)> line;
};

QString cell(const TDataSet& rows, const char* field) { return rows.FieldByName(QString::fromLatin1(field)).AsString().trimmed(); }

QString numbered(int n) { return QString::number(n) + QStringLiteral("、"); }

// The stop date is filled to 11, so that a date of ten characters keeps one blank before the text
// that follows it.
QString period(const TDataSet& rows, const char* start, const char* stop)
{
    return TTAX017_4Form::FillTo(cell(rows, start), 10) + QStringLiteral("至 ") + TTAX017_4Form::FillTo(cell(rows, stop), 11);
}

// The last field stays unpadded, as nothing follows it. With 12 bytes a value lines up under a
// heading such as "开始时间", 8 bytes and four blanks; a longer value pushes the rest of its line to
// the right.
QString filled(const TDataSet& rows, std::initializer_list<const char*> fields, int bytes, const char* last)
{
    QString out;
    for (const char* f : fields) out += TTAX017_4Form::FillTo(cell(rows, f), bytes);
    return out + cell(rows, last);
}

const std::vector<TArchiveSection>& sections()
{
    // Built once, at the first call; the order here is the order on the page. A view is filtered
    // by its EmpNo or ManNo column, and BuildArchive compares either with the form's EmpNo.
    static const std::vector<TArchiveSection> list = {
        {"员工级别", "VAX001_1", "EmpNo", nullptr,
         [](const TDataSet& r, int n) -> QString { return numbered(n) + period(r, "Start1Dt", "StopUseDt") + cell(r, "LeveledName"); }},
        {"工作履历", "VAX002_1", "ManNo", "开始时间    结束时间    工作单位    服务部门    主要职务    主要工作",
         [](const TDataSet& r, int) -> QString {
             return filled(r, {"StartDt", "StopUseDt", "WorkUnitName", "ServiceDept", "MajorDuty"}, 12, "MajorWork");
         }},
        {"教育履历", "VAX003_1", "ManNo", "开始时间    结束时间    教育类型    教育机构     教育内容",
         [](const TDataSet& r, int) -> QString {
             return filled(r, {"StartDt", "StopUseDt", "EducateTypeName", "EducateOrganName"}, 12, "EducateText");
         }},
        {"员工职称", "VAX004_1", "ManNo", nullptr, [](const TDataSet& r, int n) -> QString { return numbered(n) + cell(r, "PostName"); }},
        {"员工职务", "VAX005_1", "EmpNo", nullptr,
         [](const TDataSet& r, int n) -> QString { return numbered(n) + period(r, "StartDt", "StopUseDt") + cell(r, "DutyName"); }},
        {"家庭地址", "VAX018_1", "ManNo", "行政区域    家庭地址    家庭电话    邮政编码",
         [](const TDataSet& r, int) -> QString { return filled(r, {"AdminAreaName", "FamilyAddress", "FamilyTEL"}, 12, "PostalCode"); }},
        {"社会关系", "VDB003_1", "ManNo", "关系            关系人",
         [](const TDataSet& r, int) -> QString { return filled(r, {"ConnectsName"}, 16, "ConnectsManName"); }},
        {"奖惩情况", "VDB005_1", "ManNo", "奖惩内容        奖惩原因",
         [](const TDataSet& r, int) -> QString { return filled(r, {"AwardPunishText"}, 16, "AwardPunishCause"); }},
    };
    return list;
}

} // namespace

TTAX017_4Form::TTAX017_4Form(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("TAX017_4Form"));
    setCaption(QStringLiteral("员工档案"));
    PanelTitle()->hide();
    panButton()->hide();
    auto* stack = new QStackedLayout(ClientArea());
    // Both pages stay visible at once, so raising and hiding them decides what is seen, not a
    // current index.
    stack->setStackingMode(QStackedLayout::StackAll);
    panBack = new QLabel(QStringLiteral("没有档案记录"), ClientArea());
    panBack->setObjectName(QStringLiteral("panBack"));
    panBack->setAlignment(Qt::AlignCenter);
    panBack->setAutoFillBackground(true);
    panBack->setStyleSheet(QStringLiteral("background-color: white;"));
    ScrollBox1 = new QScrollArea(ClientArea());
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setWidgetResizable(true);
    ScrollBox1->setFrameShape(QFrame::NoFrame);
    m_sections = new QWidget;
    m_sections->setStyleSheet(QStringLiteral("background-color: white;"));
    m_layout = new QVBoxLayout(m_sections);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(2);
    // Keeps the blocks at the top of the page and must stay the last item: AddArchiveSection
    // inserts in front of it.
    m_layout->addStretch(1);
    ScrollBox1->setWidget(m_sections);
    stack->addWidget(ScrollBox1);
    stack->addWidget(panBack);
    panBack->raise();
}

// Characters below 0x80 count 1 and others 2: "在职" counts 4, so filling it to 10 adds 6 blanks.
QString TTAX017_4Form::FillTo(const QString& value, int bytes)
{
    int size = 0;
    for (const QChar c : value) size += c.unicode() < 0x80 ? 1 : 2;
    return size >= bytes ? value : value + QString(bytes - size, u' ');
}

void TTAX017_4Form::FormShow()
{
    TvqDialog::FormShow();
    m_counter = 100;
    m_height = 0;
    BuildArchive();
}

// The closing stretch is a layout item without a widget and so drops out here.
QList<QWidget*> TTAX017_4Form::Sections() const
{
    QList<QWidget*> out;
    for (int i = 0; i < m_layout->count(); ++i)
        if (QWidget* w = m_layout->itemAt(i)->widget()) out << w;
    return out;
}

bool TTAX017_4Form::SectionsInFront() const { return !Sections().isEmpty() && !panBack->isVisible(); }

void TTAX017_4Form::BuildArchive()
{
    panBack->show();
    panBack->raise();
    // A list of its own, because deleting a widget also takes its item out of the layout.
    const QList<QWidget*> old = Sections();
    for (auto it = old.rbegin(); it != old.rend(); ++it) delete *it;
    // The sections read so far stay shown when a later one fails.
    struct Front {
        TTAX017_4Form* form;
        ~Front()
        {
            // Runs on each way out, the early return and an exception included. With no block
            // built, panBack stays in front.
            if (form->Sections().isEmpty()) return;
            form->panBack->hide();
            form->ScrollBox1->raise();
        }
    } front{this};
    if (!DataModule()) return;
    for (const TArchiveSection& s : sections()) {
        // View and column names come from the table above; the employee number goes in as a
        // parameter.
        auto rows = bills::openRows(DataModule()->DBConn,
                                    QStringLiteral("SELECT * FROM %1 WHERE %2 = :Emp").arg(QLatin1String(s.view), QLatin1String(s.empField)),
                                    {{QStringLiteral("Emp"), Variant(EmpNo)}});
        if (rows->IsEmpty()) continue;
        QString text;
        // Must match the lines in the text, heading included, since the panel's height is reckoned
        // from it: a heading and 3 rows make 4.
        int lines = 0;
        if (s.header) {
            text += QString::fromUtf8(s.header) + QStringLiteral("\r\n");
            ++lines;
        }
        int n = 0;
        for (rows->First(); !rows->Eof(); rows->Next()) {
            text += s.line(*rows, ++n) + QStringLiteral("\r\n");
            ++lines;
        }
        AddArchiveSection(QString::fromUtf8(s.title), text, lines);
    }
}

void TTAX017_4Form::AddArchiveSection(const QString& title, const QString& text, int lineCount)
{
    const int n = m_counter++;
    auto* panel = new QFrame(m_sections);
    panel->setObjectName(QStringLiteral("Panel%1").arg(n));
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* titlePanel = new QLabel(title, panel);
    titlePanel->setObjectName(QStringLiteral("panTitle%1").arg(n));
    titlePanel->setFixedHeight(25);
    titlePanel->setStyleSheet(QStringLiteral("background-color: #e7f0f8;"));
    layout->addWidget(titlePanel);
    auto* memo = new QPlainTextEdit(panel);
    memo->setObjectName(QStringLiteral("Memo%1").arg(n));
    memo->setReadOnly(true);
    memo->setFrameShape(QFrame::NoFrame);
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The closing line break is cut, or the memo would show an empty line that lineCount doesn't
    // hold.
    memo->setPlainText(text.endsWith(QStringLiteral("\r\n")) ? text.chopped(2) : text);
    layout->addWidget(memo, 1);
    // The lines of the text in the page's font, the title and room for a sideways scroll bar.
    const int height = lineCount * memo->fontMetrics().lineSpacing() + 33 + int(memo->document()->documentMargin() * 2)
                       + memo->horizontalScrollBar()->sizeHint().height();
    // With 4 lines at a spacing of 15, a margin of 4 and a bar of 17 the height is 60 + 33 + 8 +
    // 17 = 118. It has to hold the whole text, as the memo's vertical scroll bar is off.
    panel->setFixedHeight(height);
    m_height += height + 2;
    m_layout->insertWidget(m_layout->count() - 1, panel);
}

} // namespace orvia::modules::organisation
